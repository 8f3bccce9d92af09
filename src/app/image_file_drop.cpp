/*
 * Turns drag and drop events on a window into one callback carrying an image file's path.
 * ImageFileDrop filters the window's events and asks dropped_image_file about the dragged data at
 * each step, so that a drag shown as acceptable and the final drop follow the same rule.
 */
#include "app/image_file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace monopx {

QString dropped_image_file(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString file = url.toLocalFile();
        // Only the name is tested, not the content: "PHOTO.PNG" gives "png" and matches, while a
        // file without a suffix gives an empty string and is passed over.
        if (formats.contains(QFileInfo(file).suffix().toLower().toLatin1())) {
            return file;
        }
    }
    return {};
}

ImageFileDrop::ImageFileDrop(QWidget* window, Dropped dropped)
    : QObject(window), dropped_(std::move(dropped)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool ImageFileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (dropped_image_file(drag->mimeData()).isEmpty()) {
                drag->ignore();
            } else {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString file = dropped_image_file(drop->mimeData());
            if (file.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The lambda holds its own copy of the path, because the event's data is gone when it
            // runs. With this object as context, the call is dropped if the object is destroyed
            // first.
            QMetaObject::invokeMethod(
                this, [this, file] { dropped_(file); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace monopx
