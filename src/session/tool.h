#pragma once

#include <cstdint>

namespace monopx {

// The tool the canvas works with. Drawing has its shape (DrawingTools::draw_tool); the text
// tool has its TextMode.
enum class Tool : std::uint8_t {
    Draw,
    Mark,
    Text,
};

// The font of the text tool. The numbers are the ones the rest of the program knows as
// text_mode: 0 off, 1 TrueType, 2..4 the HP 48 fonts 1..3.
enum class TextMode : std::uint8_t {
    Off = 0,
    TrueType = 1,
    Hp48Font1 = 2,
    Hp48Font2 = 3,
    Hp48Font3 = 4,
};

constexpr int text_mode_number(TextMode mode) {
    return static_cast<int>(mode);
}
constexpr bool is_hp48_font(TextMode mode) {
    return mode == TextMode::Hp48Font1 || mode == TextMode::Hp48Font2 ||
           mode == TextMode::Hp48Font3;
}
// The mode of an entry of the font list (0 "True Type", 1..3 "HP48-FONT 1".."HP48-FONT 3").
constexpr TextMode text_mode_of_font_entry(int entry) {
    return entry >= 0 && entry <= 3 ? static_cast<TextMode>(entry + 1) : TextMode::Off;
}

}  // namespace monopx
