// Pixel-exact regression of the figure and line drawing: a fixed, reproducible sweep of
// thousands of figures (random, degenerate, huge, negative and clipped boxes; every pen mode,
// colour, style and brush; pen widths 1..5, 10 and 15) drawn on noisy bitmaps of several
// sizes, each group summarised by a checksum of every resulting bitmap. The checksums were
// recorded from the straightforward row-by-row implementation; optimisations of the raster
// code must reproduce them exactly. The rectangles of width 4 and more (and rounded ones
// without corners) were recorded again when their outer corners became square.
//
// When the drawing rules are changed on purpose, the failure messages print the new table
// lines to paste below.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "platform/canvas.h"

namespace monopx {
namespace {

enum class Figure { Rectangle, Ellipse, RoundRect, Line };

// splitmix64: the same sequence on every platform and standard library.
class Sequence {
  public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A whole number in lo..hi (inclusive).
    long long in(long long lo, long long hi) {
        return lo + static_cast<long long>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(int percent) { return in(0, 99) < percent; }

  private:
    std::uint64_t state_;
};

// FNV-1a over the bitmap's size and pixels.
class Checksum {
  public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            add_byte(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void add(const MonoBitmap& b) {
        add(static_cast<std::uint64_t>(b.width()));
        add(static_cast<std::uint64_t>(b.height()));
        for (int y = 0; y < b.height(); ++y) {
            const std::uint8_t* row = b.row(y);
            for (int x = 0; x < b.width(); ++x) {
                add_byte(row[x]);
            }
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    void add_byte(std::uint8_t v) { hash_ = (hash_ ^ v) * 0x100000001b3ULL; }
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

int clamp_int(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// One coordinate of a box on a bitmap `extent` pixels along that axis.
int coordinate(Sequence& s, int extent) {
    switch (s.in(0, 9)) {
        case 0:  // far outside, either side
            return clamp_int(s.in(-200000, 200000));
        case 1: {  // the extremes and the edges of the coordinate clamp
            static constexpr std::array<long long, 9> kExtremes = {
                INT_MIN,      INT_MAX,         -(1LL << 24) - 3,
                -(1LL << 24), (1LL << 24) + 2, 1LL << 24,
                -(1LL << 30), 1LL << 30,       0};
            return clamp_int(kExtremes[static_cast<std::size_t>(s.in(0, 8))]);
        }
        case 2:  // somewhat outside
            return clamp_int(s.in(-3 * extent - 40, 4 * extent + 40));
        default:  // on the bitmap or just beside it
            return clamp_int(s.in(-20, extent + 20));
    }
}

Rect random_box(Sequence& s, const MonoBitmap& b) {
    Rect r{coordinate(s, b.width()), coordinate(s, b.height()), coordinate(s, b.width()),
           coordinate(s, b.height())};
    if (s.chance(25)) {
        // Small and degenerate boxes: 0..6 pixels in either direction.
        r.right = clamp_int(static_cast<long long>(r.left) + s.in(-6, 6));
        r.bottom = clamp_int(static_cast<long long>(r.top) + s.in(-6, 6));
    }
    return r;
}

int random_corner(Sequence& s, long long extent) {
    switch (s.in(0, 5)) {
        case 0:
            return 0;
        case 1:
            return clamp_int(s.in(-40, 40));
        case 2:
            return clamp_int(s.in(INT_MIN / 2, INT_MAX / 2));
        default:  // what the rounded-rectangle tool passes: half the box
            return clamp_int(std::min<long long>(std::llabs(extent) / 2, INT_MAX));
    }
}

void draw(Canvas& c, Figure f, Rect box, Sequence& s) {
    switch (f) {
        case Figure::Rectangle:
            c.rectangle(box);
            break;
        case Figure::Ellipse:
            c.ellipse(box);
            break;
        case Figure::RoundRect:
            c.round_rect(box, random_corner(s, static_cast<long long>(box.right) - box.left),
                         random_corner(s, static_cast<long long>(box.bottom) - box.top));
            break;
        case Figure::Line:
            c.move_to({box.left, box.top});
            c.line_to({box.right, box.bottom});
            if (s.chance(30)) {  // a second segment continues the style phase
                c.line_to({box.left, box.bottom});
            }
            break;
    }
}

void random_tools(Canvas& c, Sequence& s, int width) {
    c.pen.width = width;
    c.pen.colour = s.chance(50) ? Colour::Black : Colour::White;
    c.pen.mode = static_cast<PenMode>(s.in(0, 2));
    c.pen.style = static_cast<PenStyle>(s.in(0, 3));
    c.brush.colour = s.chance(50) ? Colour::Black : Colour::White;
    c.brush.style = s.chance(50) ? BrushStyle::Solid : BrushStyle::Clear;
}

MonoBitmap noisy_bitmap(Sequence& s, int width, int height) {
    MonoBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = b.row(y);
        for (int x = 0; x < width; ++x) {
            row[x] = static_cast<std::uint8_t>(s.next() & 1u);
        }
    }
    return b;
}

// The checksum of one group: every small box (sizes 1..16, on and across the top-left edge)
// and `random_cases` random figures, each on a fresh noisy bitmap.
std::uint64_t group_checksum(Figure f, int width, int random_cases) {
    Sequence s(0x5eed0000ULL + static_cast<std::uint64_t>(f) * 1000 +
               static_cast<std::uint64_t>(width));
    Checksum sum;
    for (int offset : {3, -2}) {
        for (int h = 1; h <= 16; ++h) {
            for (int w = 1; w <= 16; ++w) {
                MonoBitmap b = noisy_bitmap(s, 24, 22);
                Canvas c(b);
                random_tools(c, s, width);
                draw(c, f, Rect{offset, offset + 1, offset + w, offset + 1 + h}, s);
                sum.add(b);
            }
        }
    }
    static constexpr std::array<std::pair<int, int>, 7> kSizes = {
        {{393, 192}, {131, 64}, {37, 23}, {8, 8}, {1, 1}, {200, 3}, {3, 150}}};
    for (int i = 0; i < random_cases; ++i) {
        const auto [bw, bh] = kSizes[static_cast<std::size_t>(s.in(0, kSizes.size() - 1))];
        MonoBitmap b = noisy_bitmap(s, bw, bh);
        Canvas c(b);
        random_tools(c, s, width);
        draw(c, f, random_box(s, b), s);
        sum.add(b);
    }
    return sum.value();
}

struct Golden {
    Figure figure;
    int width;
    std::uint64_t checksum;
};

const char* figure_name(Figure f) {
    switch (f) {
        case Figure::Rectangle:
            return "Rectangle";
        case Figure::Ellipse:
            return "Ellipse";
        case Figure::RoundRect:
            return "RoundRect";
        case Figure::Line:
            return "Line";
    }
    return "?";
}

constexpr int kRandomCases = 1000;

constexpr Golden kGolden[] = {
    {Figure::Rectangle, 1, 0x89b032b9ef1264c7ULL},  {Figure::Rectangle, 2, 0xe821f52a74478535ULL},
    {Figure::Rectangle, 3, 0xeacf68b09c4e7459ULL},  {Figure::Rectangle, 4, 0x30383ed01e88c113ULL},
    {Figure::Rectangle, 5, 0xab09ad7076dfe585ULL},  {Figure::Rectangle, 10, 0x6a3ee5cf6c38ba76ULL},
    {Figure::Rectangle, 15, 0x345645ee6fbf69e0ULL}, {Figure::Ellipse, 1, 0x14088f1d9a3e5345ULL},
    {Figure::Ellipse, 2, 0x91c0f8e1c0d64b9cULL},    {Figure::Ellipse, 3, 0x9b73fd494bdbf06fULL},
    {Figure::Ellipse, 4, 0xa58065f0209746f4ULL},    {Figure::Ellipse, 5, 0x5767574d0cdafdaaULL},
    {Figure::Ellipse, 10, 0xbb12adaaecd643b5ULL},   {Figure::Ellipse, 15, 0x1aad1f5ceac64d96ULL},
    {Figure::RoundRect, 1, 0xd70c4182dd1ea38fULL},  {Figure::RoundRect, 2, 0xd95ce33b74abe129ULL},
    {Figure::RoundRect, 3, 0xcb72a80aa1149c14ULL},  {Figure::RoundRect, 4, 0xbb4248ec752bd011ULL},
    {Figure::RoundRect, 5, 0x2bae131f125d3845ULL},  {Figure::RoundRect, 10, 0x57d625df955e0c73ULL},
    {Figure::RoundRect, 15, 0xf0f64575818b668bULL}, {Figure::Line, 1, 0xd6a4def99c6632ceULL},
    {Figure::Line, 2, 0xe20918417b71ff82ULL},       {Figure::Line, 3, 0x470242f674b7fbe0ULL},
    {Figure::Line, 4, 0xa2dc9dfaf2cb5a74ULL},       {Figure::Line, 5, 0x03c06e0c551f01ebULL},
    {Figure::Line, 10, 0x488f6d42948afb8aULL},      {Figure::Line, 15, 0x58feb6a710ad0658ULL},
};

TEST(RasterGolden, EveryFigureAndWidthReproducesTheRecordedPixels) {
    for (const Golden& g : kGolden) {
        const std::uint64_t actual = group_checksum(g.figure, g.width, kRandomCases);
        char line[96];
        std::snprintf(line, sizeof line, "{Figure::%s, %d, 0x%016llxULL},", figure_name(g.figure),
                      g.width, static_cast<unsigned long long>(actual));
        EXPECT_EQ(actual, g.checksum) << line;
    }
}

}  // namespace
}  // namespace monopx
