#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace monopx {

// The pictures compiled into the program (the PNG files under ":/images"), decoded where a
// window asks for them: only those a window shows are ever decoded. Null for a path that
// names none of them. Use in the GUI thread.
QImage resource_image(const QString& path);
QPixmap resource_pixmap(const QString& path);
QIcon resource_icon(const QString& path);

}  // namespace monopx
