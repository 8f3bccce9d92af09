// The HP 48 font pictures: their layout, the width tables and the glyphs' fit in their cells.

#include "edit/hp48_font.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace monopx {
namespace {

constexpr int kScale = 3;

Rect cell_of(int font, int code) {
    const int index = code - kHp48FirstCode;
    const int x = (index % 16) * kHp48CellWidth;
    const int y = (index / 16) * hp48_cell_height(font);
    return Rect{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                static_cast<std::int16_t>(x + kHp48CellWidth),
                static_cast<std::int16_t>(y + hp48_cell_height(font))};
}

int black_in(const MonoBitmap& b, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            n += b.pixel(x, y) == Colour::Black ? 1 : 0;
        }
    }
    return n;
}

TEST(Hp48Font, PicturesHaveTheCellLayout) {
    struct Case {
        int font;
        int cell_height;
    };
    for (const Case c : {Case{1, 18}, Case{2, 24}, Case{3, 30}}) {
        const MonoBitmap picture = hp48_font_picture(c.font);
        EXPECT_EQ(hp48_cell_height(c.font), c.cell_height);
        EXPECT_EQ(picture.width(), 288);
        EXPECT_EQ(picture.height(), 14 * c.cell_height) << "font " << c.font;
    }
    EXPECT_EQ(hp48_cell_height(0), 0);
    EXPECT_EQ(hp48_cell_height(4), 0);
    EXPECT_EQ(hp48_font_picture(4).width(), 0);
}

TEST(Hp48Font, WidthTables) {
    struct Case {
        int font;
        int code;
        int width;
    };
    const Case cases[] = {
        {1, ' ', 1}, {1, 'M', 6}, {1, 'I', 2}, {1, 'm', 6}, {1, '@', 5}, {1, 128, 5}, {1, 255, 4},
        {1, 31, 0},  {2, ' ', 3}, {2, 'A', 6}, {2, 'b', 6}, {2, 'i', 4}, {2, '1', 4}, {2, '|', 2},
        {2, 254, 5}, {2, 255, 6}, {3, 'A', 6}, {3, 't', 5}, {3, 8, 0},   {0, 'A', 0}, {4, 'A', 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hp48_glyph_width(c.font, static_cast<std::uint8_t>(c.code)), c.width)
            << "font " << c.font << " code " << c.code;
    }
}

// Every printable character shows and is made of whole 3 x 3 blocks aligned to its cell;
// every glyph stays inside its advance with a white spacing column; the blank is white.
TEST(Hp48Font, GlyphsFitTheirCells) {
    for (int font = 1; font <= kHp48FontCount; ++font) {
        const MonoBitmap picture = hp48_font_picture(font);
        const Rect blank = cell_of(font, ' ');
        EXPECT_EQ(black_in(picture, blank.left, blank.top, blank.right, blank.bottom), 0);
        for (int code = kHp48FirstCode; code <= 255; ++code) {
            const Rect cell = cell_of(font, code);
            const int advance = kScale * hp48_glyph_width(font, static_cast<std::uint8_t>(code));
            EXPECT_EQ(
                black_in(picture, cell.left + advance - kScale, cell.top, cell.right, cell.bottom),
                0)
                << "font " << font << " code " << code << " too wide";
            for (int y = cell.top; y < cell.bottom; ++y) {
                for (int x = cell.left; x < cell.right; ++x) {
                    const int bx = x - (x - cell.left) % kScale;
                    const int by = y - (y - cell.top) % kScale;
                    ASSERT_EQ(picture.pixel(x, y), picture.pixel(bx, by))
                        << "font " << font << " code " << code << " at " << x << "," << y;
                }
            }
        }
    }
}

// The codes the calculator shows as white cells. Every other code 33..255 has a glyph.
struct BlankCode {
    int code;
    const char* reason;
};
constexpr BlankCode kBlankCodes[] = {
    {32, "the space"},
    {160, "the no-break space of ISO 8859-1, a space that does not break a line"},
};

bool is_blank(int code) {
    for (const BlankCode& b : kBlankCodes) {
        if (b.code == code) {
            return true;
        }
    }
    return false;
}

TEST(Hp48Font, EveryCharacterButTheBlankOnesHasInkInEveryFont) {
    for (int font = 1; font <= kHp48FontCount; ++font) {
        const MonoBitmap picture = hp48_font_picture(font);
        for (int code = kHp48FirstCode; code <= 255; ++code) {
            const Rect cell = cell_of(font, code);
            const int ink = black_in(picture, cell.left, cell.top, cell.right, cell.bottom);
            if (is_blank(code)) {
                EXPECT_EQ(ink, 0) << "font " << font << " code " << code << " is blank";
            } else {
                EXPECT_GT(ink, 0) << "font " << font << " code " << code << " has no glyph";
            }
        }
    }
}

// The glyph of `code` as rows of glyph pixels from the top of its cell, bit x a black pixel in
// column x, read from the font picture (one sample per 3 x 3 block).
using GlyphRows = std::vector<std::uint8_t>;
GlyphRows glyph_rows(const MonoBitmap& picture, int font, int code) {
    const Rect cell = cell_of(font, code);
    GlyphRows rows;
    for (int y = cell.top; y < cell.bottom; y += kScale) {
        std::uint8_t row = 0;
        for (int x = 0; x < 6; ++x) {
            if (picture.pixel(cell.left + x * kScale, y) == Colour::Black) {
                row = static_cast<std::uint8_t>(row | (1U << x));
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Characters that share one glyph in a font, and why a reader can still not be given more.
struct SharedGlyph {
    int font;
    std::vector<int> codes;
    const char* reason;
};
const SharedGlyph kSharedGlyphs[] = {
    {1, {0xCC, 0xCD, 0xCE, 0xCF}, "I with a mark is one pixel wide: a mark there is one dot"},
    {1, {0xEC, 0xED, 0xEE, 0xEF}, "i with a mark is one pixel wide: a mark there is one dot"},
};

// Every printable character has a glyph of its own in each font, the small font's small
// letters and accented letters included; the few listed groups are all that share one.
TEST(Hp48Font, NoTwoCharactersShareAGlyph) {
    for (int font = 1; font <= kHp48FontCount; ++font) {
        const MonoBitmap picture = hp48_font_picture(font);
        std::map<GlyphRows, std::vector<int>> codes_of;
        for (int code = 33; code <= 255; ++code) {
            if (!is_blank(code)) {
                codes_of[glyph_rows(picture, font, code)].push_back(code);
            }
        }
        std::set<std::vector<int>> allowed;
        for (const SharedGlyph& shared : kSharedGlyphs) {
            if (shared.font == font) {
                allowed.insert(shared.codes);
            }
        }
        for (const auto& [rows, codes] : codes_of) {
            if (codes.size() > 1 && allowed.count(codes) == 0) {
                std::string list;
                for (const int code : codes) {
                    list += " " + std::to_string(code);
                }
                ADD_FAILURE() << "font " << font << ": one glyph for" << list;
            }
        }
    }
}

// The large font is drawn for its own cell: no large glyph is the medium one as it is, or
// with one of its rows doubled, or with a white row put in. Only these few, made of straight
// strokes and dots where an eighth row can only lengthen one of them, are.
struct StretchedGlyph {
    int code;
    const char* reason;
};
const StretchedGlyph kStretchedGlyphs[] = {
    {'!', "a stroke and a dot"},
    {'"', "two strokes"},
    {'\'', "one stroke"},
    {'+', "two crossing strokes"},
    {'.', "a dot"},
    {':', "two dots"},
    {'=', "two bars"},
    {'H', "two stems and a bar"},
    {'I', "a stem and two serifs"},
    {'T', "a bar and a stem"},
    {'^', "two strokes, as a mark"},
    {'`', "a mark"},
    {0xA8, "the diaeresis mark"},
    {0xAF, "the macron bar"},
    {0xB4, "the acute mark"},
};

bool stretched_on_purpose(int code) {
    for (const StretchedGlyph& s : kStretchedGlyphs) {
        if (s.code == code) {
            return true;
        }
    }
    return false;
}

// `medium` (8 rows) made one row taller by doubling one row or putting in a white one.
std::set<GlyphRows> stretchings(const GlyphRows& medium) {
    std::set<GlyphRows> out;
    for (std::size_t i = 0; i <= medium.size(); ++i) {
        GlyphRows white = medium;
        white.insert(white.begin() + static_cast<std::ptrdiff_t>(i), 0);
        out.insert(white);
        if (i < medium.size()) {
            GlyphRows doubled = medium;
            doubled.insert(doubled.begin() + static_cast<std::ptrdiff_t>(i), medium[i]);
            out.insert(doubled);
        }
    }
    return out;
}

TEST(Hp48Font, LargeGlyphsAreNotStretchedMediumOnes) {
    const MonoBitmap medium = hp48_font_picture(2);
    const MonoBitmap large = hp48_font_picture(3);
    for (int code = 33; code <= 255; ++code) {
        if (is_blank(code)) {
            continue;
        }
        GlyphRows big = glyph_rows(large, 3, code);
        big.pop_back();  // the white row between lines
        const bool stretched = stretchings(glyph_rows(medium, 2, code)).count(big) > 0;
        EXPECT_EQ(stretched, stretched_on_purpose(code))
            << "code " << code
            << (stretched ? ": the medium glyph stretched" : ": drawn apart, but still listed");
    }
}

// The glyph rows (3 view pixels each) of `code` that hold ink.
std::vector<bool> inked_rows(const MonoBitmap& picture, int font, int code) {
    const Rect cell = cell_of(font, code);
    std::vector<bool> rows;
    for (int y = cell.top; y < cell.bottom; y += kScale) {
        rows.push_back(black_in(picture, cell.left, y, cell.right, y + kScale) > 0);
    }
    return rows;
}

// The capitals fill the letter height of their font: 5, 7 and 8 glyph rows from the top of
// the cell; below it only descenders, and the large font's line gap.
TEST(Hp48Font, CapitalEFillsItsFontsLetterHeight) {
    struct Case {
        int font;
        int letter_height;
    };
    for (const Case c : {Case{1, 5}, Case{2, 7}, Case{3, 8}}) {
        const std::vector<bool> rows = inked_rows(hp48_font_picture(c.font), c.font, 'E');
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            EXPECT_EQ(rows[r], r < c.letter_height) << "font " << c.font << " row " << r;
        }
    }
}

// The marks over accented letters are drawn, not stretched: the dots of the umlauts are one
// glyph pixel high, with white below them in their columns.
TEST(Hp48Font, UmlautDotsAreOnePixelHigh) {
    for (int font = 1; font <= kHp48FontCount; ++font) {
        const MonoBitmap picture = hp48_font_picture(font);
        for (const int code : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC}) {
            const Rect cell = cell_of(font, code);
            int dots = 0;
            for (int x = cell.left; x < cell.right; x += kScale) {
                if (picture.pixel(x, cell.top) == Colour::Black) {
                    ++dots;
                    EXPECT_EQ(picture.pixel(x, cell.top + kScale), Colour::White)
                        << "font " << font << " code " << code << " column " << x - cell.left;
                }
            }
            EXPECT_EQ(dots, 2) << "font " << font << " code " << code;
        }
    }
}

TEST(Hp48Font, LargeFontKeepsAWhiteRowBetweenLines) {
    const MonoBitmap picture = hp48_font_picture(3);
    for (int row = 0; row < kHp48CellRows; ++row) {
        const int top = row * 30 + 27;
        EXPECT_EQ(black_in(picture, 0, top, 288, top + 3), 0) << "cell row " << row;
    }
}

}  // namespace
}  // namespace monopx
