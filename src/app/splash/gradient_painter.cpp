#include "app/splash/gradient_painter.h"

#include <QPolygon>
#include <QRegion>
#include <QRgb>
#include <cstring>
#include <vector>

namespace monopx {

void paint_gradient(QImage& image, const QRegion& region, const GradientPlan& plan) {
    std::vector<QRgb> colours;
    colours.reserve(plan.colours.size());
    for (const Rgb& c : plan.colours) {
        colours.push_back(qRgb(c.red, c.green, c.blue));
    }
    const GradientRaster raster(plan);
    const QRegion clipped = region.intersected(image.rect());
    std::vector<std::uint8_t> entries;
    for (const QRect& span : clipped) {
        entries.resize(static_cast<std::size_t>(span.width()));
        const auto bytes = static_cast<std::size_t>(span.width()) * sizeof(QRgb);
        for (int y = span.top(); y <= span.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + span.left();
            // The lower half mirrors the upper one: a row whose twin is done is copied.
            const int twin = 2 * plan.centre.y - 1 - y;
            if (twin >= span.top() && twin < y) {
                std::memcpy(line,
                            reinterpret_cast<const QRgb*>(image.constScanLine(twin)) + span.left(),
                            bytes);
                continue;
            }
            raster.row(y, span.left(), entries);
            for (std::size_t k = 0; k < entries.size(); ++k) {
                line[k] = colours[entries[k]];
            }
        }
    }
}

QImage splash_gradient_image(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // The region is the polygon of the area's four corners, filled by winding: the whole box.
    const QPolygon corners({QPoint(0, 0), QPoint(size.width(), 0),
                            QPoint(size.width(), size.height()), QPoint(0, size.height())});
    const QRegion region(corners, Qt::WindingFill);
    if (region.intersected(image.rect()) != QRegion(image.rect())) {
        image.fill(Qt::black);  // what the region leaves out
    }
    const QRect box = region.boundingRect();
    const GradientPlan plan = fuelle_verlauf(
        Rect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()},
        Rgb{0, 0, 0}, Rgb{255, 255, 0}, 100);
    paint_gradient(image, region, plan);
    return image;
}

}  // namespace monopx
