/*
 * Turns a gradient plan into 32-bit pixels. splash_gradient_image builds region and plan and
 * passes them to paint_gradient, which walks the region's rectangles row by row. For a row it has
 * to work out, fill_gradient_row gets one colour index per pixel from the raster and looks it up
 * in the table. Raster and table must therefore come from the same plan.
 */
#include "app/splash/gradient_painter.h"

#include <QPolygon>
#include <QRegion>
#include <QRgb>
#include <cstring>
#include <vector>

namespace monopx {

std::vector<QRgb> gradient_colours(const GradientPlan& plan) {
    std::vector<QRgb> colours;
    colours.reserve(plan.colours.size());
    for (const Rgb& c : plan.colours) {
        colours.push_back(qRgb(c.red, c.green, c.blue));
    }
    return colours;
}

// `line` already points at column `left`; `left` itself only tells the raster where the row
// starts.
void fill_gradient_row(QRgb* line, int y, int left, const GradientRaster& raster,
                       std::span<const QRgb> colours, std::span<std::uint8_t> entries) {
    raster.row(y, left, entries);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        line[k] = colours[entries[k]];
    }
}

void paint_gradient(QImage& image, const QRegion& region, const GradientPlan& plan) {
    const std::vector<QRgb> colours = gradient_colours(plan);
    const GradientRaster raster(plan);
    // Rows and columns are not checked below, so the clipping keeps the writes inside the image.
    const QRegion clipped = region.intersected(image.rect());
    std::vector<std::uint8_t> entries;
    for (const QRect& span : clipped) {
        entries.resize(static_cast<std::size_t>(span.width()));
        const auto bytes = static_cast<std::size_t>(span.width()) * sizeof(QRgb);
        for (int y = span.top(); y <= span.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + span.left();
            // The lower half mirrors the upper one: a row whose twin is done is copied.
            const int twin = 2 * plan.centre.y - 1 - y;
            // With the centre at 50, row 49 has twin 50 and is worked out, while row 50 copies row
            // 49. In a rectangle starting at 45, row 60 has twin 39, outside it, and is worked out
            // too.
            if (twin >= span.top() && twin < y) {
                std::memcpy(line,
                            reinterpret_cast<const QRgb*>(image.constScanLine(twin)) + span.left(),
                            bytes);
                continue;
            }
            fill_gradient_row(line, y, span.left(), raster, colours, entries);
        }
    }
}

GradientPlan splash_gradient_plan(QSize size) {
    return fuelle_verlauf(Rect{0, 0, size.width(), size.height()}, Rgb{0, 0, 0}, Rgb{255, 255, 0},
                          100);
}

QImage splash_gradient_image(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // The region is the polygon of the area's four corners, filled by winding: the whole box.
    const QPolygon corners({QPoint(0, 0), QPoint(size.width(), 0),
                            QPoint(size.width(), size.height()), QPoint(0, size.height())});
    const QRegion region(corners, Qt::WindingFill);
    // A new QImage's pixels are uninitialised, and paint_gradient writes only inside the region.
    if (region.intersected(image.rect()) != QRegion(image.rect())) {
        image.fill(Qt::black);  // what the region leaves out
    }
    paint_gradient(image, region, splash_gradient_plan(region.boundingRect().size()));
    return image;
}

}  // namespace monopx
