/*
 * Builds a number from decimal digits and hands it out once as a byte, forgetting it in the same
 * call.
 */
#include "edit/alt_code_entry.h"

#include <algorithm>

namespace monopx {

namespace {
constexpr int kTooLarge = 256;
}

bool AltCodeEntry::press_digit(int digit) {
    if (digit < 0 || digit > 9) {
        return false;
    }
    // Stops at 256, so endless digits cannot overflow: 2, 5, 6 gives 256, and another 1 gives
    // min(2561, 256).
    value_ = std::min(value_ * 10 + digit, kTooLarge);
    ++digits_;
    return true;
}

std::optional<std::uint8_t> AltCodeEntry::alt_released() {
    const int value = value_;
    const bool any = digits_ > 0;
    cancel();
    if (!any || value < 32 || value >= kTooLarge) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

void AltCodeEntry::cancel() {
    value_ = 0;
    digits_ = 0;
}

}  // namespace monopx
