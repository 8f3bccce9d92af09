// The character palette: its cells show the font picture, a click sends the cell's code, the
// hints name the code and its ALT sequence. With MONOPX_SCREENSHOT_DIR set, the palette and a
// line of the calculator's signs in each font are also saved there as pictures.

#include "edit/qt/character_palette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>
#include <vector>

#include "edit/hp48_font.h"
#include "edit/text_tool.h"
#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

// Drives the palette widget with made-up mouse and help events and compares its grabbed image with
// the font pictures it draws from. cell_rect() gives the tests their positions and code_at() is
// checked as its inverse, so drawing, clicks and hints are all tied to the same cells. The last
// part types sample lines with the text tool and saves them as pictures when a folder is named in
// the environment.
CharacterPaletteTexts english_texts() {
    return {QStringLiteral("Character palette"), QStringLiteral("%1: ALT+%2 on the numeric keypad"),
            QStringLiteral("%1: no character in the HP48 fonts")};
}

// The order is title, hint, hint for a cell without a character. %1 takes the code and %2 its ALT
// digits.
CharacterPaletteTexts german_texts() {
    return {QStringLiteral("Zeichentabelle"), QStringLiteral("%1: ALT+%2 auf dem Nummernblock"),
            QStringLiteral("%1: kein Zeichen in den HP48-Schriften")};
}

// Two positions, so that a press can be released elsewhere. As with a real mouse, the press
// reports its button as held and the release reports none. sendEvent delivers at once, so the
// effect is there on return.
void click(QWidget& widget, QPoint press_at, QPoint release_at,
           Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, press_at, widget.mapToGlobal(press_at), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, release_at, widget.mapToGlobal(release_at),
                        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

TEST(CharacterPalette, AClickOnACellSendsItsCode) {
    CharacterPalette palette(english_texts(), 2);
    std::vector<int> chosen;
    // Sender and receiver share a thread, so the lambda runs inside click() and the list is
    // complete when it returns.
    QObject::connect(&palette, &CharacterPalette::code_chosen,
                     [&chosen](int code) { chosen.push_back(code); });
    for (const int code : {141, 32, 65, 171, 255}) {
        const QPoint centre = palette.cell_rect(code).center();
        click(palette, centre, centre);
        // Comparing the whole list also catches a code sent twice, for instance on both press and
        // release.
        EXPECT_EQ(chosen, std::vector<int>{code});
        chosen.clear();
    }
    // Nothing for the cells without a glyph, a release on another cell, the right button
    // and the grid between the cells.
    click(palette, palette.cell_rect(13).center(), palette.cell_rect(13).center());
    click(palette, palette.cell_rect(141).center(), palette.cell_rect(142).center());
    click(palette, palette.cell_rect(141).center(), palette.cell_rect(141).center(),
          Qt::RightButton);
    // One pixel up and left of a cell lies on the grid line and belongs to no cell, hence -1.
    const QPoint grid = palette.cell_rect(141).topLeft() - QPoint(1, 1);
    EXPECT_EQ(palette.code_at(grid), -1);
    click(palette, grid, grid);
    EXPECT_TRUE(chosen.empty());
}

// The palette as painted now shows, in a few cells, the glyphs of `font` just as its font
// picture has them.
::testing::AssertionResult shows_font(CharacterPalette& palette, int font) {
    const MonoBitmap shot = to_mono(palette.grab().toImage());
    const MonoBitmap picture = hp48_font_picture(font);
    const int h = hp48_cell_height(font);
    for (const int code : {33, 127, 141, 171, 228, 255}) {
        const QRect cell = palette.cell_rect(code);
        const int index = code - kHp48FirstCode;
        const int sx = (index % 16) * kHp48CellWidth;
        const int sy = (index / 16) * h;
        const int left = cell.left() + (cell.width() - kHp48CellWidth) / 2;
        const int top = cell.top() + (cell.height() - h) / 2;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < kHp48CellWidth; ++x) {
                if (shot.pixel(left + x, top + y) != picture.pixel(sx + x, sy + y)) {
                    return ::testing::AssertionFailure()
                           << "font " << font << " code " << code << " at " << x << "," << y;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Each cell holds the glyph just as the font picture has it, in every font.
TEST(CharacterPalette, CellsShowTheFontPicture) {
    CharacterPalette palette(english_texts(), 1);
    for (int font = 1; font <= kHp48FontCount; ++font) {
        palette.set_hp48_font(font);
        EXPECT_EQ(palette.hp48_font(), font);
        EXPECT_EQ(palette.size(), palette.sizeHint());
        EXPECT_TRUE(shows_font(palette, font));
        for (const int code : {33, 127, 141, 171, 228, 255}) {
            const QRect cell = palette.cell_rect(code);
            EXPECT_EQ(palette.code_at(cell.topLeft()), code);
            EXPECT_EQ(palette.code_at(cell.bottomRight()), code);
        }
    }
    palette.set_hp48_font(4);
    EXPECT_EQ(palette.hp48_font(), 3);
    EXPECT_TRUE(shows_font(palette, 3));
}

// The font picture is made at the first paint: a font chosen before it, or changed and
// changed back between paints, is the one shown.
TEST(CharacterPalette, ShowsTheFontChosenLastBeforeEachPaint) {
    struct Case {
        int made_with;
        std::vector<int> chosen;  // between construction and the first paint
        std::vector<int> later;   // each followed by a paint
    };
    const Case cases[] = {
        {2, {}, {3, 1}},
        {2, {3}, {2}},
        {1, {3, 2}, {3, 3, 1}},
        {3, {4}, {0, 2}},  // numbers beyond 1..3 are ignored
    };
    for (const Case& c : cases) {
        CharacterPalette palette(english_texts(), c.made_with);
        int expected = c.made_with;
        for (const int font : c.chosen) {
            palette.set_hp48_font(font);
            expected = font >= 1 && font <= kHp48FontCount ? font : expected;
        }
        EXPECT_TRUE(shows_font(palette, expected)) << "made with " << c.made_with;
        for (const int font : c.later) {
            palette.set_hp48_font(font);
            expected = font >= 1 && font <= kHp48FontCount ? font : expected;
            EXPECT_TRUE(shows_font(palette, expected)) << "made with " << c.made_with;
        }
    }
}

TEST(CharacterPalette, HintsNameTheCodeAndItsAltSequence) {
    CharacterPalette palette(english_texts(), 2);
    EXPECT_EQ(palette.windowTitle(), "Character palette");
    // The ALT digits are padded to four, so 141 gives 0141 while the code in front stays as it is.
    EXPECT_EQ(palette.hint_of(141), "141: ALT+0141 on the numeric keypad");
    EXPECT_EQ(palette.hint_of(65), "65: ALT+0065 on the numeric keypad");
    EXPECT_EQ(palette.hint_of(7), "7: no character in the HP48 fonts");
    // New texts take effect in the existing palette, title and hints alike.
    palette.set_texts(german_texts());
    EXPECT_EQ(palette.windowTitle(), "Zeichentabelle");
    EXPECT_EQ(palette.hint_of(255), "255: ALT+0255 auf dem Nummernblock");
    EXPECT_EQ(CharacterPalette::alt_digits(32), "0032");

    // The hint shown for the cell under the mouse.
    palette.show();
    const QPoint at = palette.cell_rect(141).center();
    QHelpEvent help(QEvent::ToolTip, at, palette.mapToGlobal(at));
    EXPECT_TRUE(QApplication::sendEvent(&palette, &help));
    // The tool tip is application-wide. It shows the German text set above and is hidden
    // afterwards so that it does not outlive the test.
    EXPECT_EQ(QToolTip::text(), "141: ALT+0141 auf dem Nummernblock");
    QToolTip::hideText();
}

// --- pictures for the documentation --------------------------------------------------------

// Lines of text typed with the text tool in HP 48 font `font`, as the canvas shows them.
MonoBitmap typed_lines(int font, const std::vector<std::vector<int>>& lines) {
    MonoBitmap view(393, 192, Colour::White);
    TextTool tool;
    for (const std::vector<int>& line : lines) {
        std::string text;
        for (const int code : line) {
            text.push_back(static_cast<char>(code));
            tool.text_changed(view, 3, 3, font + 1, text);
        }
        tool.line_break(hp48_caret_height(font + 1));
    }
    return view;
}

// Both ends are included: codes(127, 142) gives 16 codes. A first above last gives an empty list.
std::vector<int> codes(int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) {
        out.push_back(c);
    }
    return out;
}

TEST(CharacterPalette, ScreenshotsForTheDocumentation) {
    const QString dir = qEnvironmentVariable("MONOPX_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "MONOPX_SCREENSHOT_DIR is not set: no pictures are written";
    }
    QDir().mkpath(dir);
    const std::vector<std::vector<int>> lines = {
        codes(127, 142),
        codes(143, 159),
        {171, 'x', 32, 50, 32, 94, 32, 131, 32, 133, 32, 187, 32, 129, 32, 137, 32, 158},
        {176, 177, 181, 215, 247, 223, 228, 246, 252, 196, 214, 220, 233, 232, 231, 241},
    };
    for (int font = 1; font <= kHp48FontCount; ++font) {
        // The typed lines start one picture pixel from the top; as much below them.
        const int height = 3 + static_cast<int>(lines.size()) * hp48_cell_height(font) + 3;
        const QImage shot = to_qimage(typed_lines(font, lines)).copy(0, 0, 393, height);
        const QString name = QStringLiteral("%1/hp48_font%2_signs.png").arg(dir).arg(font);
        ASSERT_TRUE(shot.save(name)) << name.toStdString();
    }
    CharacterPalette palette(english_texts(), 2);
    const QString name = QStringLiteral("%1/character_palette.png").arg(dir);
    ASSERT_TRUE(palette.grab().save(name)) << name.toStdString();
}

}  // namespace
}  // namespace monopx
