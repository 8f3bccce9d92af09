// Every character of the calculator typed in the main window: ALT and a code on the numeric
// keypad, the character palette on the font bar, Unicode characters typed or pasted, the
// TrueType preview that shows what ENTER writes, and the usage memo that shows its lines whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <memory>
#include <string>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "app/memo_fit.h"
#include "edit/hp48_charset.h"
#include "edit/hp48_font.h"
#include "edit/qt/character_palette.h"
#include "platform/qt/qt_image.h"
#include "support/picture_checks.h"
#include "support/text_window_fixture.h"

namespace monopx {
namespace {

constexpr ShiftState kLeftHeld{.left = true};
// A press at (30, 40), in picture pixel (10, 13), puts the first glyph's box at (30, 39).
constexpr Point kPress{30, 40};
constexpr int kGlyphLeft = 30;
constexpr int kGlyphTop = 39;

// The view shows `code` of HP 48 font `font` as the first glyph of the text at kPress.
::testing::AssertionResult shows_first_glyph(const MonoBitmap& view, int font, int code) {
    const MonoBitmap glyphs = hp48_font_picture(font);
    const int index = code - kHp48FirstCode;
    const int cell_x = (index % 16) * kHp48CellWidth;
    const int cell_y = (index / 16) * hp48_cell_height(font);
    int ink = 0;
    for (int y = 0; y < hp48_cell_height(font); ++y) {
        for (int x = 0; x < 3 * hp48_glyph_width(font, static_cast<std::uint8_t>(code)); ++x) {
            const Colour want = glyphs.pixel(cell_x + x, cell_y + y);
            if (view.pixel(kGlyphLeft + x, kGlyphTop + y) != want) {
                return ::testing::AssertionFailure()
                       << "code " << code << " differs at (" << x << ", " << y << ")";
            }
            ink += want == Colour::Black ? 1 : 0;
        }
    }
    if (ink == 0) {
        return ::testing::AssertionFailure() << "code " << code << " has no ink";
    }
    return ::testing::AssertionSuccess();
}

class CharacterWindowTest : public testing_support::TextWindowFixture {
  protected:
    QLineEdit* field() { return form_->ui().Schreibfeld; }
    CharacterPalette* palette() { return form_->ui().character_palette; }

    // The text tool with the list's item `font_item` (0 TrueType, 1..3 HP 48 font 1..3) and
    // its field open at `at`, the field holding the keyboard.
    void start_typing(int font_item, Point at = kPress) {
        form_->ui().schriftwahlpopup->setCurrentIndex(font_item);
        form_->ui().Schreibe->setChecked(true);
        form_->SchreibeClick();
        form_->FormMouseDown(MouseButton::Left, kLeftHeld, at);
        form_->ImageClick();
        form_->FormMouseUp(MouseButton::Left, kLeftHeld, at);
    }
    // A key as the keyboard gives it to the focused field: the key preview and the field.
    void key(QEvent::Type type, int k, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QKeyEvent event(type, k, modifiers, text);
        QApplication::sendEvent(field(), &event);
    }
    // ALT held, the keys of the numeric keypad pressed and released, ALT released.
    void alt_keypad(const std::vector<int>& keys, bool num_lock = true) {
        key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        for (int k : keys) {
            const QString text = num_lock ? QString(QChar(k)) : QString();
            key(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier, text);
            key(QEvent::KeyRelease, k, Qt::AltModifier | Qt::KeypadModifier, text);
        }
        key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    }
    void click_palette_cell(int code) {
        const QPoint at = palette()->cell_rect(code).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, palette()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(palette(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, palette()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(palette(), &release);
    }
    const std::string& drawn() { return form_->session().text_tool().drawn_text(); }
};

TEST_F(CharacterWindowTest, AltAndTheKeypadWriteTheCodeWhenAltIsReleased) {
    struct Case {
        const char* name;
        int font_item;
        std::vector<int> keys;
        bool num_lock;
        int code;
    };
    const Case cases[] = {
        {"0141 in font 2", 2, {Qt::Key_0, Qt::Key_1, Qt::Key_4, Qt::Key_1}, true, 141},
        {"141 without the 0", 1, {Qt::Key_1, Qt::Key_4, Qt::Key_1}, true, 141},
        {"0171 in font 3", 3, {Qt::Key_0, Qt::Key_1, Qt::Key_7, Qt::Key_1}, true, 171},
        {"65 is A", 2, {Qt::Key_6, Qt::Key_5}, true, 'A'},
        // NumLock off: the keypad's keys are Insert, End, Left... and type the same digits.
        {"NumLock off", 2, {Qt::Key_Insert, Qt::Key_End, Qt::Key_Left, Qt::Key_End}, false, 141},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_typing(c.font_item);
        alt_keypad(c.keys, c.num_lock);
        EXPECT_EQ(drawn(), std::string(1, static_cast<char>(c.code)));
        EXPECT_TRUE(shows_first_glyph(picture().Image(), c.font_item, c.code));
        // The field holds the character itself, not the digits.
        EXPECT_EQ(field()->text(), QString::fromStdU32String(
                                       hp48_code_to_unicode(static_cast<std::uint8_t>(c.code))));
        form_->SchreibfeldKeyDown(Qt::Key_Return, {});
    }
    // Modifier and lock keys between the digits (a tool that types the keypad's digits
    // switches NumLock around each) are no other key.
    start_typing(2);
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (int k : {Qt::Key_0, Qt::Key_1, Qt::Key_4, Qt::Key_1}) {
        key(QEvent::KeyPress, Qt::Key_NumLock, Qt::AltModifier);
        key(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(k)));
        key(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
    }
    key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(drawn(), "\x8D");
}

TEST_F(CharacterWindowTest, AltCodesThatAreNoCharacterWriteNothing) {
    start_typing(2);
    alt_keypad({Qt::Key_2, Qt::Key_5, Qt::Key_6});  // above 255
    alt_keypad({Qt::Key_0, Qt::Key_1, Qt::Key_3});  // a control code
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_EQ(drawn(), "");
    // Another key between the digits drops them.
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    key(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier, QStringLiteral("1"));
    key(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    key(QEvent::KeyPress, Qt::Key_4, Qt::AltModifier | Qt::KeypadModifier, QStringLiteral("4"));
    key(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier, QStringLiteral("1"));
    key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(drawn(), ")");  // 41 from the digits after the arrow key; neither 141 nor "141"
}

TEST_F(CharacterWindowTest, WithTrueTypeTheKeypadDigitsAreTypedAsBefore) {
    start_typing(0);
    form_->SchriftartClick();
    alt_keypad({Qt::Key_6, Qt::Key_5});
    EXPECT_EQ(field()->text(), QStringLiteral("65"));
}

TEST_F(CharacterWindowTest, UnicodeCharactersTypedOrPastedWriteTheirCodes) {
    start_typing(2);
    key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("→"));
    EXPECT_EQ(drawn(), "\x8D");
    EXPECT_TRUE(shows_first_glyph(picture().Image(), 2, 141));

    QGuiApplication::clipboard()->setText(QString::fromUtf8("≤π€ä"));
    if (QGuiApplication::clipboard()->text() != QString::fromUtf8("≤π€ä")) {
        GTEST_SKIP() << "no clipboard on this platform";
    }
    field()->paste();
    // Each pasted character with a code is drawn; the euro sign has none.
    EXPECT_EQ(drawn(), "\x8D\x89\x87\xE4");
    const int advance = 3 * (hp48_glyph_width(2, 141) + hp48_glyph_width(2, 137) +
                             hp48_glyph_width(2, 135) + hp48_glyph_width(2, 228));
    EXPECT_EQ(form_->session().text_tool().text_advance(), advance);
}

TEST_F(CharacterWindowTest, APaletteClickWritesItsCellAtTheCursor) {
    start_typing(2);
    EXPECT_TRUE(form_->ui().Zeichentabelle->isEnabled());
    EXPECT_TRUE(palette()->isHidden());
    form_->ui().Zeichentabelle->click();
    ASSERT_FALSE(palette()->isHidden());
    EXPECT_TRUE(form_->ui().Zeichentabelle->isChecked());
    EXPECT_EQ(palette()->hp48_font(), 2);
    EXPECT_EQ(palette()->windowTitle(), QStringLiteral("Zeichentabelle"));
    EXPECT_EQ(palette()->hint_of(141), QStringLiteral("141: ALT+0141 auf dem Nummernblock"));

    click_palette_cell(141);
    EXPECT_EQ(drawn(), "\x8D");
    EXPECT_TRUE(shows_first_glyph(picture().Image(), 2, 141));
    click_palette_cell(171);
    EXPECT_EQ(drawn(), "\x8D\xAB");
    // At the field's cursor, like a typed character.
    field()->setCursorPosition(1);
    click_palette_cell('A');
    EXPECT_EQ(field()->text(), QString::fromUtf8("→A«"));

    // The palette follows the font list, and goes while TrueType is chosen.
    form_->ui().schriftwahlpopup->setCurrentIndex(3);
    EXPECT_EQ(palette()->hp48_font(), 3);
    form_->ui().schriftwahlpopup->setCurrentIndex(0);
    EXPECT_TRUE(palette()->isHidden());
    EXPECT_FALSE(form_->ui().Zeichentabelle->isEnabled());
    form_->ui().schriftwahlpopup->setCurrentIndex(1);
    EXPECT_FALSE(palette()->isHidden());
    EXPECT_EQ(palette()->hp48_font(), 1);

    // Its own window's close button closes it; so does leaving the tool.
    palette()->close();
    EXPECT_TRUE(palette()->isHidden());
    EXPECT_FALSE(form_->ui().Zeichentabelle->isChecked());
    form_->ui().Zeichentabelle->click();
    EXPECT_FALSE(palette()->isHidden());
    form_->ui().LineButton->setChecked(true);
    form_->zeichnenButtonClick(form_->ui().LineButton);
    EXPECT_TRUE(palette()->isHidden());
}

TEST_F(CharacterWindowTest, APaletteClickBeforeTheFieldIsOpenWritesNothing) {
    form_->ui().schriftwahlpopup->setCurrentIndex(2);
    form_->ui().Schreibe->setChecked(true);
    form_->SchreibeClick();
    form_->ui().Zeichentabelle->click();
    const MonoBitmap before = picture().Image();
    click_palette_cell(141);
    EXPECT_EQ(picture().Image(), before);
    EXPECT_TRUE(field()->text().isEmpty());
}

TEST_F(CharacterWindowTest, PaletteTextsFollowTheLanguage) {
    form_->WhleSprache1Click();
    ASSERT_EQ(form_->language(), Language::English);
    EXPECT_EQ(palette()->windowTitle(), QStringLiteral("Character palette"));
    EXPECT_EQ(palette()->hint_of(141), QStringLiteral("141: ALT+0141 on the numeric keypad"));
    EXPECT_EQ(palette()->hint_of(13), QStringLiteral("13: no character in the HP48 fonts"));
    EXPECT_FALSE(form_->ui().Zeichentabelle->toolTip().isEmpty());
}

// The preview label's pixels as a one-bit picture, and the view box it covers.
struct ShownPreview {
    Rect area;
    QImage pixels;
};

ShownPreview shown_preview(TForm1& form) {
    const QLabel* label = form.ui().tt_voransicht;
    const QPoint at = label->pos() - form.ui().Image->pos();
    return {Rect{at.x(), at.y(), at.x() + label->width(), at.y() + label->height()},
            label->pixmap().toImage().convertToFormat(QImage::Format_RGB32)};
}

TEST_F(CharacterWindowTest, TheTrueTypePreviewIsWhatEnterWrites) {
    // Something black under the text, and a start off the picture grid.
    for (int y = 54; y < 66; ++y) {
        for (int x = 40; x < 60; ++x) {
            picture().Image().set_pixel(x, y, Colour::Black);
        }
    }
    picture().snap_view();
    start_typing(0, Point{31, 61});
    form_->SchriftartClick();
    field()->setText(QStringLiteral("Hg→W"));
    const ShownPreview preview = shown_preview(*form_);
    ASSERT_FALSE(preview.pixels.isNull());
    EXPECT_EQ(preview.area.left % 3, 0);
    EXPECT_EQ(preview.area.top % 3, 0);
    EXPECT_EQ(preview.pixels.size(), QSize(preview.area.width(), preview.area.height()));

    form_->SchreibfeldKeyDown(Qt::Key_Return, {});
    const MonoBitmap& written = picture().Image();
    int ink = 0;
    for (int y = 0; y < preview.pixels.height(); ++y) {
        for (int x = 0; x < preview.pixels.width(); ++x) {
            const QRgb shown = preview.pixels.pixel(x, y);
            // Black and white only: no smoothed grey.
            ASSERT_TRUE(shown == qRgb(0, 0, 0) || shown == qRgb(255, 255, 255))
                << "(" << x << ", " << y << ")";
            const Colour want = written.pixel(preview.area.left + x, preview.area.top + y);
            ASSERT_EQ(shown == qRgb(0, 0, 0), want == Colour::Black)
                << "(" << x << ", " << y << ")";
            ink += want == Colour::Black ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 30);
}

TEST_F(CharacterWindowTest, TheUsageMemoShowsAllItsLinesInBothLanguages) {
    form_->show();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(form_->language() == Language::German ? "German" : "English");
        start_typing(2);
        QPlainTextEdit* memo = form_->ui().Texthint;
        ASSERT_FALSE(memo->isHidden());
        QApplication::processEvents();
        EXPECT_EQ(memo->document()->blockCount(), 7);
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
        const QFontMetrics metrics(memo->font());
        const int margin = static_cast<int>(memo->document()->documentMargin());
        EXPECT_LE(7 * metrics.lineSpacing() + 2 * margin, memo->viewport()->height());
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
            EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
            EXPECT_LE(metrics.horizontalAdvance(b.text()) + 2 * margin, memo->viewport()->width())
                << b.text().toStdString();
        }
        EXPECT_GE(memo->font().pixelSize(), kSmallestMemoPixelSize);
        form_->WhleSprache1Click();
    }
}

}  // namespace
}  // namespace monopx
