// What reaches the screen of the main window's canvas: the canvas and the marking layer paint
// only the rectangles that changed, so after any mix of strokes, markings, moves and undo
// steps the window's own backing store (what the window system would show) must still hold
// exactly the view, with the marking's overlay inverted on it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <random>
#include <string>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "platform/qt/qt_image.h"
#include "support/patience.h"
#include "support/recording_dialogs.h"
#include "support/window_start.h"

namespace monopx {
namespace {

class CanvasScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Messages (an empty gallery, nothing marked) are recorded, not shown modally.
        form_ = testing_support::start_window(folder_, setting_);
        ASSERT_NE(form_, nullptr);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get(), testing_support::kPatience));
    }

    // The canvas's part of the window as flushed to the screen.
    MonoBitmap on_screen() {
        const QPoint at = form_->ui().PaintBox1->mapTo(form_.get(), QPoint(0, 0));
        const QPixmap shot = form_->windowHandle()->screen()->grabWindow(
            form_->winId(), at.x(), at.y(), Picture::kViewWidth, Picture::kViewHeight);
        return to_mono(shot.toImage());
    }

    // The view with every pixel under a black overlay pixel inverted.
    MonoBitmap expected() {
        MonoBitmap out = form_->picture().Image();
        const MonoBitmap& overlay = form_->session().marking().overlay();
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                if (overlay.pixel(x, y) == Colour::Black) {
                    out.set_pixel(x, y,
                                  out.pixel(x, y) == Colour::Black ? Colour::White : Colour::Black);
                }
            }
        }
        return out;
    }

    void mouse(QWidget* target, QEvent::Type type, Point at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void key(Qt::Key k) {
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(form_->ui().mark_edit, &down);
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(form_->ui().mark_edit, &up);
    }

    Point any_point() {
        // Mostly on the canvas, now and then beyond its edges (the mouse stays grabbed).
        std::uniform_int_distribution<int> x(-12, Picture::kViewWidth + 12);
        std::uniform_int_distribution<int> y(-12, Picture::kViewHeight + 12);
        return Point{x(random_), y(random_)};
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    bool marking_on() { return !form_->ui().Panel1->isHidden(); }

    // Press, a few moves and a release on `target`, checking the screen after every event.
    void drag(QWidget* target, const std::string& what) { drag_from(target, any_point(), what); }
    void drag_from(QWidget* target, Point at, const std::string& what) {
        mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        check(what + " press");
        for (int moves = 1 + below(4); moves > 0; --moves) {
            at = below(3) == 0 ? any_point() : Point{at.x + below(13) - 6, at.y + below(13) - 6};
            mouse(target, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            check(what + " move");
        }
        mouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        check(what + " release");
    }

    void stroke() {
        QToolButton* const tools[] = {form_->ui().Stiftbutton,     form_->ui().LineButton,
                                      form_->ui().RectangleButton, form_->ui().RoundRectButton,
                                      form_->ui().EllipseButton,   form_->ui().KreisButton};
        QToolButton* tool = tools[below(6)];
        tool->click();
        form_->ui().Stiftbreite->setCurrentIndex(below(5));
        (below(2) == 0 ? form_->ui().SolidBrush : form_->ui().ClearBrush)->click();
        check("choosing " + tool->objectName().toStdString());
        drag(form_->ui().Image, "stroke with " + tool->objectName().toStdString());
    }

    void marking_step() {
        if (!marking_on()) {
            form_->ui().markierenbutton->click();
            check("marking tool on");
        }
        switch (below(5)) {
            case 0:
                drag(form_->ui().PaintBox1, "marking drag");
                break;
            case 1: {
                // A rubber band of a good size, then the marking dragged from its inside.
                const Point from{below(300), below(140)};
                mouse(form_->ui().PaintBox1, QEvent::MouseButtonPress, from, Qt::LeftButton,
                      Qt::LeftButton);
                const Point to{from.x + 20 + below(70), from.y + 15 + below(40)};
                mouse(form_->ui().PaintBox1, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
                check("rubber band");
                mouse(form_->ui().PaintBox1, QEvent::MouseButtonRelease, to, Qt::LeftButton,
                      Qt::NoButton);
                check("marked");
                drag_from(form_->ui().PaintBox1, Point{from.x + 10, from.y + 8}, "marking moved");
                break;
            }
            case 2: {
                form_->ui().verschiebenbutton->click();
                check("move button");
                const Rect r = form_->session().marking().markrect();
                const Point inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                drag_from(form_->ui().PaintBox1, inside, "cut-out moved");
                break;
            }
            case 3: {
                const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
                key(keys[below(4)]);
                check("arrow key");
                break;
            }
            default:
                form_->ui().markierenbutton->click();
                check("marking tool off");
                break;
        }
    }

    // The screen shows the view (as it stands after what is pending has run) once every
    // pending repaint has reached it; a screen that stays wrong fails after the wait.
    void check(const std::string& what) {
        QApplication::processEvents();
        if (!QTest::qWaitFor([&] { return on_screen() == expected(); },
                             testing_support::kPatience)) {
            ASSERT_EQ(on_screen(), expected()) << "after step " << step_ << ": " << what;
        }
    }

    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
    std::mt19937 random_{20261224};
    int step_ = 0;
};

TEST_F(CanvasScreenTest, ScreenStaysTheViewThroughRandomStrokesMarkingsMovesAndUndo) {
    check("start");
    for (step_ = 0; step_ < 60; ++step_) {
        const int kind = below(7);
        if (kind < 3) {
            if (marking_on()) {
                form_->ui().markierenbutton->click();
                check("marking tool off for a stroke");
            }
            stroke();
        } else if (kind < 6) {
            marking_step();
        } else {
            form_->ui().Rueckgaengigplus->trigger();
            check("undo");
        }
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(CanvasScreenTest, TheCanvasShowsTheViewAsSoonAsTheLayerNoLongerCoversIt) {
    // Under the layer the canvas compares nothing; uncovered, it catches up with every stroke
    // drawn meanwhile and then follows each event itself.
    for (step_ = 0; step_ < 6; ++step_) {
        stroke();
        if (HasFatalFailure()) {
            return;
        }
    }
    form_->ui().PaintBox1->hide();
    check("layer hidden");
    for (; step_ < 20; ++step_) {
        stroke();
        if (HasFatalFailure()) {
            return;
        }
    }
    form_->ui().PaintBox1->show();
    check("layer shown again");
}

TEST_F(CanvasScreenTest, ALongSlantedRubberBandReachesTheScreenStepByStep) {
    // Each step removes one long slanted line and draws the next: the changed pixels run
    // through many bands of rows, each repainted as a rectangle of its own.
    for (QToolButton* tool : {form_->ui().LineButton, form_->ui().EllipseButton}) {
        tool->click();
        const std::string what = tool->objectName().toStdString();
        Point at{5, 4};
        mouse(form_->ui().Image, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        check(what + " press");
        for (step_ = 0; at.x < Picture::kViewWidth - 4; ++step_) {
            at = Point{at.x + 3, 4 + (at.x + 3) * 180 / Picture::kViewWidth};
            mouse(form_->ui().Image, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            check(what + " move");
            if (HasFatalFailure()) {
                return;
            }
        }
        mouse(form_->ui().Image, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        check(what + " release");
    }
}

TEST_F(CanvasScreenTest, EachMoveOfAStrokeIsOnTheScreenWhenItsHandlerReturns) {
    // A move's changed pixels are flushed from the handler itself: the screen is right with
    // no event processed after it, over the marking layer and, with the layer hidden, from
    // the canvas itself.
    check("start");
    for (bool layer_shown : {true, false}) {
        form_->ui().PaintBox1->setVisible(layer_shown);
        for (QToolButton* tool : {form_->ui().Stiftbutton, form_->ui().LineButton,
                                  form_->ui().EllipseButton, form_->ui().RectangleButton}) {
            tool->click();
            const std::string what = tool->objectName().toStdString() +
                                     (layer_shown ? " over the layer" : " on the canvas");
            check(what + " chosen");
            Point at{8 + below(40), 6 + below(40)};
            mouse(form_->ui().Image, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            check(what + " press");
            for (int step = 0; step < 25; ++step) {
                at = Point{at.x + 1 + below(9), at.y + below(9) - 3};
                mouse(form_->ui().Image, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
                ASSERT_EQ(on_screen(), expected()) << what << " move " << step;
            }
            mouse(form_->ui().Image, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            check(what + " release");
        }
    }
}

TEST_F(CanvasScreenTest, AStrokeEndedByACommandLeavesNoPreviewOnTheScreen) {
    // A command given with the mouse button still down ends the stroke: a shape's preview goes
    // from the view, and at once from the screen too; a pen's pixels stay on both.
    struct Case {
        QToolButton* tool;
        QAction* command;  // its file dialog is cancelled
    };
    const Case cases[] = {{form_->ui().LineButton, form_->ui().ImportierenVorschau1},
                          {form_->ui().EllipseButton, form_->ui().ImportierenBMP1},
                          {form_->ui().Stiftbutton, form_->ui().ImportierenVorschau1}};
    for (const Case& c : cases) {
        const std::string what =
            c.tool->objectName().toStdString() + " then " + c.command->objectName().toStdString();
        c.tool->click();
        mouse(form_->ui().Image, QEvent::MouseButtonPress, Point{30, 30}, Qt::LeftButton,
              Qt::LeftButton);
        mouse(form_->ui().Image, QEvent::MouseMove, Point{200, 120}, Qt::NoButton, Qt::LeftButton);
        check(what + ": preview");
        c.command->trigger();
        EXPECT_FALSE(form_->session().stroke_active()) << what;
        check(what + ": ended");
        mouse(form_->ui().Image, QEvent::MouseButtonRelease, Point{200, 120}, Qt::LeftButton,
              Qt::NoButton);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace monopx
