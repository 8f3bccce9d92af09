#pragma once

#include <QRgb>
#include <QSize>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/splash/gradient.h"

namespace monopx {

// The splash's picture box: shows the angular gradient for its own size. The pixels are
// worked out band by band while they are painted, straight onto the window, so that a
// full-screen splash needs no picture of the screen's size besides the window's own.
class GradientView : public QWidget {
  public:
    explicit GradientView(QWidget* parent = nullptr);

    // Plans the gradient for the current size and has it painted; a plan of this size is
    // kept, and nothing is painted again for it.
    void show_gradient();
    // The size the gradient was planned for; empty before the first show_gradient().
    QSize planned_size() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Planned {
        QSize size;
        GradientRaster raster;
        std::vector<QRgb> colours;
    };
    std::optional<Planned> planned_;
    // The size whose gradient is on the window; empty after a paint without a plan.
    std::optional<QSize> painted_size_;
};

}  // namespace monopx
