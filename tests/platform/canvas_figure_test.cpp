// Rectangles, ellipses and rounded rectangles: boxes in any corner order, right and bottom
// edges excluded, wide pens inside the box, brush fill, pen modes, clipping.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/canvas.h"
#include "platform_fixtures.h"

namespace monopx {
namespace {

using testing::bitmap_from;
using testing::crop;
using testing::mirrored_x;
using testing::mirrored_y;
using testing::random_bitmap;
using testing::rows_of;

// Picks the call that draw() makes. Line serves the pen tests but is left out of kBoxFigures,
// since swapping the left and right of its box gives the other diagonal, a different line.
enum class Figure { Rectangle, Ellipse, RoundRect, Line };

const char* name_of(Figure f) {
    switch (f) {
        case Figure::Rectangle:
            return "rectangle";
        case Figure::Ellipse:
            return "ellipse";
        case Figure::RoundRect:
            return "round_rect";
        case Figure::Line:
            return "line";
    }
    // Reached just for a value outside the enum, since each enumerator returns above.
    return "?";
}

// Half the distance between two coordinates, as the rounded-rectangle tool's corners use.
int half_extent(int a, int b) {
    // The difference of two ints can need more than 32 bits, hence the wider type. At the extreme,
    // INT_MIN to INT_MAX, half of 4294967295 is 2147483647, which still fits an int.
    const long long d = std::llabs(static_cast<long long>(b) - a) / 2;
    return static_cast<int>(std::min<long long>(d, INT_MAX));
}

// Pen and brush are taken from the canvas as the caller set them, so calling this twice repeats
// the same figure. The restore test for NotXor and Not builds on that.
void draw(Canvas& c, Figure f, Rect box) {
    switch (f) {
        case Figure::Rectangle:
            c.rectangle(box);
            break;
        case Figure::Ellipse:
            c.ellipse(box);
            break;
        case Figure::RoundRect:
            // The two extents give the full size of the corner ellipse, so with half the box each
            // corner rounds about a quarter of a side. A box of 27 x 19 gives 13 and 9.
            c.round_rect(box, half_extent(box.left, box.right), half_extent(box.top, box.bottom));
            break;
        case Figure::Line:
            c.move_to({box.left, box.top});
            c.line_to({box.right, box.bottom});
            break;
    }
}

// The bitmap starts white. A black pen without a brush therefore shows the outline alone, and a
// white pen with a black brush shows the inside alone; the tests below use this to tell the two
// apart.
MonoBitmap figure_on(int width, int height, Figure f, Rect box, Pen pen = {}, Brush brush = {}) {
    MonoBitmap bmp(width, height);
    Canvas c(bmp);
    c.pen = pen;
    c.brush = brush;
    draw(c, f, box);
    return bmp;
}

constexpr Figure kBoxFigures[] = {Figure::Rectangle, Figure::Ellipse, Figure::RoundRect};

// The box ends before column 6 and row 4, so the outline runs over columns 1 to 5 and rows 1 to 3.
TEST(CanvasFigure, RectangleOutlineCoversLeftToRightMinusOne) {
    EXPECT_EQ(rows_of(figure_on(7, 5, Figure::Rectangle, {1, 1, 6, 4})), rows_of(bitmap_from({
                                                                             ".......",
                                                                             ".#####.",
                                                                             ".#...#.",
                                                                             ".#####.",
                                                                             ".......",
                                                                         })));
}

// Reversed edges are sorted here, unlike in copy_rect, where they change the direction of
// counting: the box from 26 to 3 still covers columns 3 to 25, not 26 down to 4.
TEST(CanvasFigure, AnyCornerOrderGivesTheSameFigure) {
    for (Figure f : kBoxFigures) {
        for (int width = 1; width <= 5; ++width) {
            Pen pen;
            pen.width = width;
            const MonoBitmap expected = figure_on(30, 25, f, {3, 4, 26, 21}, pen);
            for (Rect box : {Rect{26, 4, 3, 21}, Rect{3, 21, 26, 4}, Rect{26, 21, 3, 4}}) {
                EXPECT_EQ(rows_of(figure_on(30, 25, f, box, pen)), rows_of(expected))
                    << name_of(f) << " width " << width;
            }
        }
    }
}

TEST(CanvasFigure, EmptyBoxDrawsNothing) {
    for (Figure f : kBoxFigures) {
        // A wide pen and a solid brush make the check strict: a stroke spreading around the empty
        // box, or a fill of its single row or column, would leave black pixels.
        Brush solid{Colour::Black, BrushStyle::Solid};
        Pen wide;
        wide.width = 4;
        for (Rect box : {Rect{5, 2, 5, 9}, Rect{2, 5, 9, 5}, Rect{4, 4, 4, 4}}) {
            EXPECT_EQ(figure_on(12, 12, f, box, wide, solid).count(Colour::Black), 0) << name_of(f);
        }
    }
}

TEST(CanvasFigure, StrokeStaysInsideTheBoxAndReachesEverySide) {
    const Rect box{4, 3, 27, 20};
    for (Figure f : kBoxFigures) {
        for (int width = 1; width <= 5; ++width) {
            Pen pen;
            pen.width = width;
            const MonoBitmap bmp = figure_on(32, 24, f, box, pen);
            // The start values lie outside the 32 x 24 bitmap, so the first black pixel replaces
            // all four. Were nothing drawn, the result would be {99, 99, 0, 0} and the comparison
            // would fail.
            int left = 99, top = 99, right = -1, bottom = -1;
            for (int y = 0; y < bmp.height(); ++y) {
                for (int x = 0; x < bmp.width(); ++x) {
                    if (bmp.pixel(x, y) == Colour::Black) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                        right = std::max(right, x);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            // The scan finds the last black column and row, while a Rect excludes its right and
            // bottom, hence the + 1: a last column of 26 means a right edge of 27.
            EXPECT_EQ((Rect{left, top, right + 1, bottom + 1}), box)
                << name_of(f) << " width " << width;
            // A stroke W across: the middle of the left side is black for W pixels, then white.
            const int mid = (box.top + box.bottom) / 2;
            // Row 11, from (3 + 20) / 2, is where the ellipse touches the left side and where the
            // rounded rectangle's side is straight, so the band can be measured the same way for
            // the three figures.
            for (int i = 0; i < width; ++i) {
                EXPECT_EQ(bmp.pixel(box.left + i, mid), Colour::Black)
                    << name_of(f) << " width " << width;
            }
            EXPECT_EQ(bmp.pixel(box.left + width, mid), Colour::White);
        }
    }
}

TEST(CanvasFigure, EllipsesAreSymmetricAndConnected) {
    for (int w = 1; w <= 24; ++w) {
        // Odd and even sizes put the centre on a pixel or between two, and heights of 1 and 2
        // leave no row for an inside.
        for (int h : {1, 2, 3, 4, 7, 10, 15, 16}) {
            // The margin of one pixel on each side keeps the neighbour reads below within the
            // bitmap. It also centres the box, so mirroring the whole bitmap mirrors the ellipse
            // onto itself.
            const MonoBitmap bmp = figure_on(w + 2, h + 2, Figure::Ellipse, {1, 1, w + 1, h + 1});
            SCOPED_TRACE(::testing::Message() << w << " x " << h);
            EXPECT_EQ(rows_of(mirrored_x(bmp)), rows_of(bmp));
            EXPECT_EQ(rows_of(mirrored_y(bmp)), rows_of(bmp));
            // Each black pixel has a black 8-neighbour (no stray dots), except a 1 x 1 box.
            if (w * h > 1) {
                for (int y = 1; y <= h; ++y) {
                    for (int x = 1; x <= w; ++x) {
                        if (bmp.pixel(x, y) != Colour::Black) {
                            continue;
                        }
                        int neighbours = 0;
                        for (int v = -1; v <= 1; ++v) {
                            for (int u = -1; u <= 1; ++u) {
                                // The test (u || v) leaves out the pixel itself, which would
                                // otherwise count as its own neighbour. A true result adds 1.
                                neighbours += (u || v) && bmp.pixel(x + u, y + v) == Colour::Black;
                            }
                        }
                        EXPECT_GE(neighbours, 1) << x << "," << y;
                    }
                }
            }
        }
    }
    // A circle's box is square, and so is the circle: it equals its transpose.
    const MonoBitmap circle = figure_on(32, 32, Figure::Ellipse, {1, 1, 31, 31});
    // Mirror symmetry alone would not notice a curve that treats x and y differently, for example
    // one stepped along x only. Comparing (x, y) with (y, x) does.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(circle.pixel(x, y), circle.pixel(y, x));
        }
    }
}

TEST(CanvasFigure, SmallEllipses) {
    EXPECT_EQ(rows_of(figure_on(6, 6, Figure::Ellipse, {1, 1, 5, 5})), rows_of(bitmap_from({
                                                                           "......",
                                                                           "..##..",
                                                                           ".#..#.",
                                                                           ".#..#.",
                                                                           "..##..",
                                                                           "......",
                                                                       })));
    // In the upper half each of the ten columns holds exactly one black pixel: columns 3 to 8 in
    // the first row, then 1, 2, 9 and 10 in the second. The lower half mirrors this.
    EXPECT_EQ(rows_of(figure_on(12, 6, Figure::Ellipse, {1, 1, 11, 5})), rows_of(bitmap_from({
                                                                             "............",
                                                                             "...######...",
                                                                             ".##......##.",
                                                                             ".##......##.",
                                                                             "...######...",
                                                                             "............",
                                                                         })));
}

TEST(CanvasFigure, WideRectanglesHaveSquareOuterCorners) {
    // The outline is the band W pixels wide inside the box, corner pixels included; a solid
    // brush fills exactly what lies within the band.
    const Rect box{2, 3, 29, 22};
    // The box is 27 x 19, so at width 9 the inside is down to row 12, columns 11 to 19. From width
    // 10 on, the opposite bands meet, in_inner is false everywhere and the outline is the full
    // box.
    for (int width = 2; width <= 15; ++width) {
        Pen pen;
        pen.width = width;
        Brush brush{Colour::Black, BrushStyle::Solid};
        pen.colour = Colour::Black;
        const MonoBitmap outline = figure_on(32, 26, Figure::Rectangle, box, pen);
        // A white pen cannot be seen on the white bitmap, but it still keeps the brush's black out
        // of the band, so the black pixels in the filled bitmap are the inside alone.
        pen.colour = Colour::White;
        MonoBitmap filled(32, 26);
        Canvas c(filled);
        c.pen = pen;
        c.brush = brush;
        c.rectangle(box);
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool in_box = x >= 2 && x < 29 && y >= 3 && y < 22;
                const bool in_inner =
                    x >= 2 + width && x < 29 - width && y >= 3 + width && y < 22 - width;
                EXPECT_EQ(outline.pixel(x, y) == Colour::Black, in_box && !in_inner)
                    << "width " << width << " at " << x << "," << y;
                EXPECT_EQ(filled.pixel(x, y) == Colour::Black, in_inner)
                    << "width " << width << " at " << x << "," << y;
            }
        }
    }
    // The outer corner pixel itself, for the widths the pen list offers.
    for (int width : {4, 5}) {
        Pen pen;
        pen.width = width;
        const MonoBitmap b = figure_on(32, 26, Figure::Rectangle, box, pen);
        // With right and bottom excluded, the corner pixels of the box lie in columns 2 and 28 and
        // rows 3 and 21.
        EXPECT_EQ(b.pixel(2, 3), Colour::Black) << width;
        EXPECT_EQ(b.pixel(28, 3), Colour::Black) << width;
        EXPECT_EQ(b.pixel(2, 21), Colour::Black) << width;
        EXPECT_EQ(b.pixel(28, 21), Colour::Black) << width;
    }
}

TEST(CanvasFigure, RoundRectLimits) {
    // No corners: a rectangle. Corners as large as the box: the ellipse.
    for (int width = 1; width <= 5; ++width) {
        Pen pen;
        pen.width = width;
        const Rect box{2, 3, 29, 22};
        // The first pass compares outlines, drawn with a black pen and a clear brush. The second
        // compares insides, with a white pen over a black fill.
        for (bool filled : {false, true}) {
            Brush brush{Colour::Black, filled ? BrushStyle::Solid : BrushStyle::Clear};
            pen.colour = filled ? Colour::White : Colour::Black;
            MonoBitmap a(32, 26), b(32, 26), r(32, 26), e(32, 26);
            Canvas ca(a), cb(b), cr(r), ce(e);
            for (Canvas* c : {&ca, &cb, &cr, &ce}) {
                c->pen = pen;
                c->brush = brush;
            }
            ca.round_rect(box, 0, 0);
            cr.rectangle(box);
            // 27 and 19 are the full width and height of the box, 29 - 2 and 22 - 3, so the four
            // corner arcs meet and no straight side remains.
            cb.round_rect(box, 27, 19);
            ce.ellipse(box);
            EXPECT_EQ(rows_of(a), rows_of(r)) << "width " << width;
            EXPECT_EQ(rows_of(b), rows_of(e)) << "width " << width;
            // Corners larger than the box are cut to it.
            MonoBitmap big(32, 26);
            Canvas cbig(big);
            cbig.pen = pen;
            cbig.brush = brush;
            // Both values are cut to 27 and 19 and the sign of -500 makes no difference, so the
            // ellipse comes out again.
            cbig.round_rect(box, 500, -500);
            EXPECT_EQ(rows_of(big), rows_of(e)) << "width " << width;
        }
    }
}

TEST(CanvasFigure, BrushFillsTheInsideAndPenTheOutline) {
    // Fill colour black and a white pen: a white outline around a black inside.
    Pen pen;
    pen.colour = Colour::White;
    Brush brush{Colour::Black, BrushStyle::Solid};
    // Starting from black makes the white outline stand out from its surroundings as well as from
    // the inside.
    MonoBitmap bmp(7, 6, Colour::Black);
    Canvas c(bmp);
    c.pen = pen;
    c.brush = brush;
    c.rectangle({1, 1, 6, 5});
    EXPECT_EQ(rows_of(bmp), rows_of(bitmap_from({
                                "#######",
                                "#.....#",
                                "#.###.#",
                                "#.###.#",
                                "#.....#",
                                "#######",
                            })));
    for (Figure f : kBoxFigures) {
        for (int width = 1; width <= 5; ++width) {
            Pen p;
            p.width = width;
            p.colour = Colour::White;
            // Outline white on a black bitmap plus a black brush gives black only inside;
            // the inside and the outline together are the whole filled figure.
            MonoBitmap outline(30, 24, Colour::White);
            // Setting just the width leaves the pen at its default black, and the default brush
            // adds no black inside, so this bitmap holds the stroke alone.
            Canvas co(outline);
            co.pen.width = width;
            draw(co, f, {2, 2, 28, 22});
            MonoBitmap filled(30, 24, Colour::White);
            Canvas cf(filled);
            cf.pen = p;
            cf.brush = brush;
            draw(cf, f, {2, 2, 28, 22});
            // Pen and brush are both black here, which gives the union that the other two bitmaps
            // have to add up to.
            MonoBitmap whole(30, 24, Colour::White);
            Canvas cw(whole);
            cw.pen.width = width;
            cw.brush = brush;
            draw(cw, f, {2, 2, 28, 22});
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 30; ++x) {
                    const bool on_outline = outline.pixel(x, y) == Colour::Black;
                    const bool inside = filled.pixel(x, y) == Colour::Black;
                    // If the brush painted over the band after the pen, such a pixel would be
                    // black in both bitmaps and fail here.
                    EXPECT_FALSE(on_outline && inside) << name_of(f) << " " << x << "," << y;
                    EXPECT_EQ(on_outline || inside, whole.pixel(x, y) == Colour::Black)
                        << name_of(f) << " width " << width << " at " << x << "," << y;
                }
            }
            // An empty inside could pass the two checks above, so this makes sure there is one.
            // Even at width 5 the rectangle keeps 16 x 10 pixels inside its 26 x 20 box.
            EXPECT_GT(filled.count(Colour::Black), 0) << name_of(f) << " width " << width;
        }
    }
}

TEST(CanvasFigure, DottedOutlineGoesAroundTheFigure) {
    Pen pen;
    pen.style = PenStyle::Dot;
    // The box is 20 x 10, so its outline has 2 * 20 + 2 * 10 - 4 = 56 pixels. Two on and two off
    // fit into that 14 times without a remainder, which gives 28 black ones.
    const MonoBitmap bmp = figure_on(22, 12, Figure::Rectangle, {1, 1, 21, 11}, pen);
    const MonoBitmap solid = figure_on(22, 12, Figure::Rectangle, {1, 1, 21, 11});
    // Half of the 56 outline pixels, all on the solid outline.
    EXPECT_EQ(bmp.count(Colour::Black), 28);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 22; ++x) {
            if (bmp.pixel(x, y) == Colour::Black) {
                EXPECT_EQ(solid.pixel(x, y), Colour::Black);
            }
        }
    }
    // Along the top edge the runs of two alternate.
    EXPECT_EQ(rows_of(bmp)[1].substr(3, 8), "..##..##");
}

TEST(CanvasFigure, NotXorAndNotTwiceRestoreForEveryFigureWidthAndStyle) {
    const MonoBitmap background = random_bitmap(40, 30, 7);
    // One box lies within the bitmap, one crosses its top left and one its bottom right. The last
    // is 3 x 2, smaller than the wider pens, so there the stroke has no room for an inside.
    const Rect boxes[] = {{3, 4, 35, 27}, {-6, -3, 20, 12}, {30, 20, 50, 45}, {10, 10, 13, 12}};
    for (Figure f : {Figure::Rectangle, Figure::Ellipse, Figure::RoundRect, Figure::Line}) {
        // The step gives the widths 1, 2, 3, 4, 5, 10 and 15.
        for (int width = 1; width <= 15; width += (width < 5 ? 1 : 5)) {
            for (PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::DashDotDot}) {
                for (PenMode mode : {PenMode::NotXor, PenMode::Not}) {
                    for (BrushStyle fill : {BrushStyle::Clear, BrushStyle::Solid}) {
                        for (const Rect& box : boxes) {
                            MonoBitmap bmp = background;
                            Canvas c(bmp);
                            // For the second draw to restore the background, the fill has to
                            // combine with the old pixels as the stroke does, since plain black
                            // would lose them. A dash pattern must also start at the same place
                            // each time, or the second draw would touch other pixels.
                            c.pen = Pen{Colour::Black, width, style, mode};
                            c.brush = Brush{Colour::Black, fill};
                            draw(c, f, box);
                            // Taken between the two draws: a figure that drew nothing would also
                            // leave the background intact and pass the comparison below.
                            const bool changed = !(bmp == background);
                            draw(c, f, box);
                            EXPECT_TRUE(changed);
                            EXPECT_TRUE(bmp == background)
                                << name_of(f) << " width " << width << " style "
                                << static_cast<int>(style) << " mode " << static_cast<int>(mode);
                        }
                    }
                }
            }
        }
    }
}

TEST(CanvasFigure, PenModesCombineAsDefined) {
    // Not inverts whatever the pen colour; NotXor inverts with a black pen and keeps the
    // pixels with a white one; Copy sets the pen colour.
    const MonoBitmap background = random_bitmap(20, 10, 3);
    // Each call works on a new copy of the background, so the modes do not build on one another.
    // The line runs to x = 20, one past the last column, so the full row is covered even if the
    // end point is not drawn.
    auto row_after = [&](PenMode mode, Colour colour) {
        MonoBitmap bmp = background;
        Canvas c(bmp);
        c.pen = Pen{colour, 1, PenStyle::Solid, mode};
        c.move_to({0, 5});
        c.line_to({20, 5});
        return bmp;
    };
    for (int x = 0; x < 20; ++x) {
        const Colour old = background.pixel(x, 5);
        EXPECT_EQ(row_after(PenMode::Not, Colour::White).pixel(x, 5), inverted(old));
        EXPECT_EQ(row_after(PenMode::Not, Colour::Black).pixel(x, 5), inverted(old));
        EXPECT_EQ(row_after(PenMode::NotXor, Colour::Black).pixel(x, 5), inverted(old));
        EXPECT_EQ(row_after(PenMode::NotXor, Colour::White).pixel(x, 5), old);
        EXPECT_EQ(row_after(PenMode::Copy, Colour::White).pixel(x, 5), Colour::White);
        EXPECT_EQ(row_after(PenMode::Copy, Colour::Black).pixel(x, 5), Colour::Black);
        // Other rows are untouched.
        EXPECT_EQ(row_after(PenMode::Not, Colour::Black).pixel(x, 4), background.pixel(x, 4));
    }
}

TEST(CanvasFigure, ClippedFigureMatchesTheSameFigureOnALargerBitmap) {
    // These boxes overhang the 20 x 15 bitmap at the top left, at the bottom right, at both left
    // and right, and on all four sides.
    const Rect boxes[] = {{-10, -8, 15, 12}, {5, 4, 40, 30}, {-20, 3, 45, 9}, {-5, -50, 25, 60}};
    for (Figure f : kBoxFigures) {
        for (int width : {1, 2, 5}) {
            for (const Rect& box : boxes) {
                Pen pen;
                pen.width = width;
                Brush brush{Colour::Black, BrushStyle::Solid};
                pen.colour = Colour::White;
                const MonoBitmap small = figure_on(20, 15, f, box, pen, brush);
                // An offset of 60 brings the lowest coordinate, -50, to 10 and the highest, 60, to
                // 120, so each box lies whole within the 140 x 135 bitmap and its figure is drawn
                // there without clipping.
                const Rect moved{box.left + 60, box.top + 60, box.right + 60, box.bottom + 60};
                const MonoBitmap large = figure_on(140, 135, f, moved, pen, brush);
                // The crop starts at the same offset and lines up with the small bitmap. A curve
                // computed from the clipped box instead of the full one would have another shape
                // and differ here.
                EXPECT_EQ(rows_of(small), rows_of(crop(large, 60, 60, 20, 15)))
                    << name_of(f) << " width " << width;
            }
        }
    }
}

TEST(CanvasFigure, HugeBoxesClipWithoutOverflow) {
    Brush brush{Colour::Black, BrushStyle::Solid};
    for (Figure f : kBoxFigures) {
        // The last box has its edges reversed and spans rows 0 to 4, so it does not cover the
        // bitmap. It just has to be drawn without overflow, and the check on box.top leaves it out
        // of the pixel count.
        for (Rect box : {Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                         Rect{-32768, -32768, 32767, 32767}, Rect{INT_MAX, 0, INT_MIN, 5}}) {
            // The bitmap lies deep inside these figures: filled, every pixel is black.
            Pen pen;
            pen.width = 3;
            const MonoBitmap bmp = figure_on(16, 8, f, box, pen, brush);
            if (box.top == INT_MIN || box.top == -32768) {
                EXPECT_EQ(bmp.count(Colour::White), 0) << name_of(f);
            }
        }
        // Far away: nothing.
        EXPECT_EQ(
            figure_on(16, 8, f, {100000, 100000, 200000, 200000}, {}, brush).count(Colour::Black),
            0);
    }
    // The left side of a huge rectangle crossing the bitmap is a column of black pixels.
    const MonoBitmap edge = figure_on(16, 8, Figure::Rectangle, {5, -40000, 40000, 40000});
    // The other sides are out of view, at rows -40000 and 39999 and column 39999, so each row
    // shows the same single pixel.
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(rows_of(edge)[static_cast<std::size_t>(y)], ".....#..........");
    }
}

TEST(CanvasFigure, FillAndInvertRectAreNormalisedAndClipped) {
    MonoBitmap bmp(6, 4);
    Canvas c(bmp);
    c.fill_rect({4, 3, -2, 1}, Colour::Black);  // normalised to (-2, 1, 4, 3)
    // Clipped to columns 3 to 5 and rows 0 and 1. Pixel (3, 1) was blackened by the fill and turns
    // white again, while the other five turn black.
    c.invert_rect({3, -5, 100, 2});
    // Five columns wide but far to the left of the bitmap, so it changes nothing. Its height,
    // INT_MIN to INT_MAX, does not fit an int.
    c.fill_rect({INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX}, Colour::Black);
    c.invert_rect({2, 2, 2, 4});  // empty
    EXPECT_EQ(rows_of(bmp), rows_of(bitmap_from({
                                "...###",
                                "###.##",
                                "####..",
                                "......",
                            })));
}

}  // namespace
}  // namespace monopx
