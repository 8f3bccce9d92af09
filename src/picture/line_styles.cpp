/*
 * Maps a style chooser's item index to a pen style and draws the picture strip that shows those
 * styles. Both follow the same order, so piece n of the strip depicts item n. The strip takes its
 * patterns from pen_style_runs.
 */
#include "picture/line_styles.h"

#include <iterator>
#include <span>

namespace monopx {

namespace {

constexpr int kStripHeight = 16;
constexpr int kLineTop = 6;  // the line covers rows 6 and 7
constexpr int kLineRows = 2;
constexpr int kViewScale = 3;

}  // namespace

PenStyle line_style_of_item(int item_index) {
    switch (item_index) {
        case 1:
            return PenStyle::Dot;
        case 2:
            return PenStyle::DashDot;
        case 3:
            return PenStyle::DashDotDot;
        // Covers item 0 and any index outside the list, such as -1.
        default:
            return PenStyle::Solid;
    }
}

MonoBitmap line_style_strip() {
    // Must keep the order of line_style_of_item.
    constexpr PenStyle kPieces[] = {PenStyle::Solid, PenStyle::Dot, PenStyle::DashDot,
                                    PenStyle::DashDotDot};
    constexpr int kPieceCount = static_cast<int>(std::size(kPieces));
    MonoBitmap strip(kLineStylePieceWidth * kPieceCount, kStripHeight, Colour::White);
    Canvas canvas(strip);
    for (int piece = 0; piece < kPieceCount; ++piece) {
        const int left = piece * kLineStylePieceWidth;
        const int right = left + kLineStylePieceWidth;
        const std::span<const int> runs = pen_style_runs(kPieces[piece]);
        // An empty list means an unbroken line; the modulo below would divide by zero on it.
        if (runs.empty()) {
            canvas.fill_rect(Rect{left, kLineTop, right, kLineTop + kLineRows}, Colour::Black);
            continue;
        }
        // Black runs only; the white runs are the strip's background. The last run is cut
        // off by the piece's edge.
        int x = left;
        for (std::size_t i = 0; x < right; i = (i + 1) % runs.size()) {
            const int length = runs[i] * kViewScale;
            // Even indexes are black, so the colours keep alternating across the wrap only with an
            // even number of runs.
            if (i % 2 == 0) {
                const int end = x + length < right ? x + length : right;
                canvas.fill_rect(Rect{x, kLineTop, end, kLineTop + kLineRows}, Colour::Black);
            }
            x += length;
        }
    }
    return strip;
}

}  // namespace monopx
