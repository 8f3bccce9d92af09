// The Grafik and undo menu items of the main window: each item reaches its transform with the
// right direction and the marked area, the turned block lands on the system clipboard and,
// marked with moving on, in the marking tool, and the progress bar and hourglass are gone
// afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdint>
#include <vector>

#include "app/form1.h"
#include "picture/transforms.h"
#include "platform/qt/qt_image.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

// Triggers the commands on a started window and compares the resulting bitmap with a reference
// worked out in the test. SetUp draws a fixed pseudo-random pattern straight into the session's
// picture and keeps a copy in start_. Tests redraw the same pattern between cases, so start_ stays
// a valid reference for each of them. Mouse input goes directly to the form's handlers, in the
// order press, move, release. The window, its marking and its tool buttons carry over from one
// loop pass to the next, which is why passes begin by selecting a tool or switching marking off.
class Form1TransformsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = testing_support::start_window(folder_, setting_);
        ASSERT_NE(form_, nullptr);
        draw_pattern(SessionTestAccess::picture(WindowTestAccess::session(*form_)));
        start_ = form_->picture().leer();
    }

    // The seed is fixed, so repeated calls give the same picture and start_ can be compared after
    // a redraw. It writes to leer directly instead of drawing with a tool.
    static void draw_pattern(Picture& picture) {
        std::uint32_t state = 77;
        for (int py = 0; py < Picture::kHeight; ++py) {
            for (int px = 0; px < Picture::kWidth; ++px) {
                // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence identical on
                // each run. The colour comes from the top byte: the first state is 77 * 1664525 +
                // 1013904223 = 1142072648, its top byte is 68, 68 % 3 is 2, so pixel (0, 0) is
                // white.
                state = state * 1664525u + 1013904223u;
                picture.leer().set_pixel(px, py,
                                         (state >> 24) % 3 == 0 ? Colour::Black : Colour::White);
            }
        }
        // The pattern was set in leer alone; without this step the enlarged view would still show
        // the previous picture, and the turn test copies its source from that view.
        picture.view_from_leer();
    }

    const MonoBitmap& leer() { return form_->picture().leer(); }
    bool tool_on() { return !form_->ui().Panel1->isHidden(); }

    // The marking tool switched on by its button and `r` marked by a drag on PaintBox1.
    void mark(Rect r) {
        // setChecked emits no clicked signal, so the handler is called by hand afterwards, as a
        // real click would do.
        form_->ui().markierenbutton->setChecked(true);
        form_->markierenbuttonClick();
        const ShiftState held{.left = true};
        form_->PaintBox1MouseDown(MouseButton::Left, held, Point{r.left, r.top});
        form_->PaintBox1MouseMove(held, Point{r.right, r.bottom});
        form_->PaintBox1MouseUp(MouseButton::Left, held, Point{r.right, r.bottom});
        // A failed ASSERT leaves just this helper, not the test that called it; the test then runs
        // on with the wrong marking.
        ASSERT_EQ(form_->marked_area(), r);
    }

    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
    MonoBitmap start_;
};

TEST_F(Form1TransformsTest, MenuItemsPickTheirDirection) {
    // to_x and to_y tell where the pixel at (px, py) must end up. Lambdas without captures convert
    // to these plain function pointers.
    struct Case {
        QAction* Form1Ui::*item;
        int (*to_x)(int px, int py);
        int (*to_y)(int px, int py);
    };
    const Case cases[] = {
        {&Form1Ui::Horizontalspiegel, [](int px, int) { return 130 - px; },
         [](int, int py) { return py; }},
        {&Form1Ui::Vertikalspiegeln, [](int px, int) { return px; },
         [](int, int py) { return 63 - py; }},
        {&Form1Ui::Invertieren1, [](int px, int) { return px; }, [](int, int py) { return py; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((form_->ui().*c.item)->objectName().toStdString());
        // Each item has to start from the pattern, otherwise the second one would work on the
        // mirrored result of the first and start_ would no longer be its source.
        draw_pattern(SessionTestAccess::picture(WindowTestAccess::session(*form_)));
        (form_->ui().*c.item)->trigger();
        // Inverting moves no pixel, so its coordinate functions are the identity and the colour
        // swap is what has to be checked.
        const bool inverted = c.item == &Form1Ui::Invertieren1;
        for (int py = 0; py < Picture::kHeight; ++py) {
            for (int px = 0; px < Picture::kWidth; ++px) {
                Colour expected = start_.pixel(px, py);
                if (inverted) {
                    expected = expected == Colour::Black ? Colour::White : Colour::Black;
                }
                // Reads the target position and compares it with the source: for the horizontal
                // mirror, px = 0 must arrive at 130 and px = 130 at 0.
                ASSERT_EQ(leer().pixel(c.to_x(px, py), c.to_y(px, py)), expected);
            }
        }
    }
    // Qt returns nullptr here once its stack of override cursors is empty, so a wait cursor left
    // on it by one of the three items would show up.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Form1TransformsTest, TurnPutsTheWholeBlockOnTheClipboard) {
    for (QAction* Form1Ui::*item : {&Form1Ui::Drehenum_R, &Form1Ui::Drehenum_l}) {
        const bool clockwise = item == &Form1Ui::Drehenum_R;
        SCOPED_TRACE(clockwise ? "right" : "left");
        // A turn leaves its block marked; the next one turns the whole picture again.
        if (!form_->ui().Panel1->isHidden()) {
            // With the tool already on, the same handler switches it off and so drops the marking.
            form_->markierenbuttonClick();
        }
        draw_pattern(SessionTestAccess::picture(WindowTestAccess::session(*form_)));
        // The source is copied out of the view before the trigger, since the turn changes that
        // view. The block is 392 x 191, one less each way than the 393 x 192 that 131 x 64 picture
        // pixels fill at three view pixels apiece.
        MonoBitmap von_image(392, 191);
        Canvas(von_image).copy_rect(von_image.bounds(), form_->picture().Image(),
                                    von_image.bounds());
        MonoBitmap expected;
        // The expected block comes from turn_block itself, so this test checks the direction, the
        // source area and the way to the clipboard; the rotation as such is checked by the corner
        // pixel below.
        turn_block(von_image, expected,
                   clockwise ? TurnDirection::Clockwise : TurnDirection::Anticlockwise);

        (form_->ui().*item)->trigger();

        const QImage pasted = QGuiApplication::clipboard()->image();
        ASSERT_FALSE(pasted.isNull());
        EXPECT_EQ(to_mono(pasted), expected);
        // isVisibleTo asks whether the bar would show if the form did, so the check also means
        // something while the window is not on screen.
        EXPECT_FALSE(form_->ui().Prozentanzeige->isVisibleTo(form_.get()));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Clockwise the top-left corner goes to the top-right: picture pixel (0, 0) shows
        // the old (0, 63).
        const Point from = clockwise ? Point{0, 63} : Point{130, 0};
        EXPECT_EQ(leer().pixel(0, 0), start_.pixel(from.x, from.y));
    }
}

TEST_F(Form1TransformsTest, TurnLeavesTheBlockMarkedWithMovingOn) {
    struct Case {
        QAction* Form1Ui::*item;
        bool tool_on_before;
    };
    const Case cases[] = {
        {&Form1Ui::Drehenum_R, false},
        {&Form1Ui::Drehenum_l, false},
        {&Form1Ui::Drehenum_R, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool_on_before ? "tool on" : "tool off");
        // Going back to a drawing tool ends the marking that the previous pass left, so each case
        // starts with nothing marked.
        form_->zeichnenButtonClick(form_->ui().LineButton);
        if (c.tool_on_before) {
            form_->ui().markierenbutton->setChecked(true);
            form_->markierenbuttonClick();
        }
        // Confirms the starting state; without it a tool still on from the previous pass could
        // make the checks after the trigger pass by themselves.
        ASSERT_EQ(tool_on(), c.tool_on_before);
        ASSERT_EQ(form_->marked_area(), std::nullopt);
        draw_pattern(SessionTestAccess::picture(WindowTestAccess::session(*form_)));

        (form_->ui().*c.item)->trigger();

        // The whole-picture turn's work area is 392 x 191, so its block is 191 x 392.
        EXPECT_TRUE(tool_on());
        EXPECT_TRUE(form_->ui().PaintBox1->isEnabled());
        EXPECT_TRUE(form_->ui().markierenbutton->isChecked());
        EXPECT_FALSE(form_->ui().LineButton->isChecked());
        EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
        EXPECT_EQ(form_->ui().verschiebenbutton->palette().color(QPalette::ButtonText),
                  QColor(Qt::red));
        // The marking is as tall as the turned block, 392, although the view ends at 192: it is
        // not clipped to the visible part.
        EXPECT_EQ(form_->marked_area(), (Rect{0, 0, 191, 392}));
    }
    // A second turn works on the marked block, also where it reaches below the view.
    form_->ui().Drehenum_R->trigger();
    // The last case left {0, 0, 191, 392} marked, so turning it again swaps the sides back to 392
    // x 191. A marking clipped to the view would give other numbers.
    EXPECT_EQ(form_->marked_area(), (Rect{0, 0, 392, 191}));
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
}

TEST_F(Form1TransformsTest, MarkedAreaIsTheWorkAreaOfEveryItem) {
    // A square keeps its bounds when turned, so the marking can be expected unchanged after each
    // item. Edges are multiples of 3 and fall on picture pixel borders: 30 / 3 = 10 and 90 / 3 =
    // 30 across, 12 / 3 = 4 and 72 / 3 = 24 down.
    const Rect square{30, 12, 90, 72};  // 20 x 20 picture pixels from (10, 4)
    struct Case {
        std::vector<QAction * Form1Ui::*> items;
        // True where the items cancel out, as four quarter turns one way or two mirrors do; then
        // the inside of the square must match start_ as well.
        bool gives_back;
    };
    const Case cases[] = {
        {{&Form1Ui::Drehenum_R, &Form1Ui::Drehenum_R, &Form1Ui::Drehenum_R, &Form1Ui::Drehenum_R},
         true},
        {{&Form1Ui::Drehenum_l, &Form1Ui::Drehenum_l, &Form1Ui::Drehenum_l, &Form1Ui::Drehenum_l},
         true},
        {{&Form1Ui::Drehenum_R, &Form1Ui::Drehenum_l}, true},
        {{&Form1Ui::Horizontalspiegel, &Form1Ui::Horizontalspiegel}, true},
        {{&Form1Ui::Invertieren1, &Form1Ui::Invertieren1}, true},
        {{&Form1Ui::Drehenum_R}, false},
        {{&Form1Ui::Vertikalspiegeln}, false},
        {{&Form1Ui::Invertieren1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (form_->ui().*c.items.front())->objectName().toStdString() << " x"
                     << c.items.size());
        form_->zeichnenButtonClick(form_->ui().LineButton);
        draw_pattern(SessionTestAccess::picture(WindowTestAccess::session(*form_)));
        mark(square);
        for (QAction* Form1Ui::*item : c.items) {
            (form_->ui().*item)->trigger();
            // Checked after each step because the next item takes its work area from this marking.
            ASSERT_EQ(form_->marked_area(), square);
        }
        for (int py = 0; py < Picture::kHeight; ++py) {
            for (int px = 0; px < Picture::kWidth; ++px) {
                // Right and bottom are exclusive, matching the marked 20 x 20 pixels. Outside them
                // no case may change a pixel.
                const bool inside = px >= 10 && px < 30 && py >= 4 && py < 24;
                if (!inside || c.gives_back) {
                    ASSERT_EQ(leer().pixel(px, py), start_.pixel(px, py)) << px << ", " << py;
                }
            }
        }
        if (!c.gives_back) {
            // Without this, an item that did nothing would pass the single-item cases, as the loop
            // above skips the inside for them.
            EXPECT_NE(leer(), start_);
        }
    }
}

// A menu command whose shortcut is pressed while a shape is being dragged ends the drag: its
// preview is gone from the view and from leer, and the release draws nothing.
TEST_F(Form1TransformsTest, CommandDuringADragLeavesNoPreviewBehind) {
    const ShiftState held{.left = true};
    for (QAction* Form1Ui::*item :
         {&Form1Ui::Invertieren1, &Form1Ui::Horizontalspiegel, &Form1Ui::Drehenum_R,
          &Form1Ui::Rueckgaengigplus, &Form1Ui::Cut1}) {
        SCOPED_TRACE((form_->ui().*item)->objectName().toStdString());
        MonoBitmap expected = start_;
        if (item != &Form1Ui::Rueckgaengigplus) {  // the step back shows the press's snapshot
            // A trial run without a drag supplies the reference, so the interrupted drag must end
            // in the very picture the command gives alone.
            form_->zeichnenButtonClick(form_->ui().EllipseButton);
            draw_pattern(SessionTestAccess::picture(WindowTestAccess::session(*form_)));
            (form_->ui().*item)->trigger();
            expected = leer();
        }
        // Selected again because the trial run may have changed the tool: a turn, for one, leaves
        // the marking tool on.
        form_->zeichnenButtonClick(form_->ui().EllipseButton);
        draw_pattern(SessionTestAccess::picture(WindowTestAccess::session(*form_)));
        form_->FormMouseDown(MouseButton::Left, held, Point{30, 30});
        form_->FormMouseMove(held, Point{200, 150});
        (form_->ui().*item)->trigger();
        // The button is still held after the command, so further moves and the release arrive;
        // they must neither revive the preview nor draw the ellipse.
        form_->FormMouseMove(held, Point{250, 120});
        form_->FormMouseUp(MouseButton::Left, held, Point{250, 120});
        EXPECT_EQ(leer(), expected);
        const Picture& p = form_->picture();
        for (int y = 0; y < Picture::kViewHeight; ++y) {
            for (int x = 0; x < Picture::kViewWidth; ++x) {
                // View and leer must agree too, or a preview remnant could survive on screen
                // alone. View pixel (200, 150) belongs to picture pixel (66, 50).
                ASSERT_EQ(p.Image().pixel(x, y), p.leer().pixel(x / 3, y / 3)) << x << ", " << y;
            }
        }
    }
}

TEST_F(Form1TransformsTest, UndoItemsStepBackAndForward) {
    form_->ui().Horizontalspiegel->trigger();
    // The mirror must have changed something, or the step back would prove nothing.
    ASSERT_NE(leer(), start_);
    form_->ui().Rueckgaengigplus->trigger();
    EXPECT_EQ(leer(), start_);
    form_->ui().Rueckgaengigminus->trigger();
    // The slot after the mirror's snapshot holds the white start picture.
    EXPECT_EQ(leer().count(Colour::Black), 0);
    // The moving of a cut-out steps back through the same routine.
    form_->RueckaengigClick(form_->ui().PaintBox1);
    // One step back from the white picture returns to the mirror's snapshot, this time with
    // PaintBox1 as the sender in place of a menu item.
    EXPECT_EQ(leer(), start_);
}

}  // namespace
}  // namespace monopx
