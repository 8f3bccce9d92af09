#include "edit/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/qt_image.h"

namespace monopx {

bool QtClipboard::has_bitmap() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage();
}

std::optional<MonoBitmap> QtClipboard::bitmap() const {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        return std::nullopt;
    }
    return to_mono(image);
}

void QtClipboard::set_bitmap(const MonoBitmap& picture) {
    // A true-colour image is what every other program understands; black and white come
    // back unchanged through to_mono.
    QGuiApplication::clipboard()->setImage(
        to_qimage(picture).convertToFormat(QImage::Format_RGB32));
}

}  // namespace monopx
