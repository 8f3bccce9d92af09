#pragma once

#include <QRegion>
#include <QWidget>

#include "platform/qt/screen_image.h"

namespace monopx {

// Shows `area` (widget pixels) of a widget that shows `screen` one to one: copies those pixels
// straight into the window's backing store and flushes them to the screen at once, without
// the event-loop turn of an update() and without the paint event Qt would build for it. A
// motion's few changed pixels are on the screen before the handler returns.
//
// Only a widget that nothing covers or clips there can be painted so: it is visible in an
// exposed window, painted into that window's own backing store as plain pixels (no native
// child window, no graphics effect, no scaling, no OpenGL composition), every ancestor holds the
// area whole and no sibling stacked above it (nor a child) overlaps it. Otherwise it paints nothing
// and returns false; the area is then left to QWidget::update, which paints and stacks it as usual.
bool paint_directly(QWidget& widget, const ScreenImage& screen, const QRegion& area);

// Whether `widget` lies open there as described above (the part of paint_directly that looks
// at the widgets only).
bool lies_open(const QWidget& widget, const QRect& area);

}  // namespace monopx
