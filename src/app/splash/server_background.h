#pragma once

#include <QImage>
#include <QPoint>

class QWidget;

namespace monopx {

struct GradientPlan;

// On an X server, the splash's whole picture becomes the background of its native window: the
// gradient's rows go band by band into a pixmap of the server's, the panel's pixels on top,
// and from then on the server paints the window by itself whenever it is exposed. The program
// neither waits for the expose nor keeps a picture of the screen's size (its backing store
// stays untouched, the band buffer is 16 rows).
//
// Returns false, with nothing changed, where the window system is not X11 or the window's
// visual is not 24-bit true colour with 8 bits per channel in 32-bit pixels; the caller then
// paints with Qt.
bool set_server_background(QWidget& window, const GradientPlan& plan, const QImage& panel,
                           QPoint panel_at);

}  // namespace monopx
