// Invert, mirror and the quarter turns on a picture without a window: the whole-picture
// results pixel for pixel, marked areas against a plain per-pixel reference, and how each
// transform meets the undo ring.

#include "picture/transforms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace monopx {
namespace {

// A picture with an irregular pattern of black picture pixels (no symmetry a wrong mapping
// could hide behind), on the 3 x 3 grid.
void draw_pattern(Picture& picture, std::uint32_t seed) {
    // Unsigned 32-bit arithmetic wraps by definition, so a seed yields the same pattern
    // everywhere. The tests rely on that when they draw one seed into two pictures and compare the
    // results.
    std::uint32_t state = seed;
    for (int py = 0; py < Picture::kHeight; ++py) {
        for (int px = 0; px < Picture::kWidth; ++px) {
            state = state * 1664525u + 1013904223u;
            // The high byte is used because the low bits of such a generator repeat after short
            // periods. About two pixels in five come out black.
            picture.leer().set_pixel(px, py, (state >> 24) % 5 < 2 ? Colour::Black : Colour::White);
        }
    }
    // Only leer has been filled so far; this brings the view into step, and the transforms and
    // references start from the view.
    picture.view_from_leer();
}

// A drawing step as the drawing tools make it: snapshot before, result recorded after.
void draw_stroke(Picture& picture, UndoRing& undo, std::uint32_t seed) {
    // The snapshot has to come before the drawing, as it is what step_back later returns to;
    // record_result then stores the finished stroke.
    undo.take_snapshot(picture);
    draw_pattern(picture, seed);
    picture.snap_view();
    undo.record_result(picture);
}

MonoBitmap white_view() {
    return MonoBitmap(Picture::kViewWidth, Picture::kViewHeight);
}

// Plain per-pixel mirror of an area of the view, then snapped.
void reference_mirror(Picture& picture, Rect area, MirrorDirection direction) {
    // Reading from a copy is essential: the two ends of a row or column swap, so an in-place loop
    // would read pixels it had already overwritten in the first half.
    const MonoBitmap before = picture.Image();
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // The right edge is exclusive, hence the -1: in an area from 30 to 90, x = 30 reads 89
            // and x = 89 reads 30.
            const int sx =
                direction == MirrorDirection::Horizontal ? area.right - 1 - (x - area.left) : x;
            const int sy =
                direction == MirrorDirection::Vertical ? area.bottom - 1 - (y - area.top) : y;
            // Areas may reach outside the view. Reads out there give white and writes out there
            // are dropped, so for an area from 350 to 450 the target x = 350 reads 449 and turns
            // white.
            picture.Image().set_pixel_clipped(x, y, before.pixel_or(sx, sy, Colour::White));
        }
    }
    picture.snap_view();
}

// Plain per-pixel quarter turn of an area: the turned block, and the view with the area
// cleared and the block put at the area's top-left corner, then snapped.
MonoBitmap reference_rotate(Picture& picture, Rect area, TurnDirection direction) {
    const MonoBitmap before = picture.Image();
    const int w = area.width();
    const int h = area.height();
    // Width and height change places: a 60 x 36 area gives a block 36 wide and 60 high.
    MonoBitmap block(h, w);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour c = before.pixel_or(area.left + x, area.top + y, Colour::White);
            if (direction == TurnDirection::Clockwise) {
                // The area's top-left pixel goes to the top-right corner of the block, (h - 1, 0).
                block.set_pixel(h - 1 - y, x, c);
            } else {
                // The area's top-left pixel goes to the bottom-left corner of the block, (0, w -
                // 1).
                block.set_pixel(y, w - 1 - x, c);
            }
        }
    }
    // The whole area is cleared first because the turned block need not cover it: after a 60 x 36
    // area is turned, its 24 right-hand columns must stay white.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            picture.Image().set_pixel_clipped(x, y, Colour::White);
        }
    }
    for (int y = 0; y < w; ++y) {
        for (int x = 0; x < h; ++x) {
            // The block's white pixels are written too, so it replaces whatever lay below or
            // beside the area. Parts outside the view are cut off here.
            picture.Image().set_pixel_clipped(area.left + x, area.top + y, block.pixel(x, y));
        }
    }
    picture.snap_view();
    // The block is returned as turned, neither clipped to the view nor snapped to the grid.
    return block;
}

// Records what a quarter turn hands over.
class RecordingHandOver : public RotationHandOver {
  public:
    // Blocks are collected in a list rather than kept as the latest one, so the tests can also
    // check how often a turn hands something over. push_back copies, so later turns cannot alter
    // what was recorded.
    void put_on_clipboard(const MonoBitmap& block) override { clipboard.push_back(block); }
    void select_moving(Rect block) override { selected.push_back(block); }
    // Needed between cases of one test, since the recorder lives as long as the fixture and would
    // otherwise add up the calls.
    void clear() {
        clipboard.clear();
        selected.clear();
    }

    std::vector<MonoBitmap> clipboard;
    std::vector<Rect> selected;
};

class TransformsTest : public ::testing::Test {
  protected:
    Picture picture_;
    // The ring is built from picture_, so picture_ must stay declared above it: members are
    // initialised in the order of declaration.
    UndoRing undo_{picture_};
    // One scratch serves all turns and mirrors of a test, so areas of changing size also check
    // that leftovers of an earlier call do not leak into the next.
    TransformScratch scratch_;
    RecordingHandOver hand_over_;
};

TEST(TransformAreaTest, MarkingOrWholeView) {
    const Rect marked{30, 12, 90, 48};
    EXPECT_EQ(transform_area(marked), marked);
    EXPECT_EQ(rotation_area(marked), marked);
    EXPECT_EQ(transform_area(std::nullopt), (Rect{0, 0, 393, 192}));
    // Without a marking a turn works on one column and one row less than the other transforms do.
    EXPECT_EQ(rotation_area(std::nullopt), (Rect{0, 0, 392, 191}));
}

// --- invert ---

TEST_F(TransformsTest, InvertChangesEveryPixelOfTheAreaAndTwiceRestores) {
    struct Case {
        const char* name;
        Rect area;
        // These are the view edges divided by 3 and cut to the picture: 360 to 500 becomes 120 to
        // 131, and 90 to 30 with swapped corners becomes 10 to 30.
        Rect inside;  // picture pixels that change
    };
    const Case cases[] = {
        {"whole view", kWholeView, {0, 0, 131, 64}},
        {"marked", {30, 12, 90, 48}, {10, 4, 30, 16}},
        {"reaching past the view", {360, 150, 500, 300}, {120, 50, 131, 64}},
        {"corners swapped", {90, 48, 30, 12}, {10, 4, 30, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw_pattern(picture_, 7);
        const MonoBitmap before = picture_.leer();
        invert_area(picture_, c.area);
        for (int py = 0; py < Picture::kHeight; ++py) {
            for (int px = 0; px < Picture::kWidth; ++px) {
                const bool in = px >= c.inside.left && px < c.inside.right && py >= c.inside.top &&
                                py < c.inside.bottom;
                const Colour was = before.pixel(px, py);
                const Colour expected =
                    in ? (was == Colour::Black ? Colour::White : Colour::Black) : was;
                ASSERT_EQ(picture_.leer().pixel(px, py), expected) << px << ", " << py;
            }
        }
        invert_area(picture_, c.area);
        EXPECT_EQ(picture_.leer(), before);
    }
}

TEST_F(TransformsTest, InvertTakesNoSnapshotSoStepBackPassesTheChangeBeforeIt) {
    draw_stroke(picture_, undo_, 3);
    const int cursor = undo_.undo_cursor();
    invert_area(picture_, kWholeView);
    // An unchanged cursor shows that the invert used no slot of the ring.
    EXPECT_EQ(undo_.undo_cursor(), cursor);
    undo_.step_back(picture_);
    // Back past the stroke to the white start picture, not to the stroke.
    EXPECT_EQ(picture_.Image(), white_view());
}

// --- mirror ---

TEST_F(TransformsTest, MirrorOfTheWholePictureMapsEveryPixelAndTwiceRestores) {
    struct Case {
        MirrorDirection direction;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own mapping from old to new position.
        int (*to_x)(int);
        int (*to_y)(int);
    };
    const Case cases[] = {
        {MirrorDirection::Horizontal, [](int x) { return 130 - x; }, [](int y) { return y; }},
        {MirrorDirection::Vertical, [](int x) { return x; }, [](int y) { return 63 - y; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction == MirrorDirection::Horizontal ? "horizontal" : "vertical");
        draw_pattern(picture_, 11);
        const MonoBitmap before = picture_.leer();
        const MonoBitmap view_before = picture_.Image();
        mirror_area(picture_, undo_, kWholeView, c.direction, scratch_);
        for (int py = 0; py < Picture::kHeight; ++py) {
            for (int px = 0; px < Picture::kWidth; ++px) {
                // Each old pixel is looked up at its new place, for example old column 0 at column
                // 130 in the horizontal case. A second mirror gives 130 - (130 - x) = x, which is
                // why the picture must come back below.
                ASSERT_EQ(picture_.leer().pixel(c.to_x(px), c.to_y(py)), before.pixel(px, py))
                    << px << ", " << py;
            }
        }
        mirror_area(picture_, undo_, kWholeView, c.direction, scratch_);
        EXPECT_EQ(picture_.leer(), before);
        EXPECT_EQ(picture_.Image(), view_before);
    }
}

TEST_F(TransformsTest, MirrorOfAMarkedAreaMatchesThePlainReference) {
    // Snapping keeps only view pixels whose coordinates are multiples of 3. In the area from 10 to
    // 101, x = 12 reads 98, so block 4 takes over block 32. The single column 100 is no multiple
    // of 3, so its change is lost and the picture ends as it began.
    const Rect areas[] = {
        {30, 12, 90, 48},      // on the grid
        {10, 20, 101, 77},     // off the grid: snapping decides the result
        {350, 100, 450, 250},  // reaching past the view: white comes in from outside
        {-20, -5, 40, 30},     // starting before the view
        {100, 50, 101, 140},   // one pixel wide
        {60, 60, 60, 90},      // empty
    };
    for (MirrorDirection direction : {MirrorDirection::Horizontal, MirrorDirection::Vertical}) {
        for (const Rect& area : areas) {
            SCOPED_TRACE(::testing::Message()
                         << (direction == MirrorDirection::Horizontal ? "h " : "v ") << area.left
                         << "," << area.top << "," << area.right << "," << area.bottom);
            // Both pictures start from the same seed; one goes through the plain loops, the other
            // through mirror_area.
            Picture expected;
            draw_pattern(expected, 5);
            reference_mirror(expected, area, direction);
            draw_pattern(picture_, 5);
            mirror_area(picture_, undo_, area, direction, scratch_);
            EXPECT_EQ(picture_.Image(), expected.Image());
            EXPECT_EQ(picture_.leer(), expected.leer());
        }
    }
}

TEST_F(TransformsTest, StepBackUndoesAMirrorButStepForwardShowsTheOlderSlot) {
    draw_stroke(picture_, undo_, 9);
    const MonoBitmap drawn = picture_.Image();
    mirror_area(picture_, undo_, kWholeView, MirrorDirection::Horizontal, scratch_);
    // Without this check a mirror that did nothing would also pass the step back below.
    ASSERT_NE(picture_.Image(), drawn);
    undo_.step_back(picture_);
    EXPECT_EQ(picture_.Image(), drawn);
    undo_.step_forward(picture_);
    // The slot after the mirror's snapshot still holds the start picture.
    EXPECT_EQ(picture_.Image(), white_view());
}

// --- quarter turns ---

TEST(RotationProgressTest, RoundsHalvesToEvenAndEndsAtHundred) {
    struct Case {
        int column, width, percent;
    };
    // The values follow 100 * column / (width - 1). With width 201 that is column / 2, so columns
    // 1, 3, 5 and 7 give 0.5, 1.5, 2.5 and 3.5, rounded to 0, 2, 2 and 4. Width 1 would divide by
    // zero and has to yield 100.
    const Case cases[] = {
        {0, 392, 0}, {391, 392, 100}, {195, 392, 50}, {1, 201, 0},
        {3, 201, 2}, {5, 201, 2},     {7, 201, 4},    {0, 1, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rotation_progress(c.column, c.width), c.percent) << c.column << " / " << c.width;
    }
}

TEST(TurnBlockTest, MatchesPlainTurnAndFourTurnsGiveTheBlockBack) {
    // Unequal sides make a mix-up of width and height show at once.
    MonoBitmap source(37, 23);
    std::uint32_t state = 1;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            source.set_pixel(x, y, (state >> 28) & 1 ? Colour::Black : Colour::White);
        }
    }
    for (TurnDirection direction : {TurnDirection::Clockwise, TurnDirection::Anticlockwise}) {
        // The target starts as a default-constructed bitmap; turn_block has to give it the swapped
        // size itself.
        MonoBitmap turned;
        turn_block(source, turned, direction);
        ASSERT_EQ(turned.width(), 23);
        ASSERT_EQ(turned.height(), 37);
        for (int y = 0; y < 23; ++y) {
            for (int x = 0; x < 37; ++x) {
                // The constants are the last row and last column of the source, 23 - 1 and 37 - 1.
                // Clockwise, (0, 0) moves to (22, 0); anticlockwise, it moves to (0, 36).
                const Point to =
                    direction == TurnDirection::Clockwise ? Point{22 - y, x} : Point{y, 36 - x};
                ASSERT_EQ(turned.pixel(to.x, to.y), source.pixel(x, y)) << x << ", " << y;
            }
        }
        MonoBitmap block = source;
        for (int turn = 0; turn < 4; ++turn) {
            // Each turn writes into a separate bitmap, as the size flips between 37 x 23 and 23 x
            // 37.
            MonoBitmap next;
            turn_block(block, next, direction);
            block = next;
        }
        EXPECT_EQ(block, source);
    }
}

TEST_F(TransformsTest, TurnOfTheWholePictureShowsItsWorkedExamples) {
    struct Case {
        TurnDirection direction;
        // The picture pixel before the turn that visible pixel (c, r) shows.
        Point (*from)(int c, int r);
    };
    const Case cases[] = {
        {TurnDirection::Clockwise,
         [](int c, int r) {
             // The turned area is 191 rows high, so view column 3c reads row 190 - 3c. That equals
             // 3 * (63 - c) + 1, which lies in picture row 63 - c, so the missing last row does no
             // harm.
             return Point{r, 63 - c};
         }},
        {TurnDirection::Anticlockwise,
         [](int c, int r) {
             return Point{130 - r, c};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction == TurnDirection::Clockwise ? "clockwise" : "anticlockwise");
        draw_pattern(picture_, 21);
        const MonoBitmap before = picture_.leer();
        hand_over_.clear();
        const Rect block = rotate_area(picture_, undo_, rotation_area(std::nullopt), c.direction,
                                       scratch_, hand_over_);
        for (int r = 0; r < 64; ++r) {
            for (int col = 0; col < 131; ++col) {
                // The turned block is 191 view pixels wide. Picture column 63 starts at view
                // column 189 and is still filled; column 64 starts at 192 and shows the cleared
                // area.
                const Colour expected =
                    col < 64 ? before.pixel(c.from(col, r).x, c.from(col, r).y) : Colour::White;
                ASSERT_EQ(picture_.leer().pixel(col, r), expected) << col << ", " << r;
            }
        }
        // The whole turned block is selected and on the clipboard, also the part below the view.
        EXPECT_EQ(block, (Rect{0, 0, 191, 392}));
        ASSERT_EQ(hand_over_.selected.size(), 1u);
        EXPECT_EQ(hand_over_.selected[0], block);
        ASSERT_EQ(hand_over_.clipboard.size(), 1u);
        EXPECT_EQ(hand_over_.clipboard[0], scratch_.zu_image);
        Picture reference;
        draw_pattern(reference, 21);
        EXPECT_EQ(hand_over_.clipboard[0],
                  reference_rotate(reference, kWholeViewForRotation, c.direction));
        // This must follow the call to reference_rotate above, which returns the block and also
        // turns the reference picture itself.
        EXPECT_EQ(picture_.Image(), reference.Image());
    }
}

TEST_F(TransformsTest, TurnOfAMarkedAreaMatchesThePlainReference) {
    const Rect areas[] = {
        {30, 12, 90, 48},      // wider than high: the block reaches below the area
        {9, 21, 40, 110},      // higher than wide, off the grid
        {330, 150, 390, 186},  // the block reaches past the bottom of the view
        {-12, -6, 30, 24},     // starting before the view
        {360, 40, 300, 10},    // corners swapped
    };
    for (TurnDirection direction : {TurnDirection::Clockwise, TurnDirection::Anticlockwise}) {
        for (const Rect& area : areas) {
            SCOPED_TRACE(::testing::Message()
                         << (direction == TurnDirection::Clockwise ? "cw " : "acw ") << area.left
                         << "," << area.top << "," << area.right << "," << area.bottom);
            // The reference loops run from left to right and top to bottom and would do nothing
            // with swapped corners, so {360, 40, 300, 10} is put in order as {300, 10, 360, 40}
            // first.
            const Rect r = area.normalised();
            Picture expected;
            draw_pattern(expected, 17);
            const MonoBitmap expected_block = reference_rotate(expected, r, direction);
            draw_pattern(picture_, 17);
            hand_over_.clear();
            const Rect block = rotate_area(picture_, undo_, area, direction, scratch_, hand_over_);
            EXPECT_EQ(picture_.Image(), expected.Image());
            EXPECT_EQ(picture_.leer(), expected.leer());
            // The block keeps the area's top-left corner and swaps its sides: {30, 12, 90, 48}
            // gives {30, 12, 66, 72}.
            EXPECT_EQ(block, (Rect{r.left, r.top, r.left + r.height(), r.top + r.width()}));
            ASSERT_EQ(hand_over_.clipboard.size(), 1u);
            EXPECT_EQ(hand_over_.clipboard[0], expected_block);
        }
    }
}

TEST_F(TransformsTest, FourQuarterTurnsOfAMarkedSquareGiveItBack) {
    // The edges are multiples of 3 and the sides are equal, so snapping loses nothing and each
    // turn lands on the very same square.
    const Rect square{60, 30, 120, 90};
    for (TurnDirection direction : {TurnDirection::Clockwise, TurnDirection::Anticlockwise}) {
        draw_pattern(picture_, 33);
        const MonoBitmap before = picture_.Image();
        Rect marked = square;
        for (int turn = 0; turn < 4; ++turn) {
            // The returned block is the input of the next turn, as when a user turns the selection
            // again.
            marked = rotate_area(picture_, undo_, marked, direction, scratch_, hand_over_);
            ASSERT_EQ(marked, square) << "turn " << turn;
            // Only the first turn is checked for a change, to rule out a turn that leaves the
            // picture alone and so passes the final comparison.
            if (turn == 0) {
                EXPECT_NE(picture_.Image(), before);
            }
        }
        EXPECT_EQ(picture_.Image(), before);
    }
}

TEST_F(TransformsTest, TurnTakesTwoSnapshotsTheSecondWithTheAreaCleared) {
    draw_stroke(picture_, undo_, 41);
    const MonoBitmap drawn = picture_.Image();
    const int cursor = undo_.undo_cursor();  // 2: the slot of the stroke's result
    const Rect area{30, 12, 90, 48};
    rotate_area(picture_, undo_, area, TurnDirection::Clockwise, scratch_, hand_over_);
    EXPECT_EQ(undo_.undo_cursor(), cursor + 2);
    // The first snapshot goes into the slot at the old cursor and holds the drawing before the
    // turn. The second goes into the next slot, leaving the cursor two further on.
    EXPECT_EQ(undo_.slot(cursor), drawn);
    MonoBitmap cleared = drawn;
    // A plain fill needs no snapping here because the area's edges lie on the grid.
    Canvas(cleared).fill_rect(area, Colour::White);
    EXPECT_EQ(undo_.slot(cursor + 1), cleared);
    // Two steps are needed to undo one turn: from slot 4 the first reaches the cleared picture in
    // slot 3, the second the drawing in slot 2.
    undo_.step_back(picture_);
    EXPECT_EQ(picture_.Image(), cleared);
    undo_.step_back(picture_);
    EXPECT_EQ(picture_.Image(), drawn);
}

TEST_F(TransformsTest, TurnReportsItsProgressColumnByColumn) {
    std::vector<int> shown;
    rotate_area(picture_, undo_, kWholeViewForRotation, TurnDirection::Clockwise, scratch_,
                hand_over_, [&](int percent) { shown.push_back(percent); });
    // 392 columns pass every whole percentage once, in order.
    std::vector<int> expected(101);
    for (int i = 0; i <= 100; ++i) {
        expected[static_cast<std::size_t>(i)] = i;
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(TransformsTest, NarrowAndEmptyAreasTurnWithoutHarm) {
    draw_pattern(picture_, 50);
    std::vector<int> shown;
    const auto record = [&](int percent) { shown.push_back(percent); };

    // One pixel wide: the progress shows 100 at once.
    Picture expected;
    draw_pattern(expected, 50);
    // Only the change to the picture matters here; the returned block is dropped. Column 90 and
    // row 30 are multiples of 3, so the turned line survives snapping and spreads over blocks 30
    // to 39 of picture row 10.
    reference_rotate(expected, {90, 30, 91, 60}, TurnDirection::Anticlockwise);
    rotate_area(picture_, undo_, {90, 30, 91, 60}, TurnDirection::Anticlockwise, scratch_,
                hand_over_, record);
    EXPECT_EQ(picture_.Image(), expected.Image());
    // The braces make a list with the single entry 100, not a list of 100 entries.
    EXPECT_EQ(shown, std::vector<int>{100});

    // Empty: the picture stays, nothing reaches the clipboard, the empty block is selected.
    const MonoBitmap before = picture_.Image();
    hand_over_.clear();
    // The entry from the one-pixel turn has to go, or the check for no progress at the end would
    // fail.
    shown.clear();
    // The area is 0 wide and 30 high, so there is no column to turn and no progress to report.
    const Rect block = rotate_area(picture_, undo_, {50, 50, 50, 80}, TurnDirection::Clockwise,
                                   scratch_, hand_over_, record);
    EXPECT_EQ(picture_.Image(), before);
    EXPECT_TRUE(hand_over_.clipboard.empty());
    EXPECT_EQ(hand_over_.selected, std::vector<Rect>{block});
    EXPECT_TRUE(block.is_empty());
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace monopx
