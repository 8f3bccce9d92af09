#pragma once

#include <QImage>
#include <QSize>

#include "app/splash/gradient.h"

class QRegion;

namespace monopx {

// Fills the part of `region` that lies on `image` with the planned wedges, each in its colour;
// nothing is painted outside the region.
void paint_gradient(QImage& image, const QRegion& region, const GradientPlan& plan);

// The splash's picture for a client area of `size` pixels: the angular gradient from black on
// the right to yellow on the left in 100 steps, over the whole area.
QImage splash_gradient_image(QSize size);

}  // namespace monopx
