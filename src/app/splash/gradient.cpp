#include "app/splash/gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/rounding.h"

namespace monopx {

namespace {

std::uint8_t channel_between(int first, int second, int i, int steps) {
    const double value = first + static_cast<double>(second - first) * i / steps;
    return static_cast<std::uint8_t>(std::clamp(round_half_even(value), 0, 255));
}

// pi / 2 in two parts: the first is pi / 2 rounded to a long double's 64 bits, the second
// the rest. The angle is reduced by them, so that it keeps its precision next to pi / 2 and
// pi, where a cosine or a sine is tiny.
constexpr long double kHalfPiHigh = 0xc90fdaa22168c235p-63L;
constexpr long double kHalfPiLow = -2.508278806334166134711975254977e-20L;

// The Taylor series to the 25th power, by Horner, in long double: for |r| <= pi / 4 the
// error is far below a double's last place.
long double sin_near_zero(long double r) {
    const long double r2 = r * r;
    long double s = 1.0L;
    for (int k = 12; k >= 1; --k) {
        s = 1.0L - r2 / ((2.0L * k) * (2.0L * k + 1.0L)) * s;
    }
    return r * s;
}

long double cos_near_zero(long double r) {
    const long double r2 = r * r;
    long double c = 1.0L;
    for (int k = 12; k >= 1; --k) {
        c = 1.0L - r2 / ((2.0L * k - 1.0L) * (2.0L * k)) * c;
    }
    return c;
}

}  // namespace

RimDirection rim_direction(int i, int steps) {
    const double planned_angle = i * std::numbers::pi / steps;
    const long double angle = planned_angle;
    if (angle <= kHalfPiHigh / 2) {
        return {static_cast<double>(cos_near_zero(angle)),
                static_cast<double>(sin_near_zero(angle))};
    }
    // The subtractions from pi / 2 and pi are exact (the two numbers lie within a factor of
    // two of each other); the low part then adds what the high part lacks.
    if (angle <= 3 * kHalfPiHigh / 2) {
        const long double r = (kHalfPiHigh - angle) + kHalfPiLow;
        return {static_cast<double>(sin_near_zero(r)), static_cast<double>(cos_near_zero(r))};
    }
    const long double r = (2 * kHalfPiHigh - angle) + 2 * kHalfPiLow;
    return {static_cast<double>(-cos_near_zero(r)), static_cast<double>(sin_near_zero(r))};
}

std::vector<Rgb> colour_table(Rgb first, Rgb second, int steps) {
    std::vector<Rgb> table;
    table.reserve(static_cast<std::size_t>(steps) + 1);
    table.push_back(first);
    for (int i = 1; i <= steps; ++i) {
        table.push_back(Rgb{channel_between(first.red, second.red, i, steps),
                            channel_between(first.green, second.green, i, steps),
                            channel_between(first.blue, second.blue, i, steps)});
    }
    return table;
}

GradientPlan fuelle_verlauf(const Rect& bounds, Rgb first, Rgb second, std::uint8_t steps) {
    GradientPlan plan;
    plan.steps = std::max<int>(steps, 3);
    plan.colours = colour_table(first, second, plan.steps);

    const int w = bounds.width();
    const int h = bounds.height();
    const double m = std::max(w, h);
    plan.radius = round_half_even(std::sqrt(2.0 * m * m));
    plan.centre =
        Point{round_half_even(bounds.left + w / 2.0), round_half_even(bounds.top + h / 2.0)};

    const Point centre = plan.centre;
    const int r = plan.radius;
    Point upper{centre.x + r, centre.y};
    Point lower = upper;
    plan.wedges.reserve(2 * static_cast<std::size_t>(plan.steps));
    for (int i = 1; i <= plan.steps; ++i) {
        const RimDirection direction = rim_direction(i, plan.steps);
        const Point next{centre.x + round_half_even(r * direction.cos),
                         centre.y - round_half_even(r * direction.sin)};
        const Point mirrored{next.x, 2 * centre.y - next.y};
        plan.wedges.push_back(GradientWedge{Triangle{centre, upper, next}, i});
        plan.wedges.push_back(GradientWedge{Triangle{centre, lower, mirrored}, i});
        upper = next;
        lower = mirrored;
    }
    return plan;
}

void gradient_row(const GradientPlan& plan, int y, int left, std::span<std::uint8_t> out) {
    GradientRaster(plan).row(y, left, out);
}

GradientRaster::GradientRaster(const GradientPlan& plan)
    : centre_(plan.centre), steps_(plan.wedges.empty() ? 0 : plan.steps) {
    if (steps_ == 0) {
        return;
    }
    // The boundary rays of the upper half, from the centre through the rim points, in picture
    // orientation turned upright (y grows upwards). Ray k separates wedges k and k + 1.
    rays_.reserve(static_cast<std::size_t>(steps_) + 1);
    rays_.push_back(
        Point{plan.wedges[0].triangle.b.x - centre_.x, centre_.y - plan.wedges[0].triangle.b.y});
    for (std::size_t k = 0; k < plan.wedges.size(); k += 2) {
        const Point rim = plan.wedges[k].triangle.c;
        rays_.push_back(Point{rim.x - centre_.x, centre_.y - rim.y});
    }
}

namespace {

// q = (qx, qy) lies at or clockwise of the ray (not further round than it).
bool within(Point ray, long long qx, long long qy) {
    return static_cast<long long>(ray.x) * qy - static_cast<long long>(ray.y) * qx <= 0;
}

long long floor_div(long long a, long long b) {  // b > 0
    return a / b - ((a % b != 0 && a < 0) ? 1 : 0);
}

long long ceil_div(long long a, long long b) {
    return -floor_div(-a, b);
}  // b > 0

}  // namespace

std::size_t GradientRaster::first_within(std::size_t ray, long long qy, long long qx0,
                                         std::size_t from, std::size_t count) const {
    const Point r = rays_[ray];
    auto inside = [&](std::size_t k) { return within(r, qx0 + 2 * static_cast<long long>(k), qy); };
    if (r.y <= 0) {
        // Along the row the test does not change (or, never on a planned rim, changes the
        // other way): look pixel by pixel.
        std::size_t k = from;
        while (k < count && !inside(k)) {
            ++k;
        }
        return k;
    }
    // r.x * qy <= r.y * qx holds from qx = ceil(r.x * qy / r.y) on.
    const long long qx_min = ceil_div(static_cast<long long>(r.x) * qy, r.y);
    long long k = ceil_div(qx_min - qx0, 2);
    k = std::clamp<long long>(k, static_cast<long long>(from), static_cast<long long>(count));
    auto at = static_cast<std::size_t>(k);
    // The arithmetic is exact; these steps only guard it.
    while (at > from && inside(at - 1)) {
        --at;
    }
    while (at < count && !inside(at)) {
        ++at;
    }
    return at;
}

void GradientRaster::row(int y, int left, std::span<std::uint8_t> out) const {
    runs(y, left, out.size(), [&](std::size_t first, std::size_t end, std::uint8_t entry) {
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(first),
                  out.begin() + static_cast<std::ptrdiff_t>(end), entry);
    });
}

void GradientRaster::runs(int y, int left, std::size_t count, const RunSink& run) const {
    if (count == 0 || steps_ == 0) {
        return;
    }
    // Pixel centres in doubled coordinates, so that everything stays whole: the centre of
    // pixel (x, y) is (2x + 1, 2y + 1). A row below the middle line is the mirror of one above.
    const long long qy = std::llabs(2LL * centre_.y - (2LL * y + 1));
    const long long qx0 = 2LL * left + 1 - 2LL * centre_.x;
    const auto steps = static_cast<std::size_t>(steps_);
    // Along a row the angle falls from left to right, so the entry only ever goes down: each
    // run ends where the next ray to the right takes the pixels.
    std::size_t entry = 1;
    while (entry < steps && !within(rays_[entry], qx0, qy)) {
        ++entry;
    }
    std::size_t k = 0;
    while (k < count) {
        const long long qx = qx0 + 2 * static_cast<long long>(k);
        while (entry > 1 && within(rays_[entry - 1], qx, qy)) {
            --entry;
        }
        const std::size_t end = entry > 1 ? first_within(entry - 1, qy, qx0, k + 1, count) : count;
        run(k, end, static_cast<std::uint8_t>(entry));
        k = end;
    }
}

Rect rechteck_aktion(std::string_view action, const Rect& rect, ScreenSize screen) {
    if (action != "screen_center") {
        return rect;
    }
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int left = screen.width / 2 - w / 2;
    const int top = screen.height / 2 - h / 2;
    return Rect{left, top, left + w, top + h};
}

}  // namespace monopx
