#include "app/resource_pictures.h"

#include <QImageReader>

namespace monopx {

QImage resource_image(const QString& path) {
    // Every compiled-in picture is a PNG file: naming the format spares the reader the
    // probing of the other formats.
    QImageReader reader(path, "png");
    return reader.read();
}

QPixmap resource_pixmap(const QString& path) {
    return QPixmap::fromImage(resource_image(path));
}

QIcon resource_icon(const QString& path) {
    return QIcon(resource_pixmap(path));
}

}  // namespace monopx
