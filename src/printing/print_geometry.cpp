/*
 * Turns millimetre values and printer metrics into rectangles, for a print and for the miniature
 * preview sheet. For a print, print_placement derives scales and an origin as reals, and
 * print_target_rect applies them and rounds last. The preview has its own path through
 * preview_scale and preview_rect. Field texts enter through field_value, which paper_rect and
 * spin_step share, so both keep to the same 16-bit range.
 */
#include "printing/print_geometry.h"

#include <algorithm>
#include <limits>

#include "files/number_text.h"
#include "platform/rounding.h"

namespace monopx {

namespace {

// Clamps instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
std::int16_t held_in_16_bits(long long value) {
    constexpr long long lo = std::numeric_limits<std::int16_t>::min();
    constexpr long long hi = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(value, lo, hi));
}

}  // namespace

PrintPlacement print_placement(const PrinterMetrics& metrics, Rect screen, Rect paper) {
    if (screen.width() <= 0 || screen.height() <= 0 || paper.width() <= 0 || paper.height() <= 0) {
        throw PrintGeometryError(PrintLayoutProblem::EmptySize);
    }
    if (metrics.horz_size <= 0 || metrics.vert_size <= 0 || metrics.horz_res <= 0 ||
        metrics.vert_res <= 0) {
        throw PrintGeometryError(PrintLayoutProblem::NoPrintableArea);
    }
    PrintPlacement p;
    // With 4800 pixels over 200 mm this is 24 per mm. A paper width of 170 mm for a 97-pixel box
    // then scales by 24 * 170 / 97, about 42.06. The margin is 5 mm, so a paper left of 20 mm
    // starts at (20 - 5) * 24 = 360.
    p.pixels_per_mm_x = static_cast<double>(metrics.horz_res) / metrics.horz_size;
    p.pixels_per_mm_y = static_cast<double>(metrics.vert_res) / metrics.vert_size;
    p.scale_x = p.pixels_per_mm_x * paper.width() / screen.width();
    p.scale_y = p.pixels_per_mm_y * paper.height() / screen.height();
    // The whole millimetres are subtracted first, only the halving is real.
    p.margin_x = (kSheetWidthMm - metrics.horz_size) / 2.0;
    p.margin_y = (kSheetHeightMm - metrics.vert_size) / 2.0;
    p.origin_x = (paper.left - p.margin_x) * p.pixels_per_mm_x;
    p.origin_y = (paper.top - p.margin_y) * p.pixels_per_mm_y;
    return p;
}

Rect print_target_rect(const PrintPlacement& placement, int box_width, int box_height) {
    // The far edges are rounded from the unrounded sum: 360.5 + 100.2 ends at 461, while adding
    // separately rounded parts would give 460.
    return Rect{round_half_even(placement.origin_x), round_half_even(placement.origin_y),
                round_half_even(placement.origin_x + placement.scale_x * box_width),
                round_half_even(placement.origin_y + placement.scale_y * box_height)};
}

PreviewScale preview_scale(int panel_width, int panel_height) {
    return PreviewScale{static_cast<double>(panel_width) / kSheetWidthMm,
                        static_cast<double>(panel_height) / kSheetHeightMm};
}

Rect preview_rect(PreviewScale scale, int x, int y, int breite, int hoehe) {
    const int left = round_half_even(x * scale.fx);
    const int top = round_half_even(y * scale.fy);
    const int width = round_half_even(breite * scale.fx);
    const int height = round_half_even(hoehe * scale.fy);
    // Rounding the size apart from the position keeps it the same wherever the preview stands.
    return Rect{left, top, left + width, top + height};
}

std::int16_t field_value(std::string_view text) {
    return held_in_16_bits(zahl_aus_text(text));
}

std::string millimetre_text(int value) {
    return std::to_string(value) + " mm";
}

std::string spin_step(std::string_view text, int delta) {
    return millimetre_text(held_in_16_bits(static_cast<long long>(field_value(text)) + delta));
}

Rect paper_rect(std::string_view x, std::string_view y, std::string_view breite,
                std::string_view hoehe) {
    const int left = field_value(x);
    const int top = field_value(y);
    // A negative width gives right < left, which print_placement refuses.
    return Rect{left, top, left + field_value(breite), top + field_value(hoehe)};
}

}  // namespace monopx
