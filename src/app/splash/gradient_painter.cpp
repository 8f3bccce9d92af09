#include "app/splash/gradient_painter.h"

#include <QPolygon>
#include <QRegion>
#include <QRgb>
#include <vector>

namespace monopx {

void paint_gradient(QImage& image, const QRegion& region, const GradientPlan& plan) {
    std::vector<QRgb> colours;
    colours.reserve(plan.colours.size());
    for (const Rgb& c : plan.colours) {
        colours.push_back(qRgb(c.red, c.green, c.blue));
    }
    const QRegion clipped = region.intersected(image.rect());
    std::vector<std::uint8_t> entries;
    for (const QRect& span : clipped) {
        entries.resize(static_cast<std::size_t>(span.width()));
        for (int y = span.top(); y <= span.bottom(); ++y) {
            gradient_row(plan, y, span.left(), entries);
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + span.left();
            for (std::size_t k = 0; k < entries.size(); ++k) {
                line[k] = colours[entries[k]];
            }
        }
    }
}

QImage splash_gradient_image(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The region is the polygon of the area's four corners, filled by winding: the whole box.
    const QPolygon corners({QPoint(0, 0), QPoint(size.width(), 0),
                            QPoint(size.width(), size.height()), QPoint(0, size.height())});
    const QRegion region(corners, Qt::WindingFill);
    const QRect box = region.boundingRect();
    const GradientPlan plan = fuelle_verlauf(
        Rect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()},
        Rgb{0, 0, 0}, Rgb{255, 255, 0}, 100);
    paint_gradient(image, region, plan);
    return image;
}

}  // namespace monopx
