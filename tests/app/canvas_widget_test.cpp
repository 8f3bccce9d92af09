// The canvas widget under the marking layer: it knows when an opaque sibling above covers it
// (then a change of the view costs it no compare), and it shows the view again as soon as it
// is uncovered.

#include "app/canvas_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/canvas.h"

namespace monopx {
namespace {

TEST(CanvasWidget, IsCoveredOnlyByAVisibleOpaqueSiblingAboveThatHoldsAllOfIt) {
    MonoBitmap view(40, 30);
    QWidget parent;
    parent.resize(100, 100);
    auto* canvas = new CanvasWidget(&view, &parent);
    canvas->setGeometry(10, 10, 40, 30);
    auto* layer = new QWidget(&parent);
    layer->setAttribute(Qt::WA_OpaquePaintEvent);

    struct Case {
        const char* what;
        QRect geometry;
        bool opaque;
        bool hidden;
        bool below;
        bool covered;
    };
    const Case cases[] = {
        {"exactly over it", {10, 10, 40, 30}, true, false, false, true},
        {"larger than it", {0, 0, 60, 60}, true, false, false, true},
        {"one pixel short", {11, 10, 39, 30}, true, false, false, false},
        {"not opaque", {10, 10, 40, 30}, false, false, false, false},
        {"hidden", {10, 10, 40, 30}, true, true, false, false},
        {"stacked below it", {10, 10, 40, 30}, true, false, true, false},
    };
    for (const Case& c : cases) {
        layer->setGeometry(c.geometry);
        layer->setAttribute(Qt::WA_OpaquePaintEvent, c.opaque);
        layer->setHidden(c.hidden);
        if (c.below) {
            layer->stackUnder(canvas);
        } else {
            layer->raise();
        }
        EXPECT_EQ(canvas->covered(), c.covered) << c.what;
    }
}

}  // namespace
}  // namespace monopx
