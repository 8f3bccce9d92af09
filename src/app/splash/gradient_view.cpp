#include "app/splash/gradient_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "app/splash/gradient_painter.h"

namespace monopx {

namespace {

// Rows worked out at a time: a band stays in the cache while it is copied to the window.
constexpr int kBandRows = 16;

}  // namespace

GradientView::GradientView(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here: what lies below needs no painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientView::show_gradient() {
    if (planned_ && planned_->size == size()) {
        return;
    }
    const GradientPlan plan = splash_gradient_plan(size());
    planned_.emplace(Planned{size(), GradientRaster(plan), gradient_colours(plan)});
    // Before the first paint there is nothing to paint again: that paint shows the plan.
    if (painted_size_ && *painted_size_ != size()) {
        update();
    }
}

QSize GradientView::planned_size() const {
    return planned_ ? planned_->size : QSize();
}

void GradientView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect() & rect();
    if (area.isEmpty()) {
        return;
    }
    if (!planned_ || planned_->size != size()) {
        painter.fillRect(area, Qt::black);  // until the activation plans the gradient
        painted_size_ = QSize();
        return;
    }
    painted_size_ = size();
    QImage band(area.width(), std::min(kBandRows, area.height()), QImage::Format_RGB32);
    std::vector<std::uint8_t> entries(static_cast<std::size_t>(area.width()));
    for (int top = area.top(); top <= area.bottom(); top += band.height()) {
        const int rows = std::min(band.height(), area.bottom() + 1 - top);
        for (int r = 0; r < rows; ++r) {
            fill_gradient_row(reinterpret_cast<QRgb*>(band.scanLine(r)), top + r, area.left(),
                              planned_->raster, planned_->colours, entries);
        }
        painter.drawImage(QPoint(area.left(), top), band, QRect(0, 0, area.width(), rows));
    }
}

}  // namespace monopx
