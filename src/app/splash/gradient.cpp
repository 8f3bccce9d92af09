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

}  // namespace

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
        const double angle = i * std::numbers::pi / plan.steps;
        const Point next{centre.x + round_half_even(r * std::cos(angle)),
                         centre.y - round_half_even(r * std::sin(angle))};
        const Point mirrored{next.x, 2 * centre.y - next.y};
        plan.wedges.push_back(GradientWedge{Triangle{centre, upper, next}, i});
        plan.wedges.push_back(GradientWedge{Triangle{centre, lower, mirrored}, i});
        upper = next;
        lower = mirrored;
    }
    return plan;
}

void gradient_row(const GradientPlan& plan, int y, int left, std::span<std::uint8_t> out) {
    if (out.empty() || plan.wedges.empty()) {
        return;
    }
    // The boundary rays of the upper half, from the centre through the rim points, in picture
    // orientation turned upright (y grows upwards). Ray k separates wedges k and k + 1.
    const Point centre = plan.centre;
    std::vector<Point> rays;
    rays.reserve(static_cast<std::size_t>(plan.steps) + 1);
    rays.push_back(
        Point{plan.wedges[0].triangle.b.x - centre.x, centre.y - plan.wedges[0].triangle.b.y});
    for (std::size_t k = 0; k < plan.wedges.size(); k += 2) {
        const Point rim = plan.wedges[k].triangle.c;
        rays.push_back(Point{rim.x - centre.x, centre.y - rim.y});
    }
    // Pixel centres in doubled coordinates, so that everything stays whole: the centre of
    // pixel (x, y) is (2x + 1, 2y + 1). A row below the middle line is the mirror of one above.
    const long long qy = std::llabs(2LL * centre.y - (2LL * y + 1));
    // q lies at or clockwise of ray k (not further round than it) when cross(ray, q) <= 0.
    auto within = [&](std::size_t k, long long qx) {
        return static_cast<long long>(rays[k].x) * qy - static_cast<long long>(rays[k].y) * qx <= 0;
    };
    const int steps = plan.steps;
    // Along a row the angle falls from left to right, so the entry only ever goes down.
    long long qx = 2LL * left + 1 - 2LL * centre.x;
    std::size_t entry = 1;
    while (entry < static_cast<std::size_t>(steps) && !within(entry, qx)) {
        ++entry;
    }
    for (std::uint8_t& cell : out) {
        while (entry > 1 && within(entry - 1, qx)) {
            --entry;
        }
        cell = static_cast<std::uint8_t>(entry);
        qx += 2;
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
