#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "files/image_rows.h"
#include "imaging/area_reduction.h"
#include "imaging/grey_image.h"
#include "imaging/image_conversion.h"

namespace monopx {

// A source reduced by a plan, and the source's own size.
struct ReducedImage {
    GreyImage grey;
    PixelSize source;
};

// Chooses the reduction once the source's size is known.
using PlanForSource = std::function<ReductionPlan(PixelSize source)>;

// How closely a reduction follows the source. Exact: every source pixel is averaged in, except
// that a JPEG of more than kExactJpegPixels may be decoded reduced while at least 8 decoded
// pixels remain per output pixel along each axis (the decoder's reduction then averages out).
// Working: a JPEG is decoded reduced while 2 decoded pixels remain (a preview's working copy).
enum class Fidelity { Exact, Working };
inline constexpr double kExactJpegPixels = 8.0e6;

// Receives the image reader's rows into an AreaReducer made for the plan, moved onto the size
// the rows come in.
class ReducingSink : public ImageRowSink {
  public:
    ReducingSink(const PlanForSource& plan_for, Fidelity fidelity)
        : plan_for_(plan_for), fidelity_(fidelity) {}

    int start(int width, int height) override;
    void rows_come_as(int width, int height) override;
    bool wants_row(int y) const override { return reducer_ && reducer_->uses_row(y); }
    void add_row(int y, const std::uint8_t* grey, int count, int x_start, int x_step) override;

    // The reduced image; empty when no image started.
    ReducedImage result() const;

  private:
    const PlanForSource& plan_for_;
    Fidelity fidelity_;
    int factor_ = 1;  // the reduction start allowed the decoder
    PixelSize source_{};
    ReductionPlan plan_{};
    std::optional<AreaReducer> reducer_;
    std::array<float, 256> light_{};  // linear light of each grey, for plans in linear light
    std::vector<float> row_;
};

}  // namespace monopx
