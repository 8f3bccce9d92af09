#pragma once

#include <cstdint>
#include <optional>

namespace monopx {

// Typing a character by its code: while ALT is held the digits of the numeric keypad are
// collected, and when ALT is released the number is the character's code in the calculator's
// character set, with or without a leading 0 (ALT+0141 and ALT+141 both give 141; there is no
// DOS code page). The window feeds it the key events; it knows nothing of keys itself.
class AltCodeEntry {
  public:
    // A keypad digit 0..9 while ALT is held; false (and nothing collected) for other numbers.
    bool press_digit(int digit);
    // ALT went up: the collected code if it is one the fonts draw (32..255), else nothing
    // (no digits, 0..31, or more than 255). Starts afresh either way.
    std::optional<std::uint8_t> alt_released();
    // Forgets the digits (another key came between, or the focus left).
    void cancel();
    // Whether digits have been collected since ALT went down.
    bool collecting() const { return digits_ > 0; }

  private:
    int value_ = 0;  // capped at 256: anything larger is too large all the same
    int digits_ = 0;
};

}  // namespace monopx
