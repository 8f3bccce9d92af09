#include "imaging/reducing_sink.h"

#include "imaging/tone.h"

namespace monopx {

namespace {

// The largest of the JPEG decoder's own reductions (1/2, 1/4, 1/8) that still leaves at least
// `per_output` decoded pixels per output pixel along both axes; 1 when none does.
int decoder_reduction(const ReductionPlan& plan, double per_output) {
    int factor = 1;
    for (int f : {2, 4, 8}) {
        if (plan.area.width / f >= per_output * plan.output.width &&
            plan.area.height / f >= per_output * plan.output.height) {
            factor = f;
        }
    }
    return factor;
}

int reduced_side(int side, int factor) {
    return (side + factor - 1) / factor;
}

}  // namespace

int ReducingSink::start(int width, int height) {
    source_ = PixelSize{width, height};
    plan_ = plan_for_(source_);
    if (fidelity_ == Fidelity::Working) {
        factor_ = decoder_reduction(plan_, 2.0);
    } else if (static_cast<double>(width) * height <= kExactJpegPixels) {
        factor_ = 1;
    } else {
        factor_ = decoder_reduction(plan_, 8.0);
    }
    return factor_;
}

void ReducingSink::rows_come_as(int width, int height) {
    // A decoder that reduced by the factor gives each side divided and rounded up: each decoded
    // pixel stands for factor x factor source pixels, the last ones for fewer.
    const bool by_factor = factor_ > 1 && width == reduced_side(source_.width, factor_) &&
                           height == reduced_side(source_.height, factor_);
    const double fx = by_factor ? 1.0 / factor_ : static_cast<double>(width) / source_.width;
    const double fy = by_factor ? 1.0 / factor_ : static_cast<double>(height) / source_.height;
    const SourceArea area{plan_.area.left * fx, plan_.area.top * fy, plan_.area.width * fx,
                          plan_.area.height * fy};
    reducer_.emplace(PixelSize{width, height}, area, plan_.output, plan_.pooling);
    if (plan_.linear_light) {
        for (int g = 0; g < 256; ++g) {
            light_[static_cast<std::size_t>(g)] = linear_light_of(g / 255.0f);
        }
        row_.resize(static_cast<std::size_t>(width));
    }
}

void ReducingSink::add_row(int y, const std::uint8_t* grey, int count, int x_start, int x_step) {
    if (!plan_.linear_light) {
        reducer_->add_row(y, grey, count, x_start, x_step);
        return;
    }
    for (int i = 0; i < count; ++i) {
        row_[static_cast<std::size_t>(i)] = light_[grey[i]];
    }
    reducer_->add_row(y, row_.data(), count, x_start, x_step);
}

ReducedImage ReducingSink::result() const {
    if (!reducer_) {
        return {};
    }
    return ReducedImage{reducer_->result(), source_};
}

}  // namespace monopx
