/*
 * Scales a rectangle of a grey image to a given output size, taking the source rows in any order
 * and in pieces. The constructor works out for each source column and row which output cells it
 * overlaps and by how much; add_row then folds pixels into sums_, and result turns the sums into
 * grey values from 0 (black) to 1 (white). Pooling decides what sums_ holds: weighted totals for
 * the mean, or the smallest value so far for Darkest. For a correct mean, every source pixel
 * inside the area must be added exactly once before result is called.
 */
#include "imaging/area_reduction.h"

#include <algorithm>
#include <cmath>

namespace monopx {

AreaReducer::AreaReducer(PixelSize source_size, SourceArea area, PixelSize output, Pooling pooling)
    : output_(output),
      pooling_(pooling),
      column_coverage_(static_cast<std::size_t>(output.width), 0.0),
      row_coverage_(static_cast<std::size_t>(output.height), 0.0),
      sums_(static_cast<std::size_t>(output.width) * output.height, 0.0),
      line_(static_cast<std::size_t>(output.width), 0.0f) {
    plan_axis(source_size.width, area.left, area.width, output.width, column_spans_,
              column_weights_);
    plan_axis(source_size.height, area.top, area.height, output.height, row_spans_, row_weights_);
    auto cover = [](const std::vector<Span>& spans, const std::vector<float>& weights,
                    std::vector<double>& coverage) {
        // Coverage is the total weight a cell can receive along one axis. It falls below 1 where
        // the area reaches past the image: with left -1, width 4 and 2 output cells, cell 0 gets
        // only source pixel 0, with weight 0.5.
        for (const Span& span : spans) {
            for (int k = 0; k < span.count; ++k) {
                coverage[static_cast<std::size_t>(span.cell + k)] +=
                    weights[static_cast<std::size_t>(span.first + k)];
            }
        }
    };
    cover(column_spans_, column_weights_, column_coverage_);
    cover(row_spans_, row_weights_, row_coverage_);
    if (pooling_ == Pooling::Darkest) {
        // Weights are in output pixels: half a source pixel, or half an output pixel when
        // source pixels are larger, less a little for rounding.
        const auto half = [](int out, double length) {
            // Reducing 5 pixels to 2 cells gives 0.5 * 0.4 = 0.2. The middle pixel has weight 0.2
            // in both cells and must count in both; without the small deduction, rounding could
            // drop it from one.
            return static_cast<float>(0.5 * std::min(1.0, out / length) - 1e-6);
        };
        column_half_ = half(output.width, area.width);
        row_half_ = half(output.height, area.height);
        std::fill(sums_.begin(), sums_.end(), 2.0);  // above white: not reached yet
    }
}

// For every source pixel along one axis: the output cells it overlaps and by how much, in
// output cells (a source pixel exactly as wide as a cell has weight 1).
void AreaReducer::plan_axis(int source_length, double start, double length, int output_length,
                            std::vector<Span>& spans, std::vector<float>& weights) {
    spans.assign(static_cast<std::size_t>(std::max(source_length, 0)), Span{});
    const double cells_per_pixel = output_length / length;
    for (int s = 0; s < source_length; ++s) {
        // u0 and u1 are the pixel's edges in output cells. Reducing 5 pixels to 2 cells, pixel 2
        // runs from 0.8 to 1.2 and gets weight 0.2 in cell 0 and 0.2 in cell 1.
        const double u0 = (s - start) * cells_per_pixel;
        const double u1 = (s + 1 - start) * cells_per_pixel;
        // Clamping to the output leaves pixels outside the area with an empty span, so their count
        // stays 0.
        const int first = std::max(0, static_cast<int>(std::floor(u0)));
        const int last = std::min(output_length, static_cast<int>(std::ceil(u1)));
        Span& span = spans[static_cast<std::size_t>(s)];
        span.first = static_cast<int>(weights.size());
        span.cell = first;
        for (int c = first; c < last; ++c) {
            const double w = std::min(u1, c + 1.0) - std::max(u0, static_cast<double>(c));
            // Stopping, rather than skipping a cell, keeps the span contiguous: weight first + k
            // must belong to cell + k.
            if (w <= 0) {
                break;
            }
            weights.push_back(static_cast<float>(w));
            ++span.count;
        }
    }
}

// Also guards the index into row_spans_, so add may be given rows outside the image or the area.
bool AreaReducer::uses_row(int y) const {
    return y >= 0 && y < static_cast<int>(row_spans_.size()) &&
           row_spans_[static_cast<std::size_t>(y)].count > 0;
}

template <typename T>
void AreaReducer::add_darkest(int y, const T* grey, int count, int x_start, int x_step,
                              float scale) {
    // 2 lies above white and marks cells that no pixel of this call has reached; taking the
    // minimum below then leaves sums_ unchanged for them.
    std::fill(line_.begin(), line_.end(), 2.0f);
    const int columns = static_cast<int>(column_spans_.size());
    for (int i = 0, x = x_start; i < count && x < columns; ++i, x += x_step) {
        const Span& span = column_spans_[static_cast<std::size_t>(x)];
        const float value = static_cast<float>(grey[i]) * scale;
        const float* w = column_weights_.data() + span.first;
        float* cells = line_.data() + span.cell;
        for (int k = 0; k < span.count; ++k) {
            // A pixel counts only if it reaches the half mark across and, further down, along the
            // rows as well. Otherwise a dark pixel that barely touches a cell would blacken it.
            if (w[k] >= column_half_) {
                cells[k] = std::min(cells[k], value);
            }
        }
    }
    const Span& rows = row_spans_[static_cast<std::size_t>(y)];
    for (int k = 0; k < rows.count; ++k) {
        if (row_weights_[static_cast<std::size_t>(rows.first + k)] < row_half_) {
            continue;
        }
        // Widened before multiplying, so that a large output cannot overflow an int.
        const std::size_t base = static_cast<std::size_t>(rows.cell + k) * output_.width;
        for (int c = 0; c < output_.width; ++c) {
            sums_[base + c] = std::min(sums_[base + c], double(line_[static_cast<std::size_t>(c)]));
        }
    }
}

template <typename T>
void AreaReducer::add(int y, const T* grey, int count, int x_start, int x_step, float scale) {
    if (!uses_row(y)) {
        return;
    }
    if (pooling_ == Pooling::Darkest) {
        add_darkest(y, grey, count, x_start, x_step, scale);
        return;
    }
    // First the row collapses onto one output line, then that line is spread over the (one or
    // two, when reducing) output rows the source row overlaps.
    std::fill(line_.begin(), line_.end(), 0.0f);
    const int columns = static_cast<int>(column_spans_.size());
    // Pixels past the right edge of the source are ignored; x_start must not be negative. Passes
    // of an interlaced row can come in separate calls, because each one adds its own share to
    // sums_.
    for (int i = 0, x = x_start; i < count && x < columns; ++i, x += x_step) {
        const Span& span = column_spans_[static_cast<std::size_t>(x)];
        const float value = static_cast<float>(grey[i]) * scale;
        const float* w = column_weights_.data() + span.first;
        float* cells = line_.data() + span.cell;
        for (int k = 0; k < span.count; ++k) {
            cells[k] += value * w[k];
        }
    }
    const Span& rows = row_spans_[static_cast<std::size_t>(y)];
    for (int k = 0; k < rows.count; ++k) {
        const double wy = row_weights_[static_cast<std::size_t>(rows.first + k)];
        const std::size_t base = static_cast<std::size_t>(rows.cell + k) * output_.width;
        for (int c = 0; c < output_.width; ++c) {
            // A pixel thus enters with the product of its column and row weights, the share of the
            // cell's surface it covers.
            sums_[base + c] += line_[static_cast<std::size_t>(c)] * wy;
        }
    }
}

void AreaReducer::add_row(int y, const std::uint8_t* grey, int count, int x_start, int x_step) {
    // Scales bytes to the 0 to 1 range of the float overload: 255 becomes 1 and 51 becomes 0.2.
    add(y, grey, count, x_start, x_step, 1.0f / 255.0f);
}

void AreaReducer::add_row(int y, const float* grey, int count, int x_start, int x_step) {
    add(y, grey, count, x_start, x_step, 1.0f);
}

GreyImage AreaReducer::result() const {
    GreyImage out(output_.width, output_.height);
    if (pooling_ == Pooling::Darkest) {
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            // Cells still at 2 were never reached and come out white.
            out.values[i] = static_cast<float>(std::min(sums_[i], 1.0));
        }
        return out;
    }
    for (int y = 0; y < output_.height; ++y) {
        for (int x = 0; x < output_.width; ++x) {
            // The product equals the sum of all pixel weights in the cell. Dividing by it keeps
            // partly covered edges at their true grey: a white pixel covering half a cell gives
            // 0.5 / 0.5 = 1. The clamp removes rounding errors, and cells without coverage are not
            // written.
            const double coverage = row_coverage_[static_cast<std::size_t>(y)] *
                                    column_coverage_[static_cast<std::size_t>(x)];
            if (coverage > 0) {
                out.at(x, y) = static_cast<float>(std::clamp(
                    sums_[static_cast<std::size_t>(y) * output_.width + x] / coverage, 0.0, 1.0));
            }
        }
    }
    return out;
}

}  // namespace monopx
