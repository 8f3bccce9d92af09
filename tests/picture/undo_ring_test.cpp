// The undo ring: five slots cycling with one cursor, restore without snapping.
#include "picture/undo_ring.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

// A picture whose view shows `n` as a black block in column n (a recognisable state).
void mark(Picture& p, int n) {
    p.leer().fill(Colour::White);
    p.leer().set_pixel(n, 0, Colour::Black);
    p.view_from_leer();
}

int marked(const MonoBitmap& view) {
    for (int n = 0; n < 131; ++n) {
        if (view.pixel(n * 3, 0) == Colour::Black) {
            return n;
        }
    }
    return -1;
}

TEST(UndoRing, StartsAtSlotOneWithTheStartPictureEverywhere) {
    Picture p;
    const UndoRing ring(p);
    EXPECT_EQ(ring.undo_cursor(), 1);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_TRUE(ring.slot(slot) == p.Image());
    }
}

TEST(UndoRing, StepBackAndForwardRightAfterStartShowTheStartPicture) {
    Picture p;
    UndoRing ring(p);
    mark(p, 7);  // changed without a snapshot
    ring.step_back(p);
    EXPECT_EQ(ring.undo_cursor(), 5);
    EXPECT_EQ(p.Image().count(Colour::Black), 0);
    EXPECT_EQ(p.leer().count(Colour::Black), 0);
    mark(p, 7);
    ring.step_forward(p);
    EXPECT_EQ(ring.undo_cursor(), 1);
    EXPECT_EQ(p.Image().count(Colour::Black), 0);
}

TEST(UndoRing, FiveSnapshotsThenFiveStepsBackCycleThroughAllSlots) {
    Picture p;
    UndoRing ring(p);
    for (int n = 1; n <= 5; ++n) {
        mark(p, n);
        ring.take_snapshot(p);  // slot n holds picture n
    }
    EXPECT_EQ(ring.undo_cursor(), 1);  // after 5 comes 1
    const int expected_back[] = {5, 4, 3, 2, 1};
    for (int expected : expected_back) {
        ring.step_back(p);
        EXPECT_EQ(ring.undo_cursor(), expected);
        EXPECT_EQ(marked(p.Image()), expected);
        EXPECT_EQ(p.leer().pixel(expected, 0), Colour::Black);
    }
    // There is no oldest slot: the sixth step wraps to slot 5 again.
    ring.step_back(p);
    EXPECT_EQ(ring.undo_cursor(), 5);
    EXPECT_EQ(marked(p.Image()), 5);
    // A sixth snapshot overwrites the slot at the cursor.
    mark(p, 6);
    ring.take_snapshot(p);
    EXPECT_EQ(marked(ring.slot(5)), 6);
    EXPECT_EQ(ring.undo_cursor(), 1);
}

TEST(UndoRing, StrokeUndoAndRedo) {
    // Snapshot before, result after: step back undoes, step forward redoes.
    Picture p;
    UndoRing ring(p);
    ring.take_snapshot(p);
    mark(p, 3);
    ring.record_result(p);
    EXPECT_EQ(ring.undo_cursor(), 2);
    ring.step_back(p);
    EXPECT_EQ(p.Image().count(Colour::Black), 0);
    ring.step_forward(p);
    EXPECT_EQ(marked(p.Image()), 3);
}

TEST(UndoRing, RestoreReducesLeerWithoutSnappingTheView) {
    Picture p;
    UndoRing ring(p);
    // A view that is off the grid: a lone pixel at a block's top-left and one elsewhere.
    p.Image().set_pixel(9, 6, Colour::Black);
    p.Image().set_pixel(13, 7, Colour::Black);
    ring.record_result(p);
    const MonoBitmap off_grid = p.Image();
    p.Image().fill(Colour::White);
    ring.restore(p);
    EXPECT_TRUE(p.Image() == off_grid);  // not snapped
    EXPECT_EQ(p.leer().pixel(3, 2), Colour::Black);
    EXPECT_EQ(p.leer().pixel(4, 2), Colour::White);
    EXPECT_EQ(p.leer().count(Colour::Black), 1);
}

}  // namespace
}  // namespace monopx
