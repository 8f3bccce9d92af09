#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace monopx {

// A colour of the splash: one byte each for red, green and blue.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Triangle {
    Point a;
    Point b;
    Point c;
};

// One wedge of the angular gradient: a triangle from the centre out to two points on the
// circle of radius `radius`, filled with entry `colour_index` (1..steps) of the colour table.
struct GradientWedge {
    Triangle triangle;
    int colour_index = 0;
};

// What the angular gradient paints into a box, in the box's own pixel coordinates. Wedge i of
// the upper half spans the angles (i - 1) x pi / steps to i x pi / steps, measured from the
// right-hand side upwards; its mirror image below the horizontal line through the centre has
// the same colour. So the right-hand side gets the first colour, the left-hand side the second.
struct GradientPlan {
    int steps = 0;             // at least 3
    std::vector<Rgb> colours;  // steps + 1 entries; entry 0 is the first colour
    int radius = 0;            // reaches beyond every corner of the box
    Point centre;
    std::vector<GradientWedge> wedges;  // for each step the upper wedge, then its mirror
};

// The direction of a rim point: cos and sin of the angle i x pi / steps (0 <= i <= steps,
// the angle being the double that `i * pi / steps` gives), within one unit in the last place
// of what the maths library returns, and the same rim points for every radius a screen can
// have. Worked out here because the library's sine and cosine fault in some 300 KB of its
// tables, which would stay resident for the rest of the run after the splash is gone.
struct RimDirection {
    double cos = 0;
    double sin = 0;
};
RimDirection rim_direction(int i, int steps);

// The colour table of a gradient of `steps` steps: entry i lies i / steps of the way from
// `first` to `second`, each channel rounded to the nearest whole number, halves to even.
std::vector<Rgb> colour_table(Rgb first, Rgb second, int steps);

// Plans the angular gradient for a region whose bounding box is `bounds` (right and bottom
// exclusive). A step count below 3 is raised to 3. Painting is left to the caller, clipped to
// the region: the wedges reach beyond the box.
GradientPlan fuelle_verlauf(const Rect& bounds, Rgb first, Rgb second, std::uint8_t steps);

// Rasterises the plan for one pixel row: out[k] receives the colour entry (1..steps) of pixel
// (left + k, y). A pixel takes the wedge that holds its centre; a centre on the boundary of two
// wedges goes to the one nearer the right-hand side, above and below the middle line alike, so
// the two halves mirror each other exactly and no pixel is left out. Inside the planned box the
// wedges' far edges lie beyond every pixel, so they are treated as reaching infinitely far.
void gradient_row(const GradientPlan& plan, int y, int left, std::span<std::uint8_t> out);

// gradient_row for many rows of one plan: the boundary rays are worked out once, and each row
// is filled run by run (a wedge's pixels of a row are one run), not pixel by pixel. Rows y and
// 2 x centre.y - 1 - y are always equal (the two halves mirror each other).
class GradientRaster {
  public:
    explicit GradientRaster(const GradientPlan& plan);
    void row(int y, int left, std::span<std::uint8_t> out) const;
    // The same row as runs, left to right: pixels [first, end) of the `count` pixels from
    // `left` on hold colour entry `entry`. Work per run, not per pixel.
    using RunSink = std::function<void(std::size_t first, std::size_t end, std::uint8_t entry)>;
    void runs(int y, int left, std::size_t count, const RunSink& run) const;

  private:
    // The first pixel k in [from, count) of the row whose centre (qx0 + 2k, qy in doubled
    // coordinates) lies at or clockwise of ray `ray`; count when there is none.
    std::size_t first_within(std::size_t ray, long long qy, long long qx0, std::size_t from,
                             std::size_t count) const;

    Point centre_;
    int steps_ = 0;
    std::vector<Point> rays_;  // boundary rays of the upper half, y growing upwards
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Places a rectangle by the action named (compared exactly). "screen_center" keeps the
// rectangle's size and centres it on a screen of `screen` pixels, all in whole numbers with
// division truncating toward zero. Any other action returns the rectangle unchanged.
Rect rechteck_aktion(std::string_view action, const Rect& rect, ScreenSize screen);

}  // namespace monopx
