#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <cstdint>
#include <span>
#include <vector>

#include "app/splash/gradient.h"

class QRegion;

namespace monopx {

// The plan's colour table as Qt pixels.
std::vector<QRgb> gradient_colours(const GradientPlan& plan);

// Writes the pixels (left, y) to (left + entries.size() - 1, y) of the gradient to `line`;
// `entries` is scratch space of that width.
void fill_gradient_row(QRgb* line, int y, int left, const GradientRaster& raster,
                       std::span<const QRgb> colours, std::span<std::uint8_t> entries);

// Fills the part of `region` that lies on `image` with the planned wedges, each in its colour;
// nothing is painted outside the region.
void paint_gradient(QImage& image, const QRegion& region, const GradientPlan& plan);

// The splash's picture for a client area of `size` pixels: the angular gradient from black on
// the right to yellow on the left in 100 steps, over the whole area.
QImage splash_gradient_image(QSize size);

// The plan of that picture: black to yellow in 100 steps over a box of `size` at (0, 0).
GradientPlan splash_gradient_plan(QSize size);

}  // namespace monopx
