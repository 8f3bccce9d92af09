#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace monopx {

// The pictures compiled into the program (the PNG files under ":/images"), decoded where a
// window asks for them: only those a window shows are ever decoded. Null for a path that
// names none of them. Use in the GUI thread.
QImage resource_image(const QString& path);
QPixmap resource_pixmap(const QString& path);
QIcon resource_icon(const QString& path);

// Decodes `paths` on a thread of its own, while the GUI thread does other work (at start-up:
// loads the splash's font and shows it). A later resource_image() of one of them takes that
// picture, waiting for it if it is not done yet, instead of decoding it again. Each picture is
// handed out once; a second call asks the files again.
void prefetch_resource_images(const QStringList& paths);

// How many prefetched pictures no window has taken yet.
int prefetched_images_waiting();

}  // namespace monopx
