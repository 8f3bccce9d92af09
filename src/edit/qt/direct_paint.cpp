#include "edit/qt/direct_paint.h"

#include <QBackingStore>
#include <QImage>
#include <QWindow>

namespace monopx {

namespace {

// Whether a visible widget among `parent`'s children stacked above `below` (all of them for
// nullptr) overlaps `rect` (parent's pixels). A parent's children are stacked in their order.
bool overlapped_above(const QWidget& parent, const QWidget* below, const QRect& rect) {
    bool above = below == nullptr;
    for (const QObject* child : parent.children()) {
        if (child == below) {
            above = true;
            continue;
        }
        if (!above || !child->isWidgetType()) {
            continue;
        }
        const auto* sibling = static_cast<const QWidget*>(child);
        if (!sibling->isHidden() && !sibling->isWindow() && sibling->geometry().intersects(rect)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool lies_open(const QWidget& widget, const QRect& area) {
    if (!widget.isVisible() || !widget.updatesEnabled() ||
        overlapped_above(widget, nullptr, area)) {
        return false;
    }
    QRect rect = area;
    for (const QWidget* w = &widget; !w->isWindow(); w = w->parentWidget()) {
        // A native child window is flushed on its own; an effect paints the widget elsewhere.
        if (w->testAttribute(Qt::WA_NativeWindow) || w->graphicsEffect() != nullptr) {
            return false;
        }
        const QWidget& parent = *w->parentWidget();
        rect.translate(w->pos());
        if (!parent.rect().contains(rect) || overlapped_above(parent, w, rect)) {
            return false;
        }
    }
    return widget.window()->graphicsEffect() == nullptr;
}

bool paint_directly(QWidget& widget, const ScreenImage& screen, const QRegion& area) {
    QWidget* top = widget.window();
    QWindow* window = top->windowHandle();
    QBackingStore* store = widget.backingStore();
    // A window that Qt composes through OpenGL or Vulkan (for a widget that renders so) is not
    // flushed as plain pixels.
    if (area.isEmpty() || window == nullptr || !window->isExposed() ||
        window->surfaceType() != QSurface::RasterSurface || store == nullptr ||
        !lies_open(widget, area.boundingRect())) {
        return false;
    }
    const QPoint offset = widget.mapTo(top, QPoint(0, 0));
    const QRegion in_window = area.translated(offset);
    // Between these two the window system does not read the pixels being written (Qt's X11
    // backing store waits here for the server to finish with an earlier flush of them).
    store->beginPaint(in_window);
    QPaintDevice* device = store->paintDevice();
    const bool copied = device != nullptr && device->devType() == QInternal::Image &&
                        screen.copy_exposed(*static_cast<QImage*>(device), offset, area);
    store->endPaint();
    if (copied) {
        store->flush(in_window, window);
    }
    return copied;
}

}  // namespace monopx
