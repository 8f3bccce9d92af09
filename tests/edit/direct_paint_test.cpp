// Painting a widget's changed pixels straight into its window's backing store: where nothing
// covers or clips the widget the pixels are flushed at once, and only they; anywhere else
// nothing is painted and the caller is told to leave it to update().

#include "edit/qt/direct_paint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 20;

// A widget that shows a raster one to one, as the canvas does.
class ShowingWidget : public QWidget {
  public:
    ShowingWidget(const MonoBitmap* view, QWidget* parent) : QWidget(parent), view_(view) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kWidth, kHeight);
    }
    ScreenImage screen{kWidth, kHeight};

  protected:
    void paintEvent(QPaintEvent* event) override {
        screen.sync(*view_);
        QPainter painter(this);
        screen.paint_exposed(painter, event->region());
    }

  private:
    const MonoBitmap* view_;
};

// A window with a panel in it and the showing widget on the panel at (20, 15).
struct Scene {
    Scene() {
        window.resize(120, 80);
        panel->setGeometry(10, 10, 100, 60);
        widget->move(20, 15);
    }

    // Shows the window and waits until its first paint has reached the screen.
    bool show() {
        window.show();
        for (int i = 0; i < 200 && !(window.windowHandle()->isExposed() && shown() == view); ++i) {
            QApplication::processEvents();
        }
        return shown() == view;
    }

    // The widget's part of the window as flushed to the screen.
    MonoBitmap shown() {
        const QPoint at = widget->mapTo(&window, QPoint(0, 0));
        return to_mono(
            window.screen()->grabWindow(window.winId(), at.x(), at.y(), kWidth, kHeight).toImage());
    }

    // Blackens a block of the view and syncs the widget's screen copy, without a repaint.
    QRegion blacken(const QRect& block) {
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) {
                view.set_pixel(x, y, Colour::Black);
            }
        }
        return widget->screen.sync(view);
    }

    // A shown widget at `geometry` (its parent's pixels), stacked above the parent's others.
    static QWidget* add_above(QWidget* parent, const QRect& geometry) {
        auto* above = new QWidget(parent);
        above->setGeometry(geometry);
        above->show();
        return above;
    }

    MonoBitmap view{kWidth, kHeight};
    QWidget window;
    QWidget* panel = new QWidget(&window);
    ShowingWidget* widget = new ShowingWidget(&view, panel);
};

TEST(DirectPaint, AnOpenWidgetsChangedPixelsAreOnTheScreenAtOnceAndOnlyThey) {
    Scene scene;
    ASSERT_TRUE(scene.show());
    const MonoBitmap before = scene.view;
    const QRegion changed = scene.blacken(QRect(3, 4, 6, 5)) + scene.blacken(QRect(30, 12, 4, 4));
    // What of the screen copy lies outside the area handed over stays unpainted.
    ASSERT_TRUE(paint_directly(*scene.widget, scene.widget->screen, QRect(3, 4, 6, 5)));
    MonoBitmap expected = before;
    for (int y = 4; y < 9; ++y) {
        for (int x = 3; x < 9; ++x) {
            expected.set_pixel(x, y, Colour::Black);
        }
    }
    EXPECT_EQ(scene.shown(), expected);  // no event processed in between
    ASSERT_TRUE(paint_directly(*scene.widget, scene.widget->screen, changed));
    EXPECT_EQ(scene.shown(), scene.view);
}

TEST(DirectPaint, ACoveredClippedOrRedirectedWidgetIsLeftToUpdate) {
    // Each case arranges the widgets of a shown window; the change lies at the widget's left
    // end (its pixels 0..5 x 2..7, the panel's 20..25 x 17..22).
    struct Case {
        const char* what;
        std::function<void(Scene&)> arrange;
        bool at_once;
    };
    const Case cases[] = {
        {"nothing in the way", [](Scene&) {}, true},
        {"a sibling above over the change",
         [](Scene& s) { Scene::add_above(s.panel, QRect(22, 18, 3, 3)); }, false},
        {"a sibling above over another part of the widget",
         [](Scene& s) { Scene::add_above(s.panel, QRect(50, 15, 5, 5)); }, true},
        {"a sibling below it over the change",
         [](Scene& s) { Scene::add_above(s.panel, QRect(18, 13, 10, 10))->lower(); }, true},
        {"a hidden sibling above over the change",
         [](Scene& s) { Scene::add_above(s.panel, QRect(18, 13, 10, 10))->hide(); }, true},
        {"a sibling of the panel above over the change",
         [](Scene& s) { Scene::add_above(&s.window, QRect(25, 25, 10, 10)); }, false},
        {"a child of its own over the change",
         [](Scene& s) { Scene::add_above(s.widget, QRect(1, 1, 3, 3)); }, false},
        {"clipped by the panel there", [](Scene& s) { s.widget->move(-3, 15); }, false},
        {"clipped by the panel elsewhere only", [](Scene& s) { s.widget->move(70, 15); }, true},
        {"hidden", [](Scene& s) { s.widget->hide(); }, false},
        {"updates disabled", [](Scene& s) { s.widget->setUpdatesEnabled(false); }, false},
        {"a graphics effect on the panel",
         [](Scene& s) { s.panel->setGraphicsEffect(new QGraphicsOpacityEffect); }, false},
        {"a native window of its own",
         [](Scene& s) { s.widget->setAttribute(Qt::WA_NativeWindow); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        ASSERT_TRUE(scene.show());
        c.arrange(scene);
        QApplication::processEvents();
        const MonoBitmap before = scene.shown();
        const QRegion changed = scene.blacken(QRect(0, 2, 6, 6));
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(paint_directly(*scene.widget, scene.widget->screen, changed), c.at_once);
        if (!c.at_once) {
            EXPECT_EQ(scene.shown(), before);  // nothing painted
        }
    }
}

TEST(DirectPaint, NothingIsPaintedIntoAWindowNotShown) {
    Scene scene;
    EXPECT_FALSE(
        paint_directly(*scene.widget, scene.widget->screen, scene.blacken(QRect(0, 0, 4, 4))));
}

}  // namespace
}  // namespace monopx
