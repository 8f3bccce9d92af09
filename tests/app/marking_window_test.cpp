// The marking tool, the clipboard commands and the moving of a cut-out in the main window,
// driven through the window's own handlers and through real Qt events on PaintBox1 and
// mark_edit.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include <ostream>
#include <vector>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "platform/qt/qt_image.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {

// Stands in monopx and not in the unnamed namespace below, because GoogleTest finds a printer by
// argument-dependent lookup. With it a failed comparison of two Rects prints their edges as (left,
// top, right, bottom) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// For the tests that call the press, move and release handlers one by one to look at the window
// between them; drag() builds its own state.
constexpr ShiftState kLeftHeld{.left = true};
constexpr Rect kWholeView{0, 0, 393, 192};

// A picture that is different at every place, on the 3 x 3 grid.
void draw_pattern(Picture& p) {
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            // The sum runs through a cycle of 7, of which 0, 1 and 2 are black: in row 0 the
            // values are 0, 5, 3, 1, so pixels 0 and 3 are black. A row or column repeats after 7
            // picture pixels, so a test that moves the pattern by 21 view pixels could not see the
            // move.
            p.leer().set_pixel(x, y, (x * 5 + y * 3) % 7 < 3 ? Colour::Black : Colour::White);
        }
    }
    // The dots were set in leer() only. This carries them into the enlarged view that Image()
    // returns, where each dot covers 3 x 3 pixels.
    p.view_from_leer();
}

// The right and bottom edges are exclusive: {30, 12, 90, 42} gives a bitmap of 60 x 30 whose
// origin is the rectangle's corner, so cut-outs from different places can be compared directly.
// Places outside the source read as white and raise no error.
MonoBitmap area(const MonoBitmap& from, Rect r) {
    MonoBitmap out(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            out.set_pixel(x, y, from.pixel_or(r.left + x, r.top + y, Colour::White));
        }
    }
    return out;
}

// Because area() reads white beyond the bitmap, a rectangle lying wholly outside it passes too;
// give it coordinates inside the view.
bool all_white(const MonoBitmap& b, Rect r) {
    return area(b, r).count(Colour::Black) == 0;
}

// What PaintBox1 shows, as a bitmap: it paints itself as it would on the screen.
MonoBitmap shown(TForm1& form) {
    // grab() renders the widget at once, so neither a visible window nor a turn of the event loop
    // is needed.
    return to_mono(form.ui().PaintBox1->grab().toImage());
}

// Each test gets a new window with its own folder and recorded dialogs. Tests set up the picture
// through picture(), act through tool(), drag(), mark(Rect) and the key helpers, and read the
// result from the marking engine, the status labels or shown().
class MarkingWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = testing_support::start_window(folder_, setting_);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use form_ without checking it.
        ASSERT_NE(form_, nullptr);
        form_->FormActivate();
        // The clipboard belongs to the application, not to the window, and would otherwise carry
        // one test's contents into the next.
        QGuiApplication::clipboard()->clear();
    }

    Picture& picture() { return SessionTestAccess::picture(WindowTestAccess::session(*form_)); }
    const MarkEngine& mark() { return form_->session().marking(); }
    Rect markrect() { return form_->session().marking().markrect(); }
    // Asks isHidden() and not isVisible(): the children of a window that was never shown count as
    // invisible, whatever their own state.
    bool tool_on() { return !form_->ui().Panel1->isHidden(); }

    void tool() {
        // setChecked() does not emit clicked, so the handler has to be called as well; calling the
        // handler alone would leave the button unchecked.
        form_->ui().markierenbutton->setChecked(true);
        form_->markierenbuttonClick();
    }
    // Calls the handlers directly, without Qt events. There is one move at the halfway point, then
    // one at the end: from (30, 12) to (90, 42) it passes (60, 27). With equal points it is a
    // plain click, and with the middle button neither held flag is set.
    void drag(Point from, Point to, MouseButton button = MouseButton::Left) {
        ShiftState held;
        held.left = button == MouseButton::Left;
        held.right = button == MouseButton::Right;
        form_->PaintBox1MouseDown(button, held, from);
        form_->PaintBox1MouseMove(held, Point{(from.x + to.x) / 2, (from.y + to.y) / 2});
        form_->PaintBox1MouseMove(held, to);
        form_->PaintBox1MouseUp(button, held, to);
    }
    // Only marks a new area if the press at the top left corner does not fall on an existing
    // marking, which it would move or resize instead.
    void mark(Rect r) { drag({r.left, r.top}, {r.right, r.bottom}); }
    // sendEvent() delivers straight to mark_edit before it returns, whether or not the field has
    // the focus. The modifiers are just what the caller passes; no earlier key press is remembered
    // here.
    void key_down(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(form_->ui().mark_edit, &event);
    }
    void key_up(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(form_->ui().mark_edit, &event);
    }
    // `button` is the one that caused the event and `buttons` those held after it: a move has
    // NoButton as its cause, and a release no longer lists the released button.
    void mouse(QEvent::Type type, Point at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at.x, at.y),
                          form_->ui().PaintBox1->mapToGlobal(QPointF(at.x, at.y)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(form_->ui().PaintBox1, &event);
    }
    QImage clipboard_image() { return QGuiApplication::clipboard()->image(); }

    // The order matters: members are destroyed in reverse, so form_ goes before the dialogs and
    // the folder it was started with. warnings_ refers into setting_ and must stay below it.
    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
    QStringList& warnings_ = setting_.dialogs.warnings;
};

TEST_F(MarkingWindowTest, ButtonSwitchesTheToolOnAndOff) {
    draw_pattern(picture());
    // While the tool is off the layer lets the mouse through, so childAt() finds the Image below
    // it at the same point. This is how clicks reach the drawing tools.
    EXPECT_TRUE(form_->ui().PaintBox1->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QPoint inside = form_->ui().PaintBox1->geometry().center();
    EXPECT_EQ(form_->ui().ScrollBox1->childAt(inside), form_->ui().Image);

    tool();
    EXPECT_TRUE(tool_on());
    EXPECT_TRUE(form_->ui().PaintBox1->isEnabled());
    EXPECT_FALSE(form_->ui().PaintBox1->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(form_->ui().ScrollBox1->childAt(inside), form_->ui().PaintBox1);
    EXPECT_TRUE(form_->ui().PaintBox1->show_hint());
    EXPECT_EQ(mark().nudge_step(), 3);
    EXPECT_EQ(markrect(), kNoMarking);
    EXPECT_EQ(form_->ui().Cut1->shortcut(), QKeySequence(Qt::Key_Delete));

    // Something has to be marked before the tool goes off, or the last check could not tell that
    // outline and handles are taken away.
    mark(Rect{31, 13, 91, 43});
    form_->markierenbuttonClick();  // a second click switches it off
    EXPECT_FALSE(tool_on());
    EXPECT_FALSE(form_->ui().PaintBox1->isEnabled());
    EXPECT_EQ(form_->ui().ScrollBox1->childAt(inside), form_->ui().Image);
    EXPECT_TRUE(form_->ui().LineButton->isChecked());
    EXPECT_EQ(form_->session().shape(), DrawTool::Line);
    EXPECT_EQ(form_->marked_area(), std::nullopt);
    EXPECT_EQ(shown(*form_), picture().Image());  // outline and handles gone
}

TEST_F(MarkingWindowTest, RealMouseEventsDrawTheMarkingOverThePictureOnly) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    tool();
    mouse(QEvent::MouseButtonPress, {30, 12}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {60, 30}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {90, 42}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {90, 42}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(markrect(), (Rect{30, 12, 90, 42}));
    EXPECT_EQ(form_->marked_area(), (Rect{30, 12, 90, 42}));

    const MonoBitmap screen = shown(*form_);
    EXPECT_NE(screen, before);
    EXPECT_EQ(picture().Image(), before);  // nothing of the marking in the picture
    // The screen is the picture with exactly the overlay's pixels inverted.
    const MonoBitmap& overlay = form_->session().marking().overlay();
    // Counted so that the comparison cannot pass on a nearly empty overlay; the check after the
    // loops demands more than 288 inverted pixels.
    int inverted = 0;
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 393; ++x) {
            const bool differs = screen.pixel(x, y) != before.pixel(x, y);
            // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 393 x 192 =
            // 75456 of them.
            ASSERT_EQ(differs, overlay.pixel(x, y) == Colour::Black) << x << ", " << y;
            inverted += differs ? 1 : 0;
        }
    }
    EXPECT_GT(inverted, 8 * 36);
    // A repaint of the picture shows the same marking again, not its erasure.
    form_->refresh_canvas();
    EXPECT_EQ(shown(*form_), screen);

    // Hovering sets the sizing cursors.
    mouse(QEvent::MouseMove, {60, 9}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form_->ui().PaintBox1->cursor().shape(), Qt::SizeVerCursor);
    mouse(QEvent::MouseMove, {60, 25}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form_->ui().PaintBox1->cursor().shape(), Qt::SizeAllCursor);
    mouse(QEvent::MouseMove, {93, 45}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form_->ui().PaintBox1->cursor().shape(), Qt::SizeFDiagCursor);
    mouse(QEvent::MouseMove, {250, 150}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form_->ui().PaintBox1->cursor().shape(), Qt::ArrowCursor);

    // Copy, save and print read the picture: the outline is not on the clipboard.
    form_->Copy1Click();
    EXPECT_EQ(to_mono(clipboard_image()), area(before, Rect{30, 12, 90, 42}));
}

TEST_F(MarkingWindowTest, SmallBandsAndBandsDraggedUpLeft) {
    tool();
    // A click without movement still marks the smallest band, 6 x 6 view pixels or 2 x 2 picture
    // pixels, starting at the pressed point.
    drag({100, 50}, {100, 50});
    EXPECT_EQ(markrect(), (Rect{100, 50, 106, 56}));
    const MonoBitmap six = shown(*form_);
    // The right click throws the marking away, so that the next press starts a new band instead of
    // taking hold of the old one.
    drag({200, 150}, {200, 150}, MouseButton::Right);
    // 60 wide but only 3 high: one side below the minimum is enough to get the 6 x 6 band, and the
    // width is not kept.
    drag({100, 50}, {160, 53});  // wide but too low
    EXPECT_EQ(markrect(), (Rect{100, 50, 106, 56}));
    EXPECT_EQ(shown(*form_), six);

    drag({200, 150}, {200, 150}, MouseButton::Right);
    // Pressed at the bottom right and released at the top left; the edges come out in order all
    // the same, and the screen matches that of the opposite drag.
    drag({90, 42}, {30, 12});
    const MonoBitmap up_left = shown(*form_);
    EXPECT_EQ(markrect(), (Rect{30, 12, 90, 42}));
    drag({200, 150}, {200, 150}, MouseButton::Right);
    drag({30, 12}, {90, 42});
    EXPECT_EQ(shown(*form_), up_left);
}

TEST_F(MarkingWindowTest, HandleOneDraggedPastTheBottomEdge) {
    tool();
    mark(Rect{30, 12, 90, 42});
    // (27, 9) is on the handle outside the top left corner. The left edge follows the mouse to 27,
    // while the top edge stops at 36, which is 6 above the bottom edge at 42, so the marking
    // neither turns over nor falls below its smallest height.
    drag({27, 9}, {27, 150});
    EXPECT_EQ(markrect(), (Rect{27, 36, 90, 42}));
}

TEST_F(MarkingWindowTest, CtrlAndShiftKeysRestrictADragUntilAKeyUp) {
    tool();
    mark(Rect{30, 12, 90, 42});
    key_down(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(mark().key_shift(), kCtrlBit);
    // The mouse goes 30 right and 30 down, but only the vertical part counts: 12 + 30 = 42, and
    // left stays 30.
    drag({40, 20}, {70, 50});
    EXPECT_EQ(markrect(), (Rect{30, 42, 90, 72}));  // up and down only

    key_down(Qt::Key_Shift, Qt::ShiftModifier);  // the modifier counts at its own key-down
    EXPECT_EQ(mark().key_shift(), kShiftBit);
    // The mouse goes 30 left and 30 down; only the horizontal part counts, so left becomes 30 - 30
    // = 0 and top stays 42.
    drag({40, 50}, {10, 80});
    EXPECT_EQ(markrect(), (Rect{0, 42, 60, 72}));  // left and right only

    key_down(Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    drag({20, 50}, {100, 100});
    EXPECT_EQ(markrect(), (Rect{0, 42, 60, 72}));  // not at all

    // The key-up still reports both modifiers, yet the restriction is dropped completely. The next
    // drag by (10, 10) then moves the marking both ways.
    key_up(Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(mark().key_shift(), 0);
    drag({20, 50}, {30, 60});
    EXPECT_EQ(markrect(), (Rect{10, 52, 70, 82}));
}

TEST_F(MarkingWindowTest, CursorKeysAndKeypadPlusAndMinus) {
    tool();
    key_down(Qt::Key_Right);  // nothing marked: nothing moves
    EXPECT_EQ(markrect(), kNoMarking);
    mark(Rect{30, 12, 90, 42});
    key_down(Qt::Key_Right);
    key_down(Qt::Key_Down);
    EXPECT_EQ(markrect(), (Rect{33, 15, 93, 45}));
    // Each press adds 1 to the step, 3 + 10 = 13, so left and up then lead from (33, 15) to (20,
    // 2).
    for (int i = 0; i < 10; ++i) key_down(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(mark().nudge_step(), 13);
    key_down(Qt::Key_Left);
    key_down(Qt::Key_Up);
    EXPECT_EQ(markrect(), (Rect{20, 2, 80, 32}));
    key_down(Qt::Key_Plus);  // the main keyboard's plus is not the keypad's
    EXPECT_EQ(mark().nudge_step(), 13);
    // 120 presses overshoot both ends on purpose: the step stops at 100 going up and at 1 going
    // down.
    for (int i = 0; i < 120; ++i) key_down(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(mark().nudge_step(), 100);
    for (int i = 0; i < 120; ++i) key_down(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(mark().nudge_step(), 1);
    key_down(Qt::Key_Right);
    EXPECT_EQ(markrect(), (Rect{21, 2, 81, 32}));
    EXPECT_EQ(form_->ui().mark_edit->text(), QString());  // the key field stays empty
    // Key-up shows the marking status.
    key_up(Qt::Key_Right);
    // The marking starts at (21, 2) in the view; divided by 3 and rounded down this is picture
    // pixel (7, 0).
    EXPECT_EQ(form_->ui().Startpoint->text(), QStringLiteral("Ursprung [x,y]: (7, 0)"));
}

TEST_F(MarkingWindowTest, RightClickThrowsTheMarkingAwayAndKeepsTheTool) {
    draw_pattern(picture());
    tool();
    mark(Rect{30, 12, 90, 42});
    // Makes sure there was a status text, so that the empty labels below prove it was cleared.
    ASSERT_FALSE(form_->ui().Startpoint->text().isEmpty());
    drag({60, 25}, {60, 25}, MouseButton::Right);
    EXPECT_EQ(shown(*form_), picture().Image());
    EXPECT_EQ(form_->ui().Startpoint->text(), QString());
    EXPECT_EQ(form_->ui().zielpoint->text(), QString());
    EXPECT_TRUE(tool_on());
    EXPECT_TRUE(form_->ui().PaintBox1->isEnabled());
    EXPECT_TRUE(form_->ui().markierenbutton->isChecked());
    EXPECT_EQ(mark().mark_mode(), MarkMode::none);
    EXPECT_EQ(form_->marked_area(), std::nullopt);
    EXPECT_EQ(form_->ui().PaintBox1->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MarkingWindowTest, MiddleButtonLeavesTheHandlesAlone) {
    tool();
    mark(Rect{30, 12, 90, 42});
    const MonoBitmap with_handles = shown(*form_);
    form_->ui().PaintBox1->update();
    drag({60, 25}, {60, 25}, MouseButton::Middle);
    EXPECT_EQ(shown(*form_), with_handles);
}

TEST_F(MarkingWindowTest, StatusShowsPicturePixels) {
    tool();
    form_->PaintBox1MouseDown(MouseButton::Left, kLeftHeld, {30, 12});
    form_->PaintBox1MouseMove(kLeftHeld, {90, 42});
    // View pixels divided by 3: the origin is 30 / 3 = 10 and 12 / 3 = 4, the size (90 - 30) / 3 =
    // 20 and (42 - 12) / 3 = 10.
    EXPECT_EQ(form_->ui().Startpoint->text(), QStringLiteral("Ursprung [x,y]: (10, 4)"));
    EXPECT_EQ(form_->ui().zielpoint->text(), QStringLiteral("Markierung [breite,höhe]: (20, 10)"));
    form_->PaintBox1MouseUp(MouseButton::Left, kLeftHeld, {90, 42});
    EXPECT_EQ(form_->ui().Startpoint->text(), QStringLiteral("Ursprung [x,y]: (10, 4)"));
    EXPECT_EQ(form_->ui().zielpoint->text(), QStringLiteral("Markierung [breite,höhe]: (20, 10)"));
    // Moving it by its inside reports the marking's origin while the button is held.
    form_->PaintBox1MouseDown(MouseButton::Left, kLeftHeld, {40, 20});
    form_->PaintBox1MouseMove(kLeftHeld, {70, 20});
    EXPECT_EQ(form_->ui().Startpoint->text(), QStringLiteral("Ursprung [x,y]: (20, 4)"));
    // Without the button held the status stays as it is.
    form_->PaintBox1MouseUp(MouseButton::Left, kLeftHeld, {70, 20});
    form_->PaintBox1MouseMove(ShiftState{}, {300, 150});
    EXPECT_EQ(form_->ui().Startpoint->text(), QStringLiteral("Ursprung [x,y]: (20, 4)"));
}

TEST_F(MarkingWindowTest, DeleteKeyIsTheDeleteCommandAlsoInTheKeyField) {
    tool();
    EXPECT_EQ(form_->ui().Cut1->shortcut(), QKeySequence(Qt::Key_Delete));
    // Qt sends ShortcutOverride to the focused widget before it runs a shortcut; if the widget
    // accepts it, the key goes to the widget as ordinary input and the menu command does not run.
    QKeyEvent override_event(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
    // A new event starts out accepted, so it is set to ignored first; only the field itself could
    // then change that.
    override_event.ignore();
    QApplication::sendEvent(form_->ui().mark_edit, &override_event);
    EXPECT_FALSE(override_event.isAccepted());  // the field does not claim it

    draw_pattern(picture());
    mark(Rect{30, 12, 90, 42});
    form_->ui().Cut1->trigger();
    EXPECT_TRUE(all_white(picture().Image(), Rect{30, 12, 90, 42}));
    EXPECT_FALSE(all_white(picture().Image(), Rect{90, 0, 393, 192}));
    // With the tool off nothing is marked, and the same command clears the whole picture, the view
    // as well as leer().
    form_->markierenbuttonClick();
    form_->ui().Cut1->trigger();
    EXPECT_EQ(picture().Image().count(Colour::Black), 0);
    EXPECT_EQ(picture().leer().count(Colour::Black), 0);
}

// The key field holds the focus while the tool is on (and after it), so it must leave every
// menu shortcut to the window: a line edit would take Ctrl+Ins, Shift+Ins and the like as its
// own copy and paste.
TEST_F(MarkingWindowTest, KeyFieldClaimsNoShortcutOfTheMenu) {
    tool();
    for (QAction* item :
         {form_->ui().Cut1, form_->ui().Copy1, form_->ui().Paste1, form_->ui().Rueckgaengigplus,
          form_->ui().Rueckgaengigminus, form_->ui().Open1, form_->ui().Save1}) {
        // An action added to this list needs a shortcut, since its first key combination is what
        // gets sent.
        const QKeyCombination combination = item->shortcut()[0];
        QKeyEvent override_event(QEvent::ShortcutOverride, combination.key(),
                                 combination.keyboardModifiers());
        override_event.ignore();
        QApplication::sendEvent(form_->ui().mark_edit, &override_event);
        EXPECT_FALSE(override_event.isAccepted()) << item->objectName().toStdString();
    }
}

TEST_F(MarkingWindowTest, CopyGivesTheMarkingsSizeOrTheWholeView) {
    draw_pattern(picture());
    tool();
    mark(Rect{30, 12, 60, 27});
    form_->ui().kopierenbutton->click();
    QImage copied = clipboard_image();
    // The copy has the size of the marking in view pixels, 30 x 15, and not that of the 10 x 5
    // picture pixels below it.
    EXPECT_EQ(copied.size(), QSize(30, 15));
    EXPECT_EQ(to_mono(copied), area(picture().Image(), Rect{30, 12, 60, 27}));
    form_->markierenbuttonClick();
    form_->ui().Copy1->trigger();
    copied = clipboard_image();
    EXPECT_EQ(copied.size(), QSize(393, 192));
    EXPECT_EQ(to_mono(copied), picture().Image());
}

TEST_F(MarkingWindowTest, PasteOfAnotherProgramsImageStretchesIntoTheMarking) {
    // A colour picture from elsewhere: left half dark blue, right half yellow.
    QImage foreign(20, 10, QImage::Format_ARGB32);
    foreign.fill(QColor(255, 255, 0));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) foreign.setPixelColor(x, y, QColor(0, 0, 128));
    }
    QGuiApplication::clipboard()->setImage(foreign);
    tool();
    mark(Rect{30, 12, 90, 42});
    form_->ui().Einfuegenbutton->click();
    // The 20 x 10 image is stretched threefold into the 60 x 30 marking, so its colour border at x
    // = 10 lands at 30 + 30 = 60. Dark blue becomes black and yellow white.
    EXPECT_EQ(area(picture().Image(), Rect{30, 12, 60, 42}).count(Colour::White), 0);
    EXPECT_TRUE(all_white(picture().Image(), Rect{60, 12, 90, 42}));
    // The picture was empty before, so exactly 30 x 30 black pixels also shows that nothing was
    // drawn outside the marking.
    EXPECT_EQ(picture().Image().count(Colour::Black), 30 * 30);
    EXPECT_EQ(markrect(), (Rect{30, 12, 90, 42}));
    EXPECT_FALSE(form_->ui().verschiebenbutton->isChecked());
}

TEST_F(MarkingWindowTest, PasteWithoutMarkingPlacesMarksAndMovesThenWholeArea) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    MonoBitmap piece(40, 20, Colour::Black);
    // One white corner in the black piece makes a shifted or mirrored paste show up.
    piece.set_pixel(0, 0, Colour::White);
    QGuiApplication::clipboard()->setImage(to_qimage(piece));

    form_->ui().Paste1->trigger();  // the tool is off
    EXPECT_TRUE(tool_on());
    EXPECT_TRUE(form_->ui().markierenbutton->isChecked());
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
    EXPECT_EQ(form_->ui().verschiebenbutton->palette().color(QPalette::ButtonText),
              QColor(Qt::red));
    EXPECT_FALSE(form_->ui().bmp_import_client_button->isHidden());
    EXPECT_EQ(markrect(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(mark().nudge_step(), 1);
    EXPECT_EQ(area(picture().Image(), Rect{0, 0, 40, 20}), piece);

    // Dragging moves the pasted picture; its old place shows the picture before the paste.
    drag({10, 10}, {40, 30});
    EXPECT_EQ(markrect(), (Rect{30, 20, 70, 40}));
    EXPECT_EQ(area(picture().Image(), Rect{30, 20, 70, 40}), piece);
    EXPECT_EQ(area(picture().Image(), Rect{0, 0, 30, 20}), area(before, Rect{0, 0, 30, 20}));

    form_->ui().bmp_import_client_button->click();
    EXPECT_EQ(markrect(), kWholeView);
    EXPECT_TRUE(form_->ui().bmp_import_client_button->isHidden());
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
    MonoBitmap stretched(393, 192);
    // The expectation is stretched from the original piece, so the paste and the move before it
    // must leave no trace in the result.
    Canvas(stretched).stretch_draw(kWholeView, piece);
    EXPECT_EQ(picture().Image(), stretched);
    // One step back undoes the paste, the move and the stretching together.
    form_->ui().Rueckgaengigplus->trigger();
    EXPECT_EQ(picture().Image(), before);
}

TEST_F(MarkingWindowTest, MoveThirtyPixelsAndThreeStepsBack) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    const Rect place{30, 12, 90, 42};
    tool();
    mark(place);
    form_->ui().verschiebenbutton->click();
    ASSERT_TRUE(form_->ui().verschiebenbutton->isChecked());
    EXPECT_EQ(form_->ui().verschiebenbutton->palette().color(QPalette::ButtonText),
              QColor(Qt::red));
    EXPECT_EQ(picture().Image(), before);
    drag({40, 20}, {70, 20});
    EXPECT_EQ(markrect(), (Rect{60, 12, 120, 42}));
    EXPECT_EQ(area(picture().Image(), Rect{60, 12, 120, 42}), area(before, place));
    // Only the left half of the old place is checked; from x = 60 on the moved block covers it.
    // Unlike a pasted picture, a cut-out leaves white behind.
    EXPECT_TRUE(all_white(picture().Image(), Rect{30, 12, 60, 42}));

    // The picture with the marked place blanked, as it stands while the block is lifted out. The
    // first two steps back both give this state, and only the third brings the block back.
    MonoBitmap hole = before;
    Canvas(hole).fill_rect(place, Colour::White);
    form_->ui().Rueckgaengigplus->trigger();
    EXPECT_EQ(picture().Image(), hole);
    form_->ui().Rueckgaengigplus->trigger();
    EXPECT_EQ(picture().Image(), hole);
    form_->ui().Rueckgaengigplus->trigger();
    EXPECT_EQ(picture().Image(), before);
}

TEST_F(MarkingWindowTest, DuringAMoveCtrlAlonePastesInPlaceAndAltAloneDoesNothing) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    tool();
    mark(Rect{30, 12, 90, 42});
    form_->ui().verschiebenbutton->click();
    // Kept to show that pasting in place with Ctrl takes no further undo snapshot.
    const int cursor = form_->undo().undo_cursor();

    key_down(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(form_->session().clipboard().move_done());
    key_down(Qt::Key_Control, Qt::ControlModifier);
    // The picture looks untouched because the block lands where it was cut, so move_done() is the
    // only sign that the paste took place.
    EXPECT_TRUE(form_->session().clipboard().move_done());
    EXPECT_EQ(picture().Image(), before);
    EXPECT_EQ(form_->undo().undo_cursor(), cursor);
    key_up(Qt::Key_Control);

    // Arrow keys move the cut-out.
    key_down(Qt::Key_Right);
    EXPECT_EQ(area(picture().Image(), Rect{33, 12, 93, 42}), area(before, Rect{30, 12, 90, 42}));
    // Pressing the button after a move only ends it.
    form_->ui().verschiebenbutton->click();
    EXPECT_FALSE(form_->ui().verschiebenbutton->isChecked());
    // Ending the move also resets this flag, so the next one starts afresh.
    EXPECT_FALSE(form_->session().clipboard().move_done());
    EXPECT_EQ(form_->ui().verschiebenbutton->palette().color(QPalette::ButtonText),
              QColor(Qt::black));
}

TEST_F(MarkingWindowTest, AnImportAbandonedByAToolSwitchReachesNoLaterMarking) {
    QGuiApplication::clipboard()->clear();
    form_->receive_imported_picture(MonoBitmap(5, 5, Colour::Black));
    EXPECT_FALSE(form_->ui().bmp_import_client_button->isHidden());
    // Choosing a drawing tool drops the waiting import. If it survived, the marking made below
    // would fill with black.
    form_->zeichnenButtonClick(form_->ui().LineButton);
    EXPECT_TRUE(form_->ui().bmp_import_client_button->isHidden());
    tool();
    mark(Rect{30, 12, 90, 42});
    EXPECT_EQ(picture().Image().count(Colour::Black), 0);
    EXPECT_FALSE(form_->ui().verschiebenbutton->isChecked());
}

TEST_F(MarkingWindowTest, TheKeysMoveAFirstBandAtOnce) {
    // Qt gives the keyboard focus only within an active window, so this test has to show its
    // window.
    form_->show();
    QApplication::setActiveWindow(form_.get());
    tool();
    form_->ui().ScrollBox1->setFocus();  // where a click on the layer leaves the focus
    mark(Rect{30, 12, 90, 42});
    if (QApplication::focusWidget() != nullptr) {  // the offscreen platform may give none
        EXPECT_EQ(QApplication::focusWidget(), form_->ui().mark_edit);
    }
    // Goes directly to mark_edit, so this part holds even where the platform gives no focus.
    key_down(Qt::Key_Right);
    EXPECT_EQ(markrect(), (Rect{33, 12, 93, 42}));
}

TEST_F(MarkingWindowTest, PasteWithAnEmptyClipboardWarnsAndTakesASnapshot) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    const int cursor = form_->undo().undo_cursor();
    form_->Paste1Click();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(warnings_[0].startsWith(QStringLiteral("Die Zwischenablage ist leer")));
    // The cursor runs from 1 to 5 and wraps round: 3 is followed by 4, and 5 by 5 % 5 + 1 = 1. The
    // snapshot is taken although nothing gets pasted.
    EXPECT_EQ(form_->undo().undo_cursor(), cursor % 5 + 1);
    EXPECT_EQ(picture().Image(), before);
    EXPECT_FALSE(tool_on());
}

TEST_F(MarkingWindowTest, ImportedPictureGoesIntoTheNextMarking) {
    // Shows that an import travels apart from the clipboard: this text must still be there at the
    // end.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    form_->receive_imported_picture(MonoBitmap(5, 5, Colour::Black));
    EXPECT_TRUE(tool_on());
    EXPECT_TRUE(form_->ui().markierenbutton->isChecked());
    EXPECT_EQ(mark().nudge_step(), 1);
    EXPECT_TRUE(form_->session().import_pending());
    mark(Rect{30, 12, 90, 42});
    EXPECT_FALSE(form_->session().import_pending());
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
    EXPECT_EQ(area(picture().Image(), Rect{30, 12, 90, 42}).count(Colour::White), 0);
    // The 5 x 5 import is stretched to fill the marking, 60 x 30 = 1800 black pixels. The same
    // count after the drag shows that the old place is white again.
    EXPECT_EQ(picture().Image().count(Colour::Black), 60 * 30);
    // The next drag moves it.
    drag({40, 20}, {40, 80});
    EXPECT_EQ(markrect(), (Rect{30, 72, 90, 102}));
    EXPECT_EQ(area(picture().Image(), Rect{30, 72, 90, 102}).count(Colour::White), 0);
    EXPECT_EQ(picture().Image().count(Colour::Black), 60 * 30);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

TEST_F(MarkingWindowTest, TurnLeavesTheBlockMarkedWithMovingOn) {
    draw_pattern(picture());
    form_->ui().Drehenum_R->trigger();
    EXPECT_TRUE(tool_on());
    EXPECT_TRUE(form_->ui().markierenbutton->isChecked());
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
    // The whole 393 x 192 view turned is 192 wide and 393 high; the marking ends one short of
    // each, and reaches well below the view's bottom edge at 192.
    EXPECT_EQ(markrect(), (Rect{0, 0, 191, 392}));
    EXPECT_EQ(mark().mark_mode(), MarkMode::marked);
    // The marking is shown once: outline and handles, nothing left of an older outline.
    MarkEngine reference;
    reference.start_marking(3);
    reference.replace_marking(Rect{0, 0, 191, 392});
    reference.clear_overlay();
    reference.draw_marking();
    // Called for its painting alone; the bitmap is dropped.
    shown(*form_);
    EXPECT_EQ(form_->session().marking().overlay(), reference.overlay());
}

}  // namespace
}  // namespace monopx
