#include "imaging/qt/image_reduction.h"

#include <array>
#include <optional>
#include <vector>

#include "picture/picture.h"
#include "platform/qt/qt_image.h"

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

// Receives the reader's rows into an AreaReducer made for the plan, moved onto the size the
// rows come in.
class ReducingSink : public ImageRowSink {
  public:
    ReducingSink(const PlanForSource& plan_for, Fidelity fidelity)
        : plan_for_(plan_for), fidelity_(fidelity) {}

    int start(int width, int height) override {
        source_ = PixelSize{width, height};
        plan_ = plan_for_(source_);
        if (fidelity_ == Fidelity::Working) {
            return decoder_reduction(plan_, 2.0);
        }
        if (static_cast<double>(width) * height <= kExactJpegPixels) {
            return 1;
        }
        return decoder_reduction(plan_, 8.0);
    }

    void rows_come_as(int width, int height) override {
        const double fx = static_cast<double>(width) / source_.width;
        const double fy = static_cast<double>(height) / source_.height;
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

    bool wants_row(int y) const override { return reducer_ && reducer_->uses_row(y); }

    void add_row(int y, const std::uint8_t* grey, int count, int x_start, int x_step) override {
        if (!plan_.linear_light) {
            reducer_->add_row(y, grey, count, x_start, x_step);
            return;
        }
        for (int i = 0; i < count; ++i) {
            row_[static_cast<std::size_t>(i)] = light_[grey[i]];
        }
        reducer_->add_row(y, row_.data(), count, x_start, x_step);
    }

    ReducedImage result() const {
        if (!reducer_) {
            return {};
        }
        return ReducedImage{reducer_->result(), source_};
    }

  private:
    const PlanForSource& plan_for_;
    Fidelity fidelity_;
    PixelSize source_{};
    ReductionPlan plan_{};
    std::optional<AreaReducer> reducer_;
    std::array<float, 256> light_{};  // linear light of each grey, for plans in linear light
    std::vector<float> row_;
};

std::variant<ReducedImage, FileError> reduced_or_error(std::optional<FileError> error,
                                                       const ReducingSink& sink) {
    if (error) {
        return std::move(*error);
    }
    return sink.result();
}

}  // namespace

std::variant<ReducedImage, FileError> reduce_image_bytes(std::string_view bytes,
                                                         const std::string& name,
                                                         const PlanForSource& plan,
                                                         Fidelity fidelity) {
    ReducingSink sink(plan, fidelity);
    return reduced_or_error(read_image_rows(bytes, name, sink), sink);
}

std::variant<ReducedImage, FileError> reduce_image_file(const std::filesystem::path& path,
                                                        const PlanForSource& plan,
                                                        Fidelity fidelity) {
    ReducingSink sink(plan, fidelity);
    return reduced_or_error(read_image_rows(path, sink), sink);
}

ReducedImage reduce_qimage(const QImage& image, const PlanForSource& plan) {
    ReducingSink sink(plan, Fidelity::Exact);
    read_image_rows(image, sink);
    return sink.result();
}

std::variant<MonoBitmap, FileError> convert_image_file(const std::filesystem::path& path,
                                                       PixelSize target,
                                                       const ImportChoices& choices) {
    auto reduced = reduce_image_file(
        path, [&](PixelSize source) { return conversion_plan(source, target, choices); });
    if (auto* error = std::get_if<FileError>(&reduced)) {
        return std::move(*error);
    }
    auto& image = std::get<ReducedImage>(reduced);
    return finish_conversion(std::move(image.grey), image.source, target, choices);
}

std::variant<QImage, FileError> picture_image_from_file(const std::filesystem::path& path) {
    auto picture =
        convert_image_file(path, PixelSize{Picture::kWidth, Picture::kHeight}, ImportChoices{});
    if (auto* error = std::get_if<FileError>(&picture)) {
        return std::move(*error);
    }
    return to_qimage(std::get<MonoBitmap>(picture));
}

}  // namespace monopx
