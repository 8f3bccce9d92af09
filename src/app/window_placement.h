#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace monopx {

// The top-left corner of a window frame of `frame_size` centred on `over`, moved as little as
// needed to keep the whole frame inside `area` (a screen's available area); a frame larger
// than the area keeps its top-left corner, and so its title bar, inside it. Screen
// coordinates.
QPoint centred_top_left(const QRect& over, const QSize& frame_size, const QRect& area);

// Centres the window's frame on its screen's available area, title bar and borders included as
// far as the window system has told them (after the first showing).
void centre_frame_on_screen(QWidget& window);

}  // namespace monopx
