// The HP 48 fonts' typing on the view: glyphs copied from the font picture, erasing by the
// shadow Textfeld, line breaks and the inputs the tool ignores.

#include "edit/text_tool.h"

#include <gtest/gtest.h>

#include "edit/hp48_font.h"

namespace monopx {
namespace {

constexpr int kFont2 = 3;  // text_mode of HP 48 font 2

// A view with a pattern, so that restoring and white glyph parts show.
MonoBitmap patterned_view() {
    MonoBitmap view(393, 192, Colour::White);
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            if ((x / 2 + y) % 3 == 0) {
                view.set_pixel(x, y, Colour::Black);
            }
        }
    }
    return view;
}

// The view's rectangle at (left, top) equals the source rectangle at (sx, sy).
::testing::AssertionResult same_block(const MonoBitmap& view, int left, int top,
                                      const MonoBitmap& source, int sx, int sy, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (view.pixel(left + x, top + y) != source.pixel(sx + x, sy + y)) {
                return ::testing::AssertionFailure() << "differs at +" << x << ",+" << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class TextToolTest : public ::testing::Test {
  protected:
    TextTool tool;
    MonoBitmap view = patterned_view();
    const MonoBitmap original = view;
    const MonoBitmap font2 = hp48_font_picture(2);

    void type(int mode, const std::string& text) { tool.text_changed(view, 30, 40, mode, text); }
};

TEST_F(TextToolTest, GlyphsAreCopiedFromTheirCellsOneAfterTheOther) {
    type(kFont2, "A");
    // 'A' (65) lies in cell row 2, column 1: at (18, 48), 18 x 24; its box starts at the
    // top-left corner of the pressed picture pixel (10, 13): (30, 39).
    EXPECT_TRUE(same_block(view, 30, 39, font2, 18, 48, 18, 24));
    EXPECT_EQ(tool.text_advance(), 18);
    EXPECT_EQ(tool.cell_width(), 18);
    EXPECT_EQ(tool.cell_height(), 24);
    type(kFont2, "Ab");
    // 'b' (98): row 4, column 2.
    EXPECT_TRUE(same_block(view, 48, 39, font2, 36, 96, 18, 24));
    EXPECT_EQ(tool.text_advance(), 36);
    EXPECT_EQ(tool.drawn_text(), "Ab");
    // Nothing beyond the two boxes changed.
    EXPECT_TRUE(same_block(view, 66, 0, original, 66, 0, 393 - 66, 192));
    EXPECT_TRUE(same_block(view, 0, 63, original, 0, 63, 393, 192 - 63));
    EXPECT_TRUE(same_block(view, 0, 0, original, 0, 0, 393, 39));
}

TEST_F(TextToolTest, SmallFontBlankIsANarrowWhiteStrip) {
    view.fill(Colour::Black);
    type(2, " ");
    EXPECT_EQ(tool.text_advance(), 3);
    for (int y = 39; y < 39 + 18; ++y) {
        for (int x = 30; x < 33; ++x) {
            ASSERT_EQ(view.pixel(x, y), Colour::White) << x << "," << y;
        }
        EXPECT_EQ(view.pixel(33, y), Colour::Black);
    }
}

TEST_F(TextToolTest, BackspaceRestoresWhatLayUnderTheLastGlyph) {
    type(kFont2, "A");
    type(kFont2, "Ab");
    type(kFont2, "A");
    EXPECT_TRUE(same_block(view, 48, 39, original, 48, 39, 18, 24));
    EXPECT_TRUE(same_block(view, 30, 39, font2, 18, 48, 18, 24));
    EXPECT_EQ(tool.text_advance(), 18);
    EXPECT_EQ(tool.drawn_text(), "A");
    type(kFont2, "Ac");
    EXPECT_TRUE(same_block(view, 48, 39, font2, 54, 96, 18, 24));  // 'c' at row 4, column 3
}

TEST_F(TextToolTest, DeletingSeveralAtOnceOnlyStepsBackByTheLastCharacter) {
    type(kFont2, "A");
    type(kFont2, "AW");
    type(kFont2, "AWi");
    const MonoBitmap before = view;
    type(kFont2, "A");
    EXPECT_EQ(view, before);
    EXPECT_EQ(tool.text_advance(), 18 + 18 + 12 - 12);  // 'i' is 4 picture pixels wide
    EXPECT_EQ(tool.drawn_text(), "A");
}

// The font pictures are made when a font first draws: one tool that changes fonts between
// lines, in any order, draws each font's own 'A' (cell row 2, column 1), and a backspace in a
// later font still restores the view from before the first glyph.
TEST_F(TextToolTest, EachFontDrawsItsOwnGlyphsWhicheverFontCameFirst) {
    const int orders[][3] = {{2, 3, 4}, {4, 2, 3}, {3, 4, 2}};
    for (const auto& order : orders) {
        TextTool one;
        MonoBitmap v = original;
        int top = 39;
        for (const int mode : order) {
            const int font = mode - 1;
            const int height = hp48_cell_height(font);
            one.text_changed(v, 30, 40, mode, "A");
            const int width = one.text_advance();
            EXPECT_EQ(width, 3 * hp48_glyph_width(font, 'A'));
            EXPECT_TRUE(
                same_block(v, 30, top, hp48_font_picture(font), 18, 2 * height, width, height))
                << "font " << font << " after " << order[0] - 1;
            one.text_changed(v, 30, 40, mode, "AA");
            one.text_changed(v, 30, 40, mode, "A");
            EXPECT_TRUE(same_block(v, 30 + width, top, original, 30 + width, top, width, height))
                << "font " << font;
            one.line_break(height);
            top += height;
        }
    }
}

TEST_F(TextToolTest, InputsWithoutEffect) {
    struct Case {
        int mode;
        std::string text;
    };
    const Case cases[] = {
        {kFont2, std::string("\x01", 1)},  // a control character
        {kFont2, ""},                      // nothing typed, nothing drawn
        {1, "A"},                          // TrueType works elsewhere
        {0, "A"},                          // the tool is off
    };
    for (const Case& c : cases) {
        TextTool fresh;
        MonoBitmap v = original;
        fresh.text_changed(v, 30, 40, c.mode, c.text);
        EXPECT_EQ(v, original) << "mode " << c.mode;
        EXPECT_TRUE(fresh.drawn_text().empty());
        EXPECT_EQ(fresh.text_advance(), 0);
    }
}

TEST_F(TextToolTest, LineBreakStartsTheNextLineOneCellLower) {
    type(kFont2, "A");
    tool.line_break(tool.cell_height());
    EXPECT_TRUE(tool.drawn_text().empty());
    EXPECT_EQ(tool.text_advance(), 0);
    type(kFont2, "B");
    EXPECT_TRUE(same_block(view, 30, 39, font2, 18, 48, 18, 24));       // the first line stays
    EXPECT_TRUE(same_block(view, 30, 39 + 24, font2, 36, 48, 18, 24));  // 'B' below it
    // Erasing on the new line restores the new line's background.
    type(kFont2, "");
    EXPECT_TRUE(same_block(view, 30, 63, original, 30, 63, 18, 24));
}

TEST_F(TextToolTest, ResetForgetsTheLineButNotThePixels) {
    type(4, "Q");
    tool.reset();
    EXPECT_EQ(tool.text_advance(), 0);
    EXPECT_EQ(tool.cell_width(), 0);
    EXPECT_EQ(tool.line_offset(), 0);
    EXPECT_TRUE(tool.drawn_text().empty());
    EXPECT_NE(view, original);
}

int black_in(const MonoBitmap& b, int left, int top, int width, int height) {
    int n = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            n += b.pixel(x, y) == Colour::Black ? 1 : 0;
        }
    }
    return n;
}

// A text begun anywhere in the top row or the left column of the picture loses no glyph
// pixel: the pressed picture pixel is the first cell's top-left corner, in every font.
TEST(TextToolEdges, APressOnTheTopRowOrLeftColumnClipsNothing) {
    for (int mode = 2; mode <= 4; ++mode) {
        const MonoBitmap font = hp48_font_picture(mode - 1);
        const int height = hp48_cell_height(mode - 1);
        // 'E' (69): cell row 2, column 5.
        const int ink = black_in(font, 5 * 18, 2 * height, 18, height);
        for (const Point at : {Point{0, 0}, Point{2, 2}, Point{1, 100}, Point{200, 1}}) {
            TextTool tool;
            MonoBitmap view(393, 192, Colour::White);
            tool.text_changed(view, at.x, at.y, mode, "E");
            EXPECT_TRUE(
                same_block(view, at.x / 3 * 3, at.y / 3 * 3, font, 5 * 18, 2 * height, 18, height))
                << "mode " << mode << " at " << at.x << "," << at.y;
            EXPECT_EQ(view.count(Colour::Black), ink) << "mode " << mode;
        }
    }
}

TEST(TextToolEdges, GlyphsAtTheEdgeAreClippedAndLongLinesCapped) {
    TextTool tool;
    MonoBitmap view(393, 192, Colour::White);
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text.push_back('W');
        tool.text_changed(view, 380, 188, 4, text.substr(0, TextTool::kMaxLineLength));
    }
    EXPECT_EQ(tool.drawn_text().size(), 255U);
    EXPECT_GT(view.count(Colour::Black), 0);
    // Deleting from far outside the view comes back without touching anything.
    tool.text_changed(view, 380, 188, 4, text.substr(0, 254));
    EXPECT_EQ(tool.drawn_text().size(), 254U);
}

}  // namespace
}  // namespace monopx
