#include "edit/qt/marking_layer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <optional>

#include "platform/qt/mouse_input.h"

namespace monopx {

MarkingLayer::MarkingLayer(const MonoBitmap* view, const MonoBitmap* overlay, QWidget* parent)
    : QWidget(parent), view_(view), overlay_(overlay) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
}

void MarkingLayer::picture_changed() {
    picture_repaint_pending_ = true;
    update();
}

void MarkingLayer::set_mark_cursor(MarkCursor cursor) {
    if (cursor == MarkCursor::Default) {
        unsetCursor();
    } else {
        setCursor(cursor_shape(cursor));
    }
}

Qt::CursorShape MarkingLayer::cursor_shape(MarkCursor cursor) {
    switch (cursor) {
        case MarkCursor::SizeAll:
            return Qt::SizeAllCursor;
        case MarkCursor::SizeNS:
            return Qt::SizeVerCursor;
        case MarkCursor::SizeWE:
            return Qt::SizeHorCursor;
        case MarkCursor::SizeNWSE:
            return Qt::SizeFDiagCursor;
        case MarkCursor::SizeNESW:
            return Qt::SizeBDiagCursor;
        case MarkCursor::Default:
            break;
    }
    return Qt::ArrowCursor;
}

QImage MarkingLayer::screen() const {
    const int w = view_->width();
    const int h = view_->height();
    QImage image(w, h, QImage::Format_Mono);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* v = view_->row(y);
        const std::uint8_t* o = overlay_->row(y);
        uchar* line = image.scanLine(y);
        for (int byte = 0; byte < (w + 7) / 8; ++byte) {
            uchar bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                // A black overlay pixel (0) inverts the picture pixel under it.
                if (x < w && (v[x] ^ o[x] ^ 1u) != 0) {
                    bits |= static_cast<uchar>(0x80u >> bit);
                }
            }
            line[byte] = bits;
        }
    }
    return image;
}

bool MarkingLayer::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !show_hint_) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void MarkingLayer::paintEvent(QPaintEvent*) {
    if (picture_repaint_pending_) {
        picture_repaint_pending_ = false;
        emit repainted();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, screen());
}

void MarkingLayer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        if (!isEnabled()) {
            unsetCursor();
        }
    }
    QWidget::changeEvent(event);
}

void MarkingLayer::mousePressEvent(QMouseEvent* event) {
    if (auto button = mouse_button(event->button())) {
        emit pressed(*button, shift_state(event->buttons(), event->modifiers()),
                     view_point(*event));
    }
}

void MarkingLayer::mouseMoveEvent(QMouseEvent* event) {
    emit moved(shift_state(event->buttons(), event->modifiers()), view_point(*event));
}

void MarkingLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (auto button = mouse_button(event->button())) {
        // As at a press, the shift state of a release still names the released button.
        emit released(*button, shift_state_at_click(*event), view_point(*event));
    }
}

}  // namespace monopx
