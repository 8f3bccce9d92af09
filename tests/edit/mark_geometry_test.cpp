// The marking's pure geometry: handle squares, hit tests, drags, bands, keyboard steps and
// the status numbers.

#include "edit/mark_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace monopx {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

namespace {

TEST(HandleSquares, LieOutsideTheOutlineAndTouchIt) {
    const HandleSquares h = handle_squares(Rect{30, 12, 90, 42}, 6);
    EXPECT_EQ(h.mid_x, 30 + 30 - 3);
    EXPECT_EQ(h.mid_y, 12 + 15 - 3);
    const Rect expected[8] = {
        {24, 6, 30, 12},  {57, 6, 63, 12},  {90, 6, 96, 12},  {24, 24, 30, 30},
        {90, 24, 96, 30}, {24, 42, 30, 48}, {57, 42, 63, 48}, {90, 42, 96, 48},
    };
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(h.squares[n], expected[n]) << "handle " << n + 1;
    }
}

TEST(HandleSquares, MiddlesTruncateTowardZero) {
    // Odd sizes and negative places: (R - L) div 2 and H div 2 truncate toward zero.
    const HandleSquares odd = handle_squares(Rect{0, 0, 7, 9}, 6);
    EXPECT_EQ(odd.mid_x, 0);  // 0 + 3 - 3
    EXPECT_EQ(odd.mid_y, 1);  // 0 + 4 - 3
    const HandleSquares negative = handle_squares(Rect{-20, -20, -13, -11}, 6);
    EXPECT_EQ(negative.mid_x, -20 + 3 - 3);
    EXPECT_EQ(negative.mid_y, -20 + 4 - 3);
}

TEST(HitTest, InsideFirstThenHandlesThenNothing) {
    const Rect mark{30, 12, 90, 42};
    const auto handles = handle_squares(mark, 6).squares;
    struct Case {
        Point at;
        std::uint8_t zone;
        MarkCursor cursor;
    };
    const Case cases[] = {
        {{31, 13}, kHitMove, MarkCursor::SizeAll},     // inset 1: first inner pixel
        {{89, 41}, kHitMove, MarkCursor::SizeAll},     // right - 1 and bottom - 1 included
        {{30, 20}, kHitNothing, MarkCursor::Default},  // the left edge is not inside...
        {{30, 24}, 4, MarkCursor::SizeWE},             // ...but a handle's right end is
        {{90, 30}, 5, MarkCursor::SizeWE},             // both ends of a handle are included
        {{24, 6}, 1, MarkCursor::SizeNWSE},
        {{60, 8}, 2, MarkCursor::SizeNS},
        {{96, 6}, 3, MarkCursor::SizeNESW},
        {{24, 48}, 6, MarkCursor::SizeNESW},
        {{57, 45}, 7, MarkCursor::SizeNS},
        {{93, 45}, 8, MarkCursor::SizeNWSE},
        {{30, 13}, kHitNothing, MarkCursor::Default},  // the outline itself, between handles
        {{200, 100}, kHitNothing, MarkCursor::Default},
    };
    for (const Case& c : cases) {
        const HitResult r = hit_test(mark, handles, c.at);
        EXPECT_EQ(r.zone, c.zone) << c.at;
        EXPECT_EQ(r.cursor, c.cursor) << c.at;
    }
}

TEST(DraggedRect, MoveKeepsTheSizeAndHonoursShiftAndCtrl) {
    const Rect mark{30, 12, 90, 42};
    struct Case {
        std::uint8_t key_shift;
        Rect expected;
    };
    // Grab at (40, 20), i.e. (10, 8) into the marking; mouse now at (70, 50).
    const Case cases[] = {
        {0, {60, 42, 120, 72}},
        {kShiftBit, {60, 12, 120, 42}},            // horizontally only
        {kCtrlBit, {30, 42, 90, 72}},              // vertically only
        {kShiftBit | kCtrlBit, {30, 12, 90, 42}},  // not at all
        {kAltBit, {30, 12, 90, 42}},
    };
    for (const Case& c : cases) {
        DragInput in{kHitMove, {70, 50}, {10, 8}, c.key_shift, 6};
        EXPECT_EQ(dragged_rect(mark, mark, in), c.expected) << int(c.key_shift);
    }
    // The size kept is the one outlined before the step, not the marking's own.
    DragInput in{kHitMove, {70, 50}, {10, 8}, 0, 6};
    EXPECT_EQ(dragged_rect(mark, Rect{0, 0, 20, 10}, in), (Rect{60, 42, 80, 52}));
}

TEST(DraggedRect, HandlesMoveTheirEdgesAndStopSixBeforeTheOpposite) {
    const Rect mark{30, 12, 90, 42};
    struct Case {
        std::uint8_t handle;
        Point mouse;
        Rect expected;
    };
    const Case cases[] = {
        {1, {20, 5}, {20, 5, 90, 42}},
        {1, {200, 150}, {84, 36, 90, 42}},  // past the bottom right: stops 6 before it
        {2, {0, 40}, {30, 36, 90, 42}},     // x is ignored
        {3, {100, 0}, {30, 0, 100, 42}},
        {3, {0, 100}, {30, 36, 36, 42}},
        {4, {10, 0}, {10, 12, 90, 42}},
        {5, {95, 0}, {30, 12, 95, 42}},
        {5, {-50, 0}, {30, 12, 36, 42}},
        {6, {25, 50}, {25, 12, 90, 50}},
        {7, {0, -100}, {30, 12, 90, 18}},
        {8, {400, 300}, {30, 12, 400, 300}},  // nothing keeps it on the canvas
        {kHitNothing, {0, 0}, {30, 12, 90, 42}},
    };
    for (const Case& c : cases) {
        DragInput in{c.handle, c.mouse, {0, 0}, 0, 6};
        EXPECT_EQ(dragged_rect(mark, mark, in), c.expected) << "handle " << int(c.handle);
    }
}

TEST(BandMarking, OrdersCornersAndGrowsSmallBandsToSixBySix) {
    struct Case {
        Point a, b;
        Rect expected;
    };
    const Case cases[] = {
        {{10, 20}, {50, 40}, {10, 20, 50, 40}},
        {{50, 40}, {10, 20}, {10, 20, 50, 40}},  // dragged up and to the left
        {{50, 20}, {10, 40}, {10, 20, 50, 40}},
        {{10, 20}, {10, 20}, {10, 20, 16, 26}},  // a click
        {{10, 20}, {60, 25}, {10, 20, 16, 26}},  // wide but too low: 6 x 6, not 50 x 6
        {{60, 25}, {10, 20}, {10, 20, 16, 26}},  // top-left corner of the band
        {{10, 20}, {16, 26}, {10, 20, 16, 26}},  // exactly 6 stays as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(band_marking(c.a, c.b), c.expected) << c.a << " to " << c.b;
    }
}

TEST(NudgedRect, MovesByTheStepAndKeepsTheSize) {
    EXPECT_EQ(nudged_rect(Rect{30, 12, 90, 42}, Rect{30, 12, 90, 42}, -3, 0),
              (Rect{27, 12, 87, 42}));
    EXPECT_EQ(nudged_rect(Rect{0, 0, 6, 6}, Rect{0, 0, 6, 6}, 0, -100), (Rect{0, -100, 6, -94}));
}

TEST(MarkingStatus, PicturePixelsTruncatedTowardZero) {
    EXPECT_EQ(marking_origin(Rect{30, 12, 90, 42}), (Point{10, 4}));
    EXPECT_EQ(marking_size(Rect{30, 12, 90, 42}), (Point{20, 10}));
    EXPECT_EQ(marking_origin(Rect{-2, -5, 4, 4}), (Point{0, -1}));
    EXPECT_EQ(marking_size(Rect{-2, -5, 4, 4}), (Point{2, 3}));
}

TEST(MarkingStatus, ABandShowsItsSizeUnlessItStartsInColumnOrRowZero) {
    EXPECT_EQ(band_origin(Point{35, 14}), (Point{11, 4}));
    EXPECT_EQ(band_size(Point{35, 14}, Point{5, 44}), (Point{10, 10}));
    EXPECT_EQ(band_size(Point{0, 14}, Point{30, 44}), std::nullopt);
    EXPECT_EQ(band_size(Point{35, 0}, Point{5, 44}), std::nullopt);
}

TEST(ShiftBits, ModifiersThenButtons) {
    EXPECT_EQ(shift_bits(ShiftState{}), 0);
    EXPECT_EQ(shift_bits(ShiftState{.shift = true}), kShiftBit);
    EXPECT_EQ(shift_bits(ShiftState{.ctrl = true}), kCtrlBit);
    EXPECT_EQ(shift_bits(ShiftState{.left = true, .alt = true}), kLeftBit | kAltBit);
}

}  // namespace
}  // namespace monopx
