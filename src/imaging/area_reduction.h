#pragma once

#include <cstdint>
#include <vector>

#include "imaging/grey_image.h"

namespace monopx {

// How the source pixels on an output pixel become its grey.
enum class Pooling {
    Average,  // their mean, each weighed by how much of it lies inside (a box filter)
    Darkest,  // the darkest of them, so that a line thinner than an output pixel keeps it
              // black; a pixel counts for an output pixel when at least half of it lies
              // inside, or (enlarging) when it covers at least half of the output pixel
};

// A part of a source image in source pixels; may start and end between pixels.
struct SourceArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Area averaging: each output pixel becomes the mean grey of the source area that falls on it,
// every source pixel weighed by how much of it lies inside (a box filter, as image tools reduce
// by default). The source is fed row by row, so only the output-sized sums are held: a
// 100-megapixel image needs no copy of its own. An output pixel the source area does not reach
// stays white. A source of exactly the output size maps pixel for pixel.
class AreaReducer {
  public:
    // `source_size` is the whole source; `area` the part of it that is reduced to `output`.
    // Precondition: output width and height >= 1, area inside the source and not empty.
    AreaReducer(PixelSize source_size, SourceArea area, PixelSize output,
                Pooling pooling = Pooling::Average);

    // One source row (or the pixels x_start, x_start + x_step, ... of it, as interlaced
    // files deliver them): `count` grey values 0 (black) .. 255 (white). Rows may come in any
    // order; each source pixel must be added once (the mean divides by the area of all of them).
    void add_row(int y, const std::uint8_t* grey, int count, int x_start = 0, int x_step = 1);
    // The same with grey values 0 .. 1 (a reduced working copy fed again).
    void add_row(int y, const float* grey, int count, int x_start = 0, int x_step = 1);

    PixelSize output_size() const { return output_; }
    // True when source row y reaches any output pixel (rows outside the area can be skipped).
    bool uses_row(int y) const;

    // The grey of each output pixel, 0 black .. 1 white.
    GreyImage result() const;

  private:
    struct Span {
        int first = 0;  // index into weights_ of the first output cell
        int cell = 0;   // the first output cell covered
        int count = 0;  // how many cells
    };
    static void plan_axis(int source_length, double start, double length, int output_length,
                          std::vector<Span>& spans, std::vector<float>& weights);
    template <typename T>
    void add(int y, const T* grey, int count, int x_start, int x_step, float scale);
    template <typename T>
    void add_darkest(int y, const T* grey, int count, int x_start, int x_step, float scale);

    PixelSize output_;
    Pooling pooling_;
    float column_half_ = 0, row_half_ = 0;  // Darkest: the least weight that counts
    std::vector<Span> column_spans_, row_spans_;
    std::vector<float> column_weights_, row_weights_;
    std::vector<double> column_coverage_, row_coverage_;  // the weight each cell receives
    std::vector<double> sums_;
    std::vector<float> line_;
};

}  // namespace monopx
