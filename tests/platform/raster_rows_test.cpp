// The row spans of ellipses and rounded boxes against a reference: the plain formula, one
// 128-bit square root and division per row. The fast row code (64-bit rows, rows stepped
// from their neighbours) must agree with it on every row of every box size, from one pixel
// up to the largest boxes the canvas lets through. Likewise the pixels of lines, which are
// stepped from one division at their first pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/raster_paths.h"

namespace monopx::raster {
namespace {

// Largest s with s * s <= n, n >= 0.
Wide reference_isqrt(Wide n) {
    Wide s = static_cast<Wide>(std::sqrt(static_cast<long double>(n)));
    while (s > 0 && s * s > n) {
        --s;
    }
    while ((s + 1) * (s + 1) <= n) {
        ++s;
    }
    return s;
}

// Row y of the ellipse inscribed in a width x height box with its top-left pixel at (0, 0):
// the pixels whose centres lie inside or on the ellipse. In doubled coordinates about the
// centre, u = 2x + 1 - width and v = 2y + 1 - height, a pixel is inside when
// u^2 height^2 + v^2 width^2 <= width^2 height^2.
Span reference_ellipse_row(long long width, long long height, long long y) {
    const Wide w = width;
    const Wide h = height;
    const Wide v = 2 * static_cast<Wide>(y) + 1 - h;
    if (v * v >= h * h) {
        return {};
    }
    Wide m = reference_isqrt(w * w * (h * h - v * v)) / h;
    if ((m & 1) != ((w + 1) & 1)) {  // u has the parity of width + 1
        --m;
    }
    if (m < 0) {
        return {};
    }
    return Span{static_cast<long long>((-m + w - 1) / 2), static_cast<long long>((m + w - 1) / 2)};
}

// The row of a rounded box (corners clamped to the box, as BoxFigure does) from the reference
// ellipse rows.
Span reference_round_row(Rect box, long long cw, long long ch, long long y) {
    cw = std::clamp<long long>(cw, 0, box.width());
    ch = std::clamp<long long>(ch, 0, box.height());
    if (y < box.top || y >= box.bottom) {
        return {};
    }
    const long long left = box.left;
    const long long right = static_cast<long long>(box.right) - 1;
    if (cw == 0 || ch == 0) {
        return Span{left, right};
    }
    const long long from_top = y - box.top;
    const long long from_bottom = static_cast<long long>(box.bottom) - 1 - y;
    long long corner_row = -1;
    if (from_top < ch / 2) {
        corner_row = from_top;
    } else if (from_bottom < ch / 2) {
        corner_row = ch - 1 - from_bottom;
    }
    if (corner_row < 0) {
        return Span{left, right};
    }
    const Span s = reference_ellipse_row(cw, ch, corner_row);
    return s.empty() ? s : Span{left + s.first, right - s.first};
}

void expect_same(const Span& actual, const Span& expected, long long w, long long h, long long y) {
    if (expected.empty()) {
        EXPECT_TRUE(actual.empty()) << w << " x " << h << " row " << y;
        return;
    }
    EXPECT_EQ(actual.first, expected.first) << w << " x " << h << " row " << y;
    EXPECT_EQ(actual.last, expected.last) << w << " x " << h << " row " << y;
}

// Box sides drawn from every range that matters: tiny, bitmap sized, around the size where
// the row arithmetic changes from 64 to 128 bits, and the largest the canvas passes on
// (coordinates are clamped to +-2^24).
long long random_side(std::mt19937_64& rng) {
    switch (rng() % 5) {
        case 0:
            return 1 + static_cast<long long>(rng() % 16);
        case 1:
            return 1 + static_cast<long long>(rng() % 600);
        case 2:
            return (1LL << 15) - 40 + static_cast<long long>(rng() % 80);
        case 3:
            return 1 + static_cast<long long>(rng() % (1ULL << 20));
        default:
            return (1LL << 25) - static_cast<long long>(rng() % 5000);
    }
}

TEST(RasterRows, EllipseRowsOfEverySmallBoxMatchTheReference) {
    for (long long h = 1; h <= 70; ++h) {
        for (long long w = 1; w <= 70; ++w) {
            for (long long y = -1; y <= h; ++y) {
                expect_same(ellipse_row(w, h, y), reference_ellipse_row(w, h, y), w, h, y);
            }
        }
    }
}

TEST(RasterRows, EllipseRowsOfRandomBoxesMatchTheReference) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 20000; ++i) {
        const long long w = random_side(rng);
        const long long h = random_side(rng);
        // The first, last and middle rows and random ones.
        for (long long y : {0LL, h - 1, h / 2, (h - 1) / 2, 1LL, h - 2,
                            static_cast<long long>(rng() % static_cast<std::uint64_t>(h)),
                            static_cast<long long>(rng() % static_cast<std::uint64_t>(h))}) {
            if (y >= 0 && y < h) {
                expect_same(ellipse_row(w, h, y), reference_ellipse_row(w, h, y), w, h, y);
            }
        }
    }
    // Whole boxes of bitmap size, every row.
    for (int i = 0; i < 300; ++i) {
        const long long w = 1 + static_cast<long long>(rng() % 800);
        const long long h = 1 + static_cast<long long>(rng() % 800);
        for (long long y = 0; y < h; ++y) {
            expect_same(ellipse_row(w, h, y), reference_ellipse_row(w, h, y), w, h, y);
        }
    }
}

// Row walks as the figures make them (down from the top, sometimes starting mid-way,
// sometimes jumping or going back): each row stepped from the one above must still be exact,
// also on flat and tall ellipses whose half width jumps by many pixels from row to row.
TEST(RasterRows, SteppedEllipseRowsMatchTheReference) {
    std::mt19937_64 rng(4242);
    for (int i = 0; i < 3000; ++i) {
        const long long w = i % 3 == 0 ? 1 + static_cast<long long>(rng() % 40) : random_side(rng);
        const long long h = i % 3 == 1 ? 1 + static_cast<long long>(rng() % 40) : random_side(rng);
        EllipseRows rows(w, h);
        const long long rows_to_walk = std::min<long long>(h + 2, 700);
        long long y =
            rng() % 2 == 0 ? -1 : static_cast<long long>(rng() % static_cast<std::uint64_t>(h));
        for (long long k = 0; k < rows_to_walk; ++k, ++y) {
            if (rng() % 64 == 0) {
                y = static_cast<long long>(rng() % static_cast<std::uint64_t>(h)) - 1;
            }
            expect_same(rows.row(y), reference_ellipse_row(w, h, y), w, h, y);
        }
        // The last rows of the box, walked to its bottom and beyond.
        for (long long yy = std::max<long long>(0, h - 40); yy <= h; ++yy) {
            expect_same(rows.row(yy), reference_ellipse_row(w, h, yy), w, h, yy);
        }
    }
}

TEST(RasterRows, EllipseAndRoundBoxFigureRowsMatchTheReference) {
    std::mt19937_64 rng(77);
    auto coordinate = [&rng]() {
        return rng() % 4 == 0
                   ? static_cast<int>(static_cast<long long>(rng() % (1ULL << 25)) - (1LL << 24))
                   : static_cast<int>(rng() % 200) - 60;
    };
    for (int i = 0; i < 4000; ++i) {
        const Rect box = Rect{coordinate(), coordinate(), coordinate(), coordinate()}.normalised();
        if (box.is_empty()) {
            continue;
        }
        const int cw = static_cast<int>(rng() % 3 == 0 ? rng() % 400 : box.width() / 2);
        const int ch = static_cast<int>(rng() % 3 == 0 ? rng() % 400 : box.height() / 2);
        const BoxFigure ellipse(BoxFigure::Kind::Ellipse, box);
        const BoxFigure round(BoxFigure::Kind::RoundBox, box, cw, ch);
        // The rows near the top, the middle and the bottom, and one row beyond each end.
        const long long top = box.top;
        const long long bottom = box.bottom;
        const long long mid = top + (bottom - top) / 2;
        for (long long base : {top - 1, mid - 3, bottom - 5}) {
            for (long long y = base; y < base + 6; ++y) {
                Span e = reference_ellipse_row(box.width(), box.height(), y - top);
                if (!e.empty()) {
                    e = Span{box.left + e.first, box.left + e.last};
                }
                expect_same(ellipse.row(y), e, box.width(), box.height(), y);
                expect_same(round.row(y), reference_round_row(box, cw, ch, y), cw, ch, y);
            }
        }
    }
}

}  // namespace
}  // namespace monopx::raster

namespace monopx::raster {
namespace {

// The pixels of a line by the plain formula: for each major coordinate between the ends (the
// end b left out) the minor one of the line through the end with the smaller major
// coordinate, exact and rounded to nearest, one 128-bit division a pixel.
struct LinePixel {
    long long x, y, k;
    friend bool operator==(const LinePixel&, const LinePixel&) = default;
};
std::vector<LinePixel> reference_line(Point a, Point b, Rect clip) {
    std::vector<LinePixel> out;
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if (dx == 0 && dy == 0) {
        return out;
    }
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    auto major = [&](Point p) -> long long { return x_major ? p.x : p.y; };
    auto minor = [&](Point p) -> long long { return x_major ? p.y : p.x; };
    const Point c = major(a) < major(b) ? a : b;
    const Point d = major(a) < major(b) ? b : a;
    const long long lo = std::max(major(c), static_cast<long long>(x_major ? clip.left : clip.top));
    const long long hi =
        std::min(major(d), static_cast<long long>(x_major ? clip.right : clip.bottom) - 1);
    for (long long m = lo; m <= hi; ++m) {
        if (m == major(b)) {
            continue;
        }
        const long long n =
            minor(c) +
            static_cast<long long>(floor_div(
                2 * static_cast<Wide>(m - major(c)) * (minor(d) - minor(c)) + (major(d) - major(c)),
                2 * static_cast<Wide>(major(d) - major(c))));
        const LinePixel p{x_major ? m : n, x_major ? n : m, std::llabs(m - major(a))};
        if (p.x >= clip.left && p.x < clip.right && p.y >= clip.top && p.y < clip.bottom) {
            out.push_back(p);
        }
    }
    return out;
}

TEST(RasterRows, SteppedLinePixelsMatchTheReference) {
    // Short and long lines in every direction, slopes near 0, 1/2 and 1, and ends far outside
    // the clip, up to the whole int range.
    std::mt19937_64 rng(20270103);
    auto coordinate = [&](int kind) -> int {
        switch (kind) {
            case 0:
                return static_cast<int>(rng() % 60) - 10;
            case 1:
                return static_cast<int>(rng() % 2000) - 1000;
            default:
                return static_cast<int>(static_cast<std::uint32_t>(rng()));
        }
    };
    const Rect clips[] = {{0, 0, 40, 30}, {-5, 3, 7, 9}, {0, 0, 393, 192}};
    for (int i = 0; i < 30000; ++i) {
        const int kind = static_cast<int>(rng() % 3);
        Point a{coordinate(kind), coordinate(kind)};
        Point b{coordinate(kind), coordinate(kind)};
        if (i % 4 == 0) {
            b.y = a.y + static_cast<int>(rng() % 3) - 1;  // nearly flat
        } else if (i % 4 == 1) {
            b.y = static_cast<int>(a.y + (static_cast<long long>(b.x) - a.x) / 2);  // halves
        }
        const Rect clip = clips[i % 3];
        std::vector<LinePixel> walked;
        for_each_line_pixel(a, b, clip, [&](long long x, long long y, long long k) {
            walked.push_back(LinePixel{x, y, k});
        });
        ASSERT_EQ(walked, reference_line(a, b, clip))
            << "from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
    }
}

}  // namespace
}  // namespace monopx::raster
