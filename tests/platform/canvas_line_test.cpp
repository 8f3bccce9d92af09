// Lines: start included, end excluded, the same pixels both ways, styles, wide pens, clipping.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/canvas.h"
#include "platform_fixtures.h"

namespace monopx {
namespace {

using testing::bitmap_from;
using testing::crop;
using testing::rows_of;

// Draws one line with a single move_to and line_to on a fresh bitmap and returns the result. The
// tests rely on a new bitmap being all white and on the default pen being black, solid and one
// pixel wide.
MonoBitmap line_on(int width, int height, Point a, Point b, Pen pen = {}) {
    MonoBitmap bmp(width, height);
    Canvas c(bmp);
    c.pen = pen;
    c.move_to(a);
    c.line_to(b);
    return bmp;
}

// The offset from the start of a line to its end, so negative values go left or up.
struct Octant {
    int dx;
    int dy;
};

// One line per octant, the axes and the diagonals, all from the middle of a 41 x 41 bitmap.
constexpr Octant kDirections[] = {{13, 5},  {5, 13},  {-5, 13}, {-13, 5}, {-13, -5}, {-5, -13},
                                  {5, -13}, {13, -5}, {17, 0},  {0, 17},  {-17, 0},  {0, -17},
                                  {9, 9},   {-9, 9},  {-9, -9}, {9, -9},  {1, 0},    {0, -1},
                                  {1, 1},   {2, 1},   {-1, 2},  {20, 19}, {-19, -20}};

TEST(CanvasLine, EveryOctantCoversStartNotEndOnePixelPerStep) {
    // The largest offset in the table is 20, so from (20, 20) each end stays within 0..40 and its
    // pixel can be read.
    const Point a{20, 20};
    for (const Octant& d : kDirections) {
        SCOPED_TRACE(::testing::Message() << "direction " << d.dx << "," << d.dy);
        const Point b{a.x + d.dx, a.y + d.dy};
        const MonoBitmap bmp = line_on(41, 41, a, b);
        // The longer side gives the pixel count because the end is left out: {13, 5} has 13 black
        // pixels, not 14.
        const int steps = std::max(std::abs(d.dx), std::abs(d.dy));
        EXPECT_EQ(bmp.count(Colour::Black), steps);
        EXPECT_EQ(bmp.pixel(a.x, a.y), Colour::Black);
        EXPECT_EQ(bmp.pixel(b.x, b.y), Colour::White);
        // Every pixel is within half a pixel of the exact line, and there is one per step of
        // the major axis.
        const bool x_major = std::abs(d.dx) >= std::abs(d.dy);
        for (int k = 0; k < steps; ++k) {
            // Walks away from the start in the direction of the line. The major offset is never
            // zero, as the table has no {0, 0}, so the division below is defined.
            const int major = (x_major ? d.dx : d.dy) > 0 ? k : -k;
            // The ideal minor offset at this step. For {13, 5} and k = 3 it is 3 * 5 / 13 = 1.15,
            // so the pixel must be at m = 1.
            const double exact =
                static_cast<double>(major) * (x_major ? d.dy : d.dx) / (x_major ? d.dx : d.dy);
            int found = 0;
            for (int m = -20; m <= 20; ++m) {
                const int x = a.x + (x_major ? major : m);
                const int y = a.y + (x_major ? m : major);
                if (bmp.contains(x, y) && bmp.pixel(x, y) == Colour::Black) {
                    ++found;
                    // The limit includes 0.5, so a tie may go either way: {2, 1} at k = 1 is
                    // exactly 0.5 and both m = 0 and m = 1 pass.
                    EXPECT_LE(std::abs(m - exact), 0.5) << "step " << k;
                }
            }
            // One pixel at each step, together with the total count above, rules out stray pixels
            // elsewhere on the bitmap.
            EXPECT_EQ(found, 1) << "step " << k;
        }
    }
}

TEST(CanvasLine, ReverseCoversTheSamePixelsApartFromTheEnds) {
    const Point a{20, 20};
    for (const Octant& d : kDirections) {
        SCOPED_TRACE(::testing::Message() << "direction " << d.dx << "," << d.dy);
        const Point b{a.x + d.dx, a.y + d.dy};
        MonoBitmap forward = line_on(41, 41, a, b);
        MonoBitmap backward = line_on(41, 41, b, a);
        // Each run lacks only its own end, so filling that in makes the two comparable. Ties must
        // then fall on the same pixel both ways, which the octant test leaves open.
        forward.set_pixel(b.x, b.y, Colour::Black);
        backward.set_pixel(a.x, a.y, Colour::Black);
        EXPECT_EQ(rows_of(forward), rows_of(backward));
    }
}

TEST(CanvasLine, ShallowLineRoundsToNearestRow) {
    // The exact rows at x = 0..4 are 0, 0.4, 0.8, 1.2 and 1.6, which round to 0, 0, 1, 1 and 2.
    // The end (5, 2) stays white.
    EXPECT_EQ(rows_of(line_on(6, 3, {0, 0}, {5, 2})), rows_of(bitmap_from({
                                                          "##....",
                                                          "..##..",
                                                          "....#.",
                                                      })));
}

TEST(CanvasLine, ZeroLengthDrawsNothingForAnyPen) {
    for (int width = 1; width <= 5; ++width) {
        Pen pen;
        pen.width = width;
        MonoBitmap bmp(10, 10);
        Canvas c(bmp);
        c.pen = pen;
        c.move_to({4, 4});
        // Start and end are the same pixel and the end is excluded, so even a wide pen must not
        // stamp its disc here.
        c.line_to({4, 4});
        EXPECT_EQ(bmp.count(Colour::Black), 0) << "width " << width;
        EXPECT_EQ(c.pen_pos(), (Point{4, 4}));
    }
}

TEST(CanvasLine, LineToMovesThePenAndJoinsSegmentsWithoutGaps) {
    MonoBitmap bmp(12, 12);
    Canvas c(bmp);
    c.move_to({1, 1});
    c.line_to({6, 1});
    EXPECT_EQ(c.pen_pos(), (Point{6, 1}));
    c.line_to({6, 6});
    c.line_to({1, 1});
    // Each segment covers its own start, so the closed path has every corner once.
    EXPECT_EQ(bmp.count(Colour::Black), 5 + 5 + 5);
    // These corners are the excluded end of one segment and are drawn only as the start of the
    // next.
    EXPECT_EQ(bmp.pixel(6, 1), Colour::Black);
    EXPECT_EQ(bmp.pixel(6, 6), Colour::Black);
}

TEST(CanvasLine, WidePenFootprintIsARoundDisc) {
    // A one-step line stamps the disc once, on the start pixel.
    struct Case {
        int width;
        std::vector<std::string> rows;
    };
    // An even width has no middle pixel and reaches one further up and left: around (3, 3), width
    // 4 covers 1..4 and width 5 covers 1..5. The corners are cut from width 4 on.
    const Case cases[] = {
        {2, {".......", ".......", "..##...", "..##...", ".......", ".......", "......."}},
        {3, {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."}},
        {4, {".......", "..##...", ".####..", ".####..", "..##...", ".......", "......."}},
        {5, {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
    };
    for (const Case& tc : cases) {
        Pen pen;
        pen.width = tc.width;
        // Draw from (3, 3) to (3, 4): only (3, 3) is on the path.
        EXPECT_EQ(rows_of(line_on(7, 7, {3, 3}, {3, 4}, pen)), tc.rows) << "width " << tc.width;
    }
}

TEST(CanvasLine, WidePenIsTheThinLineWidenedByTheDisc) {
    for (int width = 2; width <= 5; ++width) {
        Pen pen;
        pen.width = width;
        const Point a{8, 9};
        const Point b{30, 17};
        const MonoBitmap thin = line_on(40, 30, a, b);
        const MonoBitmap wide = line_on(40, 30, a, b, pen);
        // A one-step line leaves a single disc centred on (20, 15), which serves as the stamp for
        // the reference.
        const MonoBitmap dot = line_on(40, 30, {20, 15}, {20, 16}, pen);
        // Reference: the disc stamped on every pixel of the thin line.
        MonoBitmap expected(40, 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (thin.pixel(x, y) != Colour::Black) {
                    continue;
                }
                for (int v = 0; v < 30; ++v) {
                    for (int u = 0; u < 40; ++u) {
                        if (dot.pixel(u, v) == Colour::Black) {
                            // Subtracting (20, 15) turns a disc pixel into an offset from its
                            // centre, so (19, 14) stamps the pixel up and left of (x, y).
                            // Overlapping stamps just set black again.
                            expected.set_pixel_clipped(x + u - 20, y + v - 15, Colour::Black);
                        }
                    }
                }
            }
        }
        EXPECT_EQ(rows_of(wide), rows_of(expected)) << "width " << width;
    }
}

TEST(CanvasLine, StylesFollowTheirRunsAndIgnoreWidePens) {
    struct Case {
        PenStyle style;
        int width;
        const char* row;
    };
    // Dot repeats every 4 pixels and the two dash styles every 16, so 24 pixels also show the
    // start of a second period.
    const Case cases[] = {
        {PenStyle::Solid, 1, "########################"},
        {PenStyle::Dot, 1, "##..##..##..##..##..##.."},
        {PenStyle::DashDot, 1, "######....##....######.."},
        {PenStyle::DashDotDot, 1, "######..##..##..######.."},
    };
    for (const Case& tc : cases) {
        Pen pen;
        pen.style = tc.style;
        pen.width = tc.width;
        EXPECT_EQ(rows_of(line_on(24, 1, {0, 0}, {24, 0}, pen))[0], tc.row);
        // Backwards the pattern starts at the other end.
        std::string reversed(tc.row);
        std::reverse(reversed.begin(), reversed.end());
        // The excluded end is at -1, off the bitmap, so column 0 is still covered. The pattern
        // starts at x = 23, hence the reversed row.
        EXPECT_EQ(rows_of(line_on(24, 1, {23, 0}, {-1, 0}, pen))[0], reversed);
    }
    Pen wide;
    wide.style = PenStyle::Dot;
    wide.width = 2;
    // Drawn solid despite the Dot style. The path covers x = 1..20 and the disc adds one column on
    // the left, giving 21 columns by 2 rows.
    EXPECT_EQ(line_on(24, 3, {1, 1}, {21, 1}, wide).count(Colour::Black), 2 * 21);
}

TEST(CanvasLine, StyleRunsOnAcrossLineToAndRestartAtMoveTo) {
    Pen pen;
    pen.style = PenStyle::Dot;
    MonoBitmap bmp(12, 2);
    Canvas c(bmp);
    c.pen = pen;
    c.move_to({0, 0});
    for (int x = 1; x <= 12; ++x) {
        // Restarting the pattern per segment would make all twelve pixels black, so the gaps show
        // that the phase carries over.
        c.line_to({x, 0});  // twelve one-pixel segments
    }
    c.move_to({0, 1});
    c.line_to({3, 1});
    // The pen is already here, yet move_to must still restart the pattern: columns 3 and 4 are
    // black, where a continued run would leave column 3 white.
    c.move_to({3, 1});
    c.line_to({6, 1});
    EXPECT_EQ(rows_of(bmp), (std::vector<std::string>{"##..##..##..", "##.##......."}));
}

TEST(CanvasLine, ACanvasMadeLaterContinuesTheRunFromPositionAndPhase) {
    // One run drawn by three canvases, each taking over where the one before stopped, is
    // the run one canvas draws; a canvas that starts afresh is not.
    const Pen pen{.style = PenStyle::DashDot};
    MonoBitmap pieces(24, 2);
    Point at{0, 0};
    long long phase = 0;
    for (int to : {5, 11, 24}) {
        Canvas c(pieces, pen);
        // Passing the phase as well as the position resumes the pattern mid-dash: the second
        // canvas starts at phase 5 and draws the dash's sixth pixel before the gap.
        c.move_to(at, phase);
        c.line_to({to, 0});
        at = c.pen_pos();
        phase = c.style_phase();
    }
    // The phase counts all pixels of the run, 5 + 6 + 13, and is not reduced to the 16-pixel
    // period.
    EXPECT_EQ(phase, 24);
    at = {0, 1};
    for (int to : {5, 11, 24}) {
        Canvas c(pieces, pen);
        // Without a phase each piece starts a new dash. The pieces give 5, 6 and 6 black pixels in
        // a row, hence the 17 at the start of the second row.
        c.move_to(at);
        c.line_to({to, 1});
        at = c.pen_pos();
    }
    EXPECT_EQ(rows_of(pieces),
              (std::vector<std::string>{"######....##....######..", "#################....##."}));
    EXPECT_EQ(rows_of(line_on(24, 1, {0, 0}, {24, 0}, pen))[0], rows_of(pieces)[0]);
}

TEST(CanvasLine, ClippedLineMatchesTheSameLineOnALargerBitmap) {
    // Lines that leave a 20 x 15 bitmap on every side, drawn there and on a bitmap with a
    // 40-pixel margin: the small one must be exactly the middle of the large one.
    const Point ends[][2] = {{{-30, -7}, {45, 22}}, {{25, -40}, {-6, 50}},  {{-3, 2}, {19, 2}},
                             {{10, -5}, {10, 30}},  {{-40, 60}, {60, -40}}, {{19, 14}, {60, 30}}};
    // Only width 1 shows the dashes, so it checks that the clipped-off part still advances the
    // phase. Widths 3 and 5 draw solid and check discs centred outside that reach over the edge.
    for (int width = 1; width <= 5; width += 2) {
        Pen pen;
        pen.width = width;
        pen.style = PenStyle::DashDot;
        for (const auto& e : ends) {
            const MonoBitmap small = line_on(20, 15, e[0], e[1], pen);
            const MonoBitmap large =
                line_on(100, 95, {e[0].x + 40, e[0].y + 40}, {e[1].x + 40, e[1].y + 40}, pen);
            EXPECT_EQ(rows_of(small), rows_of(crop(large, 40, 40, 20, 15)))
                << e[0].x << "," << e[0].y << " -> " << e[1].x << "," << e[1].y;
        }
    }
}

TEST(CanvasLine, HugeCoordinatesClipWithoutOverflow) {
    // The diagonal through the whole int range still hits exactly the bitmap's diagonal.
    const MonoBitmap diagonal =
        line_on(10, 10, {-1000000000, -1000000000}, {1000000000, 1000000000});
    EXPECT_EQ(diagonal.count(Colour::Black), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(diagonal.pixel(i, i), Colour::Black);
    }
    // This line has 2^32 - 1 steps, more than an int can hold, so the canvas needs wider
    // arithmetic for its differences.
    const MonoBitmap row = line_on(10, 10, {INT_MIN, 3}, {INT_MAX, 3});
    EXPECT_EQ(row.count(Colour::Black), 10);
    EXPECT_EQ(line_on(10, 10, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}).count(Colour::Black), 10);
    EXPECT_EQ(line_on(10, 10, {-5, 40000}, {30, 40000}).count(Colour::Black), 0);
    // On this line x + y is -1 throughout, so its path just misses the bitmap at (0, -1) and (-1,
    // 0). Only the width of the pen brings black pixels in.
    Pen wide;
    wide.width = 5;
    EXPECT_EQ(
        line_on(10, 10, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, wide).count(Colour::Black) > 0,
        true);
}

// A default bitmap has no pixels, so each drawing call, and a copy from the bitmap to itself, must
// cope with a target of zero size.
TEST(CanvasLine, EmptyBitmapIsHarmless) {
    MonoBitmap empty;
    Canvas c(empty);
    c.move_to({-1, -1});
    c.line_to({5, 5});
    c.rectangle({0, 0, 5, 5});
    c.ellipse({0, 0, 5, 5});
    c.copy_rect({0, 0, 5, 5}, empty, {0, 0, 5, 5});
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace monopx
