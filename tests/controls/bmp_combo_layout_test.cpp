// The measuring and placement rules of the bitmap combo box, without a widget.

#include "controls/bmp_combo_layout.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

// Checks the arithmetic behind the bitmap combo box with tables of plain numbers. pictures_in_use
// decides whether pieces are shown, measure_item turns font, strip and margin into an item height
// and a picture top, and place_item takes such a top to find the piece, its position and the
// text's rectangle. The flag and the top are passed in by hand, so each step is tested apart from
// the others.
TEST(BmpComboLayout, PicturesNeedAStripAndAPieceWidth) {
    struct Case {
        bool exists;
        int width, height, piece;
        bool in_use;
    };
    const Case cases[] = {
        {true, 280, 16, 70, true}, {false, 280, 16, 70, false}, {true, 0, 0, 70, false},
        {true, 280, 0, 70, false}, {true, 280, 16, 0, false},   {true, 280, 16, -5, false},
        {true, 10, 16, 70, true},  // a piece wider than the strip still counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictures_in_use(c.exists, c.width, c.height, c.piece), c.in_use)
            << c.exists << " " << c.width << "x" << c.height << " piece " << c.piece;
    }
}

TEST(BmpComboLayout, MeasuringTakesTheTallerOfFontAndStripPlusMargins) {
    struct Case {
        const char* name;
        bool use_pictures;
        int font_height, strip_height, margin;
        int height;
        std::int16_t picture_top;
    };
    // With pictures the height is the larger of strip and absolute font height plus both margins,
    // and the top is half of what the strip leaves. For font -20 and strip 16: 20 + 2 * 3 = 26,
    // (26 - 16) / 2 = 5.
    const Case cases[] = {
        {"line styles: font as tall as the strip", true, 16, 16, 3, 22, 3},
        {"font taller than the strip", true, 30, 16, 3, 36, 10},
        {"font height given negative", true, -20, 16, 3, 26, 5},
        {"strip taller than the font", true, 8, 20, 2, 24, 2},
        {"odd space rounds the top down", true, 17, 16, 3, 23, 3},
        {"no margins", true, 12, 12, 0, 12, 0},
        {"no pictures: untouched", false, 30, 16, 3, 13, 7},
    };
    for (const Case& c : cases) {
        BmpComboLayout layout;
        layout.TopAndBottomMargin = static_cast<std::int16_t>(c.margin);
        // Both are in-out arguments. Without pictures 13 and 7 must come back unchanged.
        int height = 13;
        std::int16_t picture_top = 7;
        measure_item(layout, c.use_pictures, c.font_height, c.strip_height, height, picture_top);
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ(picture_top, c.picture_top) << c.name;
    }
}

TEST(BmpComboLayout, PlacementOfPictureAndText) {
    struct Case {
        const char* name;
        int piece_width;
        bool use_pictures;
        int strip_index;
        bool draws;
        Rect source;
        Point at;
        int text_left;
    };
    // An item at (10, 44), 97 x 22, strip 280 x 16, picture_top 3, margins at their defaults.
    const Case cases[] = {
        {"first piece", 70, true, 0, true, {0, 0, 70, 16}, {14, 47}, 88},
        {"last piece", 70, true, 3, true, {210, 0, 280, 16}, {14, 47}, 88},
        {"more items than pieces", 70, true, 4, false, {}, {}, 88},
        {"far beyond the strip", 70, true, 1000000, false, {}, {}, 88},
        {"piece partly beyond the strip", 100, true, 2, true, {200, 0, 300, 16}, {14, 47}, 118},
        {"empty strip", 70, false, 0, false, {}, {}, 80},
        {"piece width 0", 0, false, 0, false, {}, {}, 10},
    };
    // A piece starts at strip_index * piece width and is drawn while that start lies inside the
    // strip: 2 * 100 = 200 is below 280, 4 * 70 = 280 is not. The text keeps its place when a
    // piece is missing: 10 + 70 + 2 * 4 = 88. With pictures off the margins drop out, leaving 10 +
    // 70 = 80.
    for (const Case& c : cases) {
        BmpComboLayout layout;
        layout.BmpItemWidth = static_cast<std::int16_t>(c.piece_width);
        const ItemPlacement p =
            place_item(layout, c.use_pictures, Rect{10, 44, 107, 66}, c.strip_index, 280, 16, 3);
        EXPECT_EQ(p.draw_picture, c.draws) << c.name;
        // Source and position have no required value when nothing is drawn.
        if (c.draws) {
            EXPECT_EQ(p.source, c.source) << c.name;
            EXPECT_EQ(p.picture_at, c.at) << c.name;
        }
        EXPECT_EQ(p.text_rect, (Rect{c.text_left, 44, 107, 66})) << c.name;
    }
}

// The left margin counts once before the picture and twice before the text.
TEST(BmpComboLayout, MarginsMoveThePictureAndTheText) {
    BmpComboLayout layout;
    layout.BmpItemWidth = 20;
    layout.LeftMargin = 7;
    const ItemPlacement p = place_item(layout, true, Rect{0, 0, 80, 30}, 1, 60, 10, 10);
    EXPECT_EQ(p.picture_at, (Point{7, 10}));
    EXPECT_EQ(p.source, (Rect{20, 0, 40, 10}));
    EXPECT_EQ(p.text_rect.left, 20 + 2 * 7);
}

}  // namespace
}  // namespace monopx
