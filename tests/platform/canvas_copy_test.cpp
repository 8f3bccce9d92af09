// Raster copies: modes, nearest-neighbour stretching, mirroring, clipping, aliasing; the
// fast copy against a plain per-pixel reference.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>

#include "platform/canvas.h"
#include "platform_fixtures.h"

namespace monopx {
namespace {

using testing::bitmap_from;
using testing::random_bitmap;
using testing::rows_of;

// The copy written the slow way, straight from its definition: destination pixel number k
// takes source pixel number floor(k * |source extent| / |destination extent|), each counted
// from the rectangle's left (top) in the direction of its sign.
void reference_copy(MonoBitmap& target, Rect dest, const MonoBitmap& source_in, Rect src,
                    CopyMode mode) {
    const MonoBitmap source = source_in;  // the source may be the target
    // The extents are widened to 64 bits before the subtraction, since a rectangle from INT_MIN to
    // INT_MAX measures 4294967295, more than an int holds. The sign is kept and gives the counting
    // direction below.
    const long long dw = static_cast<long long>(dest.right) - dest.left;
    const long long dh = static_cast<long long>(dest.bottom) - dest.top;
    const long long sw = static_cast<long long>(src.right) - src.left;
    const long long sh = static_cast<long long>(src.bottom) - src.top;
    // Whiteness reads no source pixel, so an empty source stops just the other two modes. Without
    // the return, a source of zero width would give jx = 0 throughout and smear column src.left
    // over the destination.
    if (dw == 0 || dh == 0 || (mode != CopyMode::Whiteness && (sw == 0 || sh == 0))) {
        return;
    }
    for (long long ky = 0; ky < std::llabs(dh); ++ky) {
        for (long long kx = 0; kx < std::llabs(dw); ++kx) {
            // dest.left is the first column written in both directions and dest.right is left out:
            // from 5 to 0 the columns are 5, 4, 3, 2, 1.
            const long long x = dest.left + (dw < 0 ? -kx : kx);
            const long long y = dest.top + (dh < 0 ? -ky : ky);
            // Pixels off the target are skipped one by one instead of shrinking the rectangle, so
            // kx and ky still count from its edge and clipping cannot shift the source mapping.
            if (x < 0 || y < 0 || x >= target.width() || y >= target.height()) {
                continue;
            }
            Colour c = Colour::White;
            if (mode != CopyMode::Whiteness) {
                // Multiplying before dividing keeps the fraction until the end, and with no
                // negative operand the division rounds down. From 5 columns to 15, kx = 7 gives 7
                // * 5 / 15 = 2.
                const long long jx = kx * std::llabs(sw) / std::llabs(dw);
                const long long jy = ky * std::llabs(sh) / std::llabs(dh);
                const long long sx = src.left + (sw < 0 ? -jx : jx);
                const long long sy = src.top + (sh < 0 ? -jy : jy);
                // Inversion comes after the white default for outside pixels, so NotSrcCopy turns
                // the area outside the source black.
                c = source.pixel_or(static_cast<int>(sx), static_cast<int>(sy), Colour::White);
                if (mode == CopyMode::NotSrcCopy) {
                    c = inverted(c);
                }
            }
            target.set_pixel(static_cast<int>(x), static_cast<int>(y), c);
        }
    }
}

// No row equals its own reverse and the top row differs from the bottom one, so a missing or
// surplus mirror shows in the result.
const MonoBitmap kSource = bitmap_from({
    "#..#.",
    ".##..",
    "...##",
});

TEST(CanvasCopy, ModesOneToOne) {
    struct Case {
        CopyMode mode;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {CopyMode::SrcCopy, {"#######", "##..#.#", "#.##..#", "#...###", "#######"}},
        {CopyMode::NotSrcCopy, {"#######", "#.##.##", "##..###", "####..#", "#######"}},
        {CopyMode::Whiteness, {"#######", "#.....#", "#.....#", "#.....#", "#######"}},
    };
    for (const Case& tc : cases) {
        MonoBitmap bmp(7, 5, Colour::Black);
        Canvas c(bmp);
        c.copy_rect({1, 1, 6, 4}, kSource, kSource.bounds(), tc.mode);
        EXPECT_EQ(rows_of(bmp), tc.rows) << static_cast<int>(tc.mode);
    }
}

// Going from 12 columns to 4, column k reads column 3k, the first of its block. The other eight
// pixels of a block have the opposite colour, so a majority vote or a middle pixel would fail.
TEST(CanvasCopy, ThreeTimesDownKeepsTheTopLeftPixelOfEachBlock) {
    // Every block's top-left pixel is the opposite of the rest of its block.
    MonoBitmap view(12, 6);
    MonoBitmap expected(4, 2);
    std::mt19937 rng(5);
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 4; ++bx) {
            const Colour corner = (rng() & 1u) ? Colour::Black : Colour::White;
            expected.set_pixel(bx, by, corner);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 3; ++x) {
                    view.set_pixel(bx * 3 + x, by * 3 + y,
                                   x == 0 && y == 0 ? corner : inverted(corner));
                }
            }
        }
    }
    MonoBitmap small(4, 2);
    Canvas(small).stretch_draw(small.bounds(), view);
    EXPECT_EQ(rows_of(small), rows_of(expected));
}

TEST(CanvasCopy, ThreeTimesUpMakesBlocks) {
    MonoBitmap big(15, 9);
    Canvas(big).stretch_draw(big.bounds(), kSource);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 15; ++x) {
            EXPECT_EQ(big.pixel(x, y), kSource.pixel(x / 3, y / 3)) << x << "," << y;
        }
    }
}

TEST(CanvasCopy, NegativeExtentsMirror) {
    struct Case {
        Rect dest;
        Rect src;
        std::vector<std::string> rows;
    };
    // The end of a range is excluded in both directions. To count the source down to column 0 its
    // right edge must be -1, and a destination running from 5 to 0 leaves column 0 as it was.
    const Case cases[] = {
        // Destination width negative: columns 5, 4, ..., 1 receive source columns 0..4.
        {{5, 0, 0, 3}, {0, 0, 5, 3}, {"..#..#", "...##.", ".##..."}},
        // The same with the source counted backwards instead.
        {{1, 0, 6, 3}, {4, 0, -1, 3}, {"..#..#", "...##.", ".##..."}},
        // Both negative: no mirror, just counted from the other end.
        {{5, 0, 0, 3}, {4, 0, -1, 3}, {".#..#.", "..##..", "....##"}},
        // Height negative: rows 2, 1, 0.
        {{0, 2, 5, -1}, {0, 0, 5, 3}, {"...##.", ".##...", "#..#.."}},
    };
    for (const Case& tc : cases) {
        MonoBitmap bmp(6, 3);
        Canvas(bmp).copy_rect(tc.dest, kSource, tc.src);
        EXPECT_EQ(rows_of(bmp), tc.rows);
    }
    // Mirroring a bitmap in place twice gives it back.
    const MonoBitmap original = random_bitmap(13, 7, 11);
    MonoBitmap bmp = original;
    Canvas c(bmp);
    // From 12 down to -1 covers the 13 columns in reverse. Source and target are the same bitmap,
    // so the copy writes over pixels it also has to read.
    c.copy_rect({12, 0, -1, 7}, bmp, bmp.bounds());
    EXPECT_EQ(rows_of(bmp), rows_of(testing::mirrored_x(original)));
    // This flips the rows, and the next call flips rows and columns together. Counting the first
    // mirror, each direction has then been reversed twice.
    c.copy_rect({0, 6, 13, -1}, bmp, bmp.bounds());
    c.copy_rect({12, 6, -1, -1}, bmp, bmp.bounds());
    EXPECT_EQ(rows_of(bmp), rows_of(original));
}

// Both rectangles measure 6 x 4, so pixel (x, y) reads source (x + 1, y - 2). Row 1 therefore
// reads source row -1 and comes out white, while columns 4 and 5 lie outside the destination and
// stay black.
TEST(CanvasCopy, OutsideSourceReadsWhiteAndDestinationClips) {
    MonoBitmap bmp(6, 4, Colour::Black);
    Canvas c(bmp);
    // Source rectangle starts one column left of the source and one row above it.
    c.copy_rect({-2, 1, 4, 5}, kSource, {-1, -1, 5, 3});
    EXPECT_EQ(rows_of(bmp), rows_of(bitmap_from({
                                "######",
                                "....##",
                                "..#.##",
                                "##..##",
                            })));
}

TEST(CanvasCopy, EmptyRectanglesCopyNothingButWhitenessStillFills) {
    MonoBitmap bmp(4, 4, Colour::Black);
    Canvas c(bmp);
    c.copy_rect({0, 0, 4, 4}, kSource, {2, 0, 2, 3});
    c.copy_rect({1, 1, 1, 4}, kSource, kSource.bounds(), CopyMode::Whiteness);
    EXPECT_EQ(bmp.count(Colour::White), 0);
    // Whiteness ignores the zero-width source and clears the 2 x 2 destination, four pixels.
    c.copy_rect({1, 1, 3, 3}, kSource, {2, 0, 2, 3}, CopyMode::Whiteness);
    EXPECT_EQ(bmp.count(Colour::White), 4);
}

TEST(CanvasCopy, OverlappingCopyOntoItselfReadsTheOldPixels) {
    const MonoBitmap original = random_bitmap(20, 10, 2);
    // The last rectangle gives half a turn: pixel (2, 1) takes (16, 8) and (16, 8) takes (2, 1).
    // No order of writing pixel by pixel can satisfy such a pair, so the old pixels have to be
    // kept.
    for (Rect dest : {Rect{2, 1, 18, 9}, Rect{0, 0, 16, 8}, Rect{3, 2, 11, 6}, Rect{17, 8, 1, 0}}) {
        MonoBitmap self = original;
        Canvas(self).copy_rect(dest, self, {1, 1, 17, 9});
        MonoBitmap separate = original;
        Canvas(separate).copy_rect(dest, original, {1, 1, 17, 9});
        EXPECT_EQ(rows_of(self), rows_of(separate));
    }
}

TEST(CanvasCopy, MatchesThePlainReferenceOnRandomCopies) {
    std::mt19937 rng(1234);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const MonoBitmap source = random_bitmap(23, 17, 9);
    for (int i = 0; i < 3000; ++i) {
        // The ranges reach past the 31 x 19 target and the 23 x 17 source on every side and give
        // the edges in either order, so clipping, mirroring and stretching can occur together.
        const Rect dest{coord(-30, 60), coord(-30, 50), coord(-30, 60), coord(-30, 50)};
        const Rect src{coord(-5, 28), coord(-5, 22), coord(-5, 28), coord(-5, 22)};
        const CopyMode mode = static_cast<CopyMode>(coord(0, 2));
        const bool alias = coord(0, 3) == 0;
        MonoBitmap fast = random_bitmap(31, 19, static_cast<unsigned>(i));
        MonoBitmap slow = fast;
        // These are references, not copies: with alias set, the source is the same bitmap that the
        // call writes to.
        const MonoBitmap& from_fast = alias ? fast : source;
        const MonoBitmap& from_slow = alias ? slow : source;
        Canvas(fast).copy_rect(dest, from_fast, src, mode);
        reference_copy(slow, dest, from_slow, src, mode);
        ASSERT_EQ(rows_of(fast), rows_of(slow))
            << "dest " << dest.left << "," << dest.top << "," << dest.right << "," << dest.bottom
            << " src " << src.left << "," << src.top << "," << src.right << "," << src.bottom
            << " mode " << static_cast<int>(mode) << " alias " << alias;
    }
}

TEST(CanvasCopy, ExtremeRectanglesDoNotOverflow) {
    MonoBitmap bmp(8, 8, Colour::Black);
    Canvas c(bmp);
    // The first two calls just have to cope with extents of 4294967295. The pixels they write are
    // covered by the last call, which counts down from INT_MAX and whitens the whole bitmap.
    c.copy_rect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kSource, {INT_MAX, 0, INT_MIN, 3});
    c.copy_rect({0, 0, 8, 8}, kSource, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    c.copy_rect({INT_MAX, INT_MAX, INT_MIN, INT_MIN}, kSource, kSource.bounds(),
                CopyMode::Whiteness);
    EXPECT_EQ(bmp.count(Colour::Black), 0);
}

TEST(CanvasCopy, StretchDrawIsCopyOfTheWholeSource) {
    for (Rect dest : {Rect{0, 0, 9, 7}, Rect{8, 6, -1, 0}, Rect{-3, 2, 4, 5}}) {
        MonoBitmap a(9, 7), b(9, 7);
        Canvas(a).stretch_draw(dest, kSource);
        Canvas(b).copy_rect(dest, kSource, kSource.bounds());
        EXPECT_EQ(rows_of(a), rows_of(b));
    }
}

}  // namespace
}  // namespace monopx
