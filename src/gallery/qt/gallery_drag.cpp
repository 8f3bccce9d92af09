/*
 * Implements both ends of a thumbnail drag as event filters, so the watched widgets need no
 * subclasses. The starter turns a left press into a drag and reports the end of it; the relay
 * passes drag events to two callbacks that decide on and carry out the drop.
 */
#include "gallery/qt/gallery_drag.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace monopx {

void ThumbnailDragStarter::watch(QWidget* thumbnail) {
    thumbnail->installEventFilter(this);
}

bool ThumbnailDragStarter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        return QObject::eventFilter(watched, event);
    }
    auto* thumbnail = static_cast<QWidget*>(watched);
    auto* drag = new QDrag(thumbnail);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kThumbnailMime), thumbnail->objectName().toUtf8());
    drag->setMimeData(data);
    if (auto* label = qobject_cast<QLabel*>(thumbnail); label != nullptr) {
        const QPixmap shown = label->pixmap();
        if (!shown.isNull()) {
            // Scaled to the label's size so that the press position, given in label pixels, is
            // also the right hot spot in the pixmap.
            drag->setPixmap(shown.scaled(label->size()));
            drag->setHotSpot(static_cast<QMouseEvent*>(event)->position().toPoint());
        }
    }
    // Returns only when the drag has ended, so a drop inside this program is handled before
    // released is emitted.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // The drag took the release of the button.
    emit released(thumbnail);
    return true;
}

void DropRelay::watch(QWidget* target) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool DropRelay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (accepts_(watched, drag->source())) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            // Consumed even when refused, so the target's own handler cannot change the answer.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Asked again here, because the answer may have changed since the last move.
            if (accepts_(watched, drop->source())) {
                drop->acceptProposedAction();
                dropped_(watched, drop->source(), drop->position().toPoint());
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace monopx
