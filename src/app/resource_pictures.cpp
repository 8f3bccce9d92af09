#include "app/resource_pictures.h"

#include <QImageReader>

namespace monopx {

QImage resource_image(const QString& path) {
    // Every compiled-in picture is a PNG file. Named and with detection off, Qt's own PNG
    // reader takes it at once; with detection on, Qt loads every image-format plug-in (GIF,
    // ICO, JPEG, ...) to ask each whether it knows the bytes, before it tries its own.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap resource_pixmap(const QString& path) {
    return QPixmap::fromImage(resource_image(path));
}

QIcon resource_icon(const QString& path) {
    return QIcon(resource_pixmap(path));
}

}  // namespace monopx
