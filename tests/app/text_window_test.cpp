// The text tool in the main window, driven through the window's own handlers: switching it
// on and off, the caret and the edit field, HP 48 glyphs typed onto the view, TrueType lines
// that reach the picture only with ENTER, and the undo step at the end of a text.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "app/form1.h"
#include "edit/hp48_font.h"
#include "support/picture_checks.h"
#include "support/text_window_fixture.h"

namespace monopx {
namespace {

constexpr ShiftState kLeftHeld{.left = true};
constexpr ShiftState kAlt{.alt = true};

// Counts the black pixels of the half-open rectangle [left, right) by [top, bottom), clipped to
// the bitmap. An empty rectangle, or one wholly outside, gives 0, so a check for 0 means something
// only while the rectangle lies on the view.
int black_in(const MonoBitmap& b, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, b.height()); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, b.width()); ++x) {
            n += b.pixel(x, y) == Colour::Black ? 1 : 0;
        }
    }
    return n;
}

using testing_support::view_shows_leer;

// The helpers call the window's handlers directly, so what they drive does not depend on keyboard
// focus. The last test of this class sends real key events instead.
class TextWindowTest : public testing_support::TextWindowFixture {
  protected:
    // The text tool on with the list's item `font_item` (0 TrueType, 1..3 HP 48 font 1..3).
    void switch_on(int font_item) {
        // setChecked does not emit clicked, so the handler is called by hand. The list item and
        // the button state are set first, as they would stand after a real click.
        form_->ui().schriftwahlpopup->setCurrentIndex(font_item);
        form_->ui().Schreibe->setChecked(true);
        form_->SchreibeClick();
    }
    // Press, click and release at `at`, in the order the canvas reports them.
    void click_at(Point at) {
        form_->FormMouseDown(MouseButton::Left, kLeftHeld, at);
        form_->ImageClick();
        form_->FormMouseUp(MouseButton::Left, kLeftHeld, at);
    }
    // Typing one character more, as the edit field reports it.
    void type(const QString& text) {
        // Each setText adds one character, so the field reports one change per letter. Setting the
        // whole string at once would be a single change and would not resemble typing.
        for (QChar c : text) {
            form_->ui().Schreibfeld->setText(form_->ui().Schreibfeld->text() + c);
        }
    }
    void enter(ShiftState shift = {}) {
        // The handler must report the key as handled, for plain ENTER as well as for ALT+ENTER.
        EXPECT_TRUE(form_->SchreibfeldKeyDown(Qt::Key_Return, shift));
    }
};

TEST_F(TextWindowTest, SwitchingOnAndLeavingTheTool) {
    switch_on(2);
    // The mode number is the list item plus one, and 0 when the tool is off: item 2 gives 3 here,
    // item 0 gives 1 further down.
    EXPECT_EQ(form_->session().text_mode_number(), 3);
    // isHidden tells the widget's own state. isVisible would also be false for a shown panel whose
    // window is not on the screen.
    EXPECT_FALSE(form_->ui().Panel5->isHidden());
    EXPECT_TRUE(form_->ui().Panel1->isHidden());
    EXPECT_FALSE(form_->ui().Texthint->isHidden());
    EXPECT_FALSE(form_->ui().PaintBox1->isEnabled());
    // Delete is the shortcut of Cut1 outside text entry. It is taken away while the tool is on and
    // must be back once the tool is left.
    EXPECT_TRUE(form_->ui().Cut1->shortcut().isEmpty());
    // Choosing another font in the list changes the mode at once, without a second click on the
    // tool button.
    form_->ui().schriftwahlpopup->setCurrentIndex(0);
    EXPECT_EQ(form_->session().text_mode_number(), 1);

    click_at(Point{60, 60});
    EXPECT_FALSE(form_->ui().Schreibfeld->isHidden());
    EXPECT_FALSE(form_->ui().caretimage->isHidden());

    // Another tool button turns the tool off and takes its controls away.
    form_->ui().LineButton->setChecked(true);
    form_->zeichnenButtonClick(form_->ui().LineButton);
    EXPECT_EQ(form_->session().text_mode_number(), 0);
    for (QWidget* w :
         {static_cast<QWidget*>(form_->ui().Panel5), static_cast<QWidget*>(form_->ui().Schreibfeld),
          static_cast<QWidget*>(form_->ui().caretimage),
          static_cast<QWidget*>(form_->ui().tt_voransicht)}) {
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    }
    EXPECT_EQ(form_->ui().Cut1->shortcut(), QKeySequence(Qt::Key_Delete));

    // So does the marking button.
    switch_on(1);
    form_->ui().markierenbutton->setChecked(true);
    form_->markierenbuttonClick();
    EXPECT_EQ(form_->session().text_mode_number(), 0);
    EXPECT_TRUE(form_->ui().Panel5->isHidden());
}

TEST_F(TextWindowTest, CaretStandsLeftOfThePressWithTheFontsHeight) {
    struct Case {
        int font_item;
        int height;
    };
    // The TrueType font's 20 pixels are picture pixels, 60 on the view.
    for (const Case c : {Case{0, 60}, Case{1, 18}, Case{2, 24}, Case{3, 30}}) {
        switch_on(c.font_item);
        if (c.font_item == 0) {
            form_->SchriftartClick();
        }
        form_->FormMouseDown(MouseButton::Left, kLeftHeld, Point{30, 40});
        // With an HP 48 font the caret touches the first cell, which begins at the picture
        // pixel pressed (39 is the grid line at or above 40).
        const QRect caret = c.font_item == 0 ? QRect(30 + 44 - 10, 40 + 56 - 9, 10, c.height)
                                             : QRect(30 + 44 - 10, 39 + 56 - 1, 10, c.height);
        EXPECT_EQ(form_->ui().caretimage->geometry(), caret) << "item " << c.font_item;
        EXPECT_FALSE(form_->ui().caretimage->isHidden());
        form_->FormMouseUp(MouseButton::Left, kLeftHeld, Point{30, 40});
    }
}

TEST_F(TextWindowTest, Hp48TextIsDrawnAsTypedAndFixedWithEnter) {
    switch_on(2);
    click_at(Point{30, 40});
    type(QStringLiteral("Ab"));
    const MonoBitmap font2 = hp48_font_picture(2);
    EXPECT_EQ(form_->session().text_tool().text_advance(), 36);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 18; ++x) {
            ASSERT_EQ(picture().Image().pixel(30 + x, 39 + y), font2.pixel(18 + x, 48 + y));
        }
    }
    EXPECT_GT(black_in(picture().Image(), 48, 39, 66, 63), 0);

    // Backspace erases the b; the next letter goes where it was.
    form_->ui().Schreibfeld->backspace();
    EXPECT_EQ(black_in(picture().Image(), 48, 39, 66, 63), 0);
    type(QStringLiteral("c"));
    EXPECT_EQ(form_->session().text_tool().drawn_text(), "Ac");

    // ALT+ENTER: the line stays and the caret goes one cell lower.
    const int caret_top = form_->ui().caretimage->y();
    enter(kAlt);
    EXPECT_EQ(form_->ui().caretimage->y(), caret_top + 24);
    EXPECT_TRUE(form_->ui().Schreibfeld->text().isEmpty());
    type(QStringLiteral("B"));
    EXPECT_GT(black_in(picture().Image(), 30, 63, 48, 87), 0);
    EXPECT_GT(black_in(picture().Image(), 48, 39, 66, 63), 0);  // the c is still there

    // ENTER: the text is in the picture, on its grid, and in the undo slot.
    const int slot = form_->undo().undo_cursor();
    enter();
    EXPECT_TRUE(form_->ui().Schreibfeld->isHidden());
    EXPECT_TRUE(form_->ui().caretimage->isHidden());
    EXPECT_EQ(form_->session().text_mode_number(), 3);
    EXPECT_EQ(form_->ui().Cut1->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_TRUE(view_shows_leer(picture()));
    EXPECT_GT(picture().leer().count(Colour::Black), 10);
    EXPECT_EQ(form_->undo().undo_cursor(), slot);
    EXPECT_EQ(form_->undo().slot(slot), picture().Image());
}

TEST_F(TextWindowTest, CharactersAbove127UseTheCellsOfTheirCodes) {
    switch_on(2);
    click_at(Point{30, 40});
    type(QString(QChar(0xC4)));  // Ä: cell row 10, column 4
    const MonoBitmap font2 = hp48_font_picture(2);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 18; ++x) {
            ASSERT_EQ(picture().Image().pixel(30 + x, 39 + y), font2.pixel(72 + x, 240 + y));
        }
    }
    EXPECT_EQ(form_->session().text_tool().drawn_text(), "\xC4");
}

TEST_F(TextWindowTest, Hp48ClickElsewhereStartsANewTextAndKeepsTheOld) {
    switch_on(1);
    click_at(Point{30, 40});
    type(QStringLiteral("HI"));
    const int drawn = black_in(picture().Image(), 0, 0, 393, 192);
    click_at(Point{30, 120});
    EXPECT_EQ(form_->session().text_tool().text_advance(), 0);
    EXPECT_TRUE(form_->ui().Schreibfeld->text().isEmpty());
    EXPECT_GT(black_in(picture().Image(), 30, 30, 60, 50), 0);
    type(QStringLiteral("I"));
    EXPECT_GT(black_in(picture().Image(), 0, 0, 393, 192), drawn / 2);
    EXPECT_GT(black_in(picture().Image(), 32, 112, 38, 130), 0);
}

TEST_F(TextWindowTest, Hp48KeyFilterDropsControlCharacters) {
    struct Case {
        int font_item;
        char16_t key;
        bool passes;
    };
    const Case cases[] = {
        {2, 1, false},   {2, 27, false}, {2, 8, true},  {2, 'a', true},
        {2, 0xC4, true}, {0, 1, true},   {0, 27, true},
    };
    for (const Case& c : cases) {
        switch_on(c.font_item);
        QChar key(c.key);
        // The key is passed by reference, and a dropped one comes back as the null character. Item
        // 2 drops codes 1 and 27 but passes backspace, 8; with the TrueType item both control
        // codes pass.
        form_->FormKeyPress(key);
        EXPECT_EQ(!key.isNull(), c.passes) << "item " << c.font_item << " key " << int(c.key);
    }
}

TEST_F(TextWindowTest, TrueTypeLineReachesThePictureOnlyWithEnter) {
    switch_on(0);
    form_->SchriftartClick();
    EXPECT_EQ(form_->ui().tt_voransicht->font().pixelSize(), 20);
    // Taken before the click, so both the press and the typing are held to leave the view alone.
    const MonoBitmap before = picture().Image();
    click_at(Point{30, 60});
    type(QStringLiteral("Hi"));
    EXPECT_EQ(picture().Image(), before);
    EXPECT_EQ(form_->session().pending_line(), "Hi");
    // The preview's box starts on the picture grid at or before the text's cell (30, 50).
    EXPECT_EQ(form_->ui().tt_voransicht->pos(), QPoint(30 + 44, 48 + 56));

    // A click before ENTER moves the pending text, not pixels.
    click_at(Point{151, 100});
    EXPECT_EQ(picture().Image(), before);
    EXPECT_EQ(form_->ui().Schreibfeld->text(), QStringLiteral("Hi"));
    // The press at (151, 100) puts the text at y 100 - 10 = 90. The picture grid has steps of 3,
    // so x 151 goes back to 150 while 90 already lies on it.
    EXPECT_EQ(form_->ui().tt_voransicht->pos(), QPoint(150 + 44, 90 + 56));

    enter();
    EXPECT_TRUE(form_->ui().tt_voransicht->isHidden());
    // Nothing may be left at the first place, where the text was only previewed.
    EXPECT_EQ(black_in(picture().Image(), 0, 0, 150, 192), 0);
    EXPECT_GT(black_in(picture().Image(), 150, 90, 200, 120), 10);
    EXPECT_TRUE(view_shows_leer(picture()));
}

TEST_F(TextWindowTest, TrueTypeLineBreakWritesTheLineAndMovesDown) {
    switch_on(0);
    form_->SchriftartClick();
    click_at(Point{30, 30});
    type(QStringLiteral("One"));
    enter(kAlt);
    // The line of the 20-pixel font is 20 picture pixels, 60 view pixels, high.
    EXPECT_GT(black_in(picture().Image(), 30, 20, 200, 90), 10);
    EXPECT_EQ(form_->session().text_position().y, 30 + 60);
    EXPECT_TRUE(form_->ui().Schreibfeld->text().isEmpty());
    type(QStringLiteral("Two"));
    EXPECT_EQ(black_in(picture().Image(), 30, 90, 200, 150), 0);
    enter();
    EXPECT_GT(black_in(picture().Image(), 30, 90, 200, 150), 10);
}

TEST_F(TextWindowTest, AnUnfinishedTrueTypeLineIsDroppedWhenTheToolIsLeft) {
    switch_on(0);
    form_->SchriftartClick();
    click_at(Point{30, 60});
    type(QStringLiteral("gone"));
    form_->ui().LineButton->setChecked(true);
    form_->zeichnenButtonClick(form_->ui().LineButton);
    // Taken after the tool is left, so it shows the picture without the abandoned line.
    const MonoBitmap before = picture().Image();

    // Back with an HP 48 font: the old line does not come back with a line break...
    switch_on(2);
    click_at(Point{30, 60});
    // Both ways of ending a line are tried on an empty field, since either could write a leftover
    // pending line.
    enter(kAlt);
    enter();
    EXPECT_EQ(picture().Image(), before);
    // ...nor with TrueType.
    switch_on(0);
    click_at(Point{30, 60});
    EXPECT_TRUE(form_->session().pending_line().empty());
    EXPECT_TRUE(form_->ui().tt_voransicht->pixmap().isNull());
    enter();
    EXPECT_EQ(picture().Image(), before);
}

TEST_F(TextWindowTest, EnterReachesTheToolThroughTheKeyPreview) {
    form_->show();
    QApplication::setActiveWindow(form_.get());
    switch_on(2);
    click_at(Point{30, 40});
    form_->ui().Schreibfeld->setFocus();
    if (QApplication::focusWidget() != form_->ui().Schreibfeld) {
        GTEST_SKIP() << "no keyboard focus on this platform";
    }
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(form_->ui().Schreibfeld, &a);
    EXPECT_EQ(form_->session().text_tool().drawn_text(), "A");
    QKeyEvent control(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
    QApplication::sendEvent(form_->ui().Schreibfeld, &control);
    EXPECT_EQ(form_->ui().Schreibfeld->text(), QStringLiteral("A"));
    QKeyEvent enter_key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(form_->ui().Schreibfeld, &enter_key);
    EXPECT_TRUE(form_->ui().Schreibfeld->isHidden());
    EXPECT_TRUE(view_shows_leer(picture()));
}

}  // namespace
}  // namespace monopx
