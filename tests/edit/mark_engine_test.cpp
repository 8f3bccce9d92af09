// The marking engine driven by the layer's mouse and key events: the rubber band, moving and
// resizing with the mouse, the keyboard steps, and what is left inverted on the overlay after
// each step, compared with outlines and handles drawn independently of the engine.

#include "edit/mark_engine.h"

#include <gtest/gtest.h>

#include <ostream>

#include "edit/dotted_outline.h"
#include "picture/picture.h"

namespace monopx {

// Declared in monopx itself, not in the unnamed namespace, so that GoogleTest finds it through the
// argument's namespace and prints a Rect readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rect& r);

namespace {

constexpr std::uint16_t kKeyCtrl = 17;  // the Ctrl key itself: it changes key_shift only

// A clean screen with the dotted outline of `marking` alone, as during a drag.
MonoBitmap outline_only(Rect marking) {
    MonoBitmap overlay(Picture::kViewWidth, Picture::kViewHeight, Colour::White);
    invert_dotted_outline(overlay, marking);
    return overlay;
}

// What a repaint of the picture leaves on the overlay for a shown marking: its outline and
// its 6 x 6 handles drawn once over a clean screen.
MonoBitmap repainted_overlay(Rect marking) {
    MonoBitmap overlay = outline_only(marking);
    Canvas canvas(overlay);
    for (const Rect& square : handle_squares(marking, kHandleSize).squares) {
        canvas.invert_rect(square);
    }
    return overlay;
}

// Counts the pixels themselves instead of asking overlay_blank(), so the tests can hold the two
// answers against each other.
bool overlay_clean(const MarkEngine& e) {
    return e.overlay().count(Colour::Black) == 0;
}

class MarkEngineTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.start_marking(3); }

    void drag(Point from, Point to) {
        engine.press(from);
        engine.move(Point{(from.x + to.x) / 2, (from.y + to.y) / 2});
        engine.move(to);
        engine.release();
    }
    void key(std::uint16_t vk, std::uint8_t shift = 0) { engine.key_down(vk, shift); }
    Rect marked() const { return engine.markrect(); }

    MarkEngine engine;
};

TEST_F(MarkEngineTest, StartMarkingBeginsAfresh) {
    drag({30, 12}, {90, 42});
    key(kKeyPadPlus);
    engine.press(Point{40, 20});  // a move by the inside is under way
    ASSERT_TRUE(engine.drag_active());
    engine.start_marking(1);
    EXPECT_EQ(engine.mark_mode(), MarkMode::none);
    EXPECT_EQ(marked(), kNoMarking);
    EXPECT_EQ(engine.nudge_step(), 1);
    EXPECT_EQ(engine.cursor(), MarkCursor::Default);
    EXPECT_FALSE(engine.marking_exists(true));
    // The drag keeps its flag; nothing is marked, so the moves that follow draw a band.
    EXPECT_TRUE(engine.drag_active());
    // The next band is marked with the dotted outline and 6 x 6 handles.
    engine.clear_overlay();
    drag({100, 50}, {160, 80});
    EXPECT_EQ(marked(), (Rect{100, 50, 160, 80}));
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
}

TEST_F(MarkEngineTest, BandGivesTheMarkingWithOutlineAndHandles) {
    engine.press(Point{30, 12});
    EXPECT_EQ(engine.mark_mode(), MarkMode::drawing);
    EXPECT_EQ(engine.band_start(), (Point{30, 12}));
    engine.move(Point{60, 30});
    engine.move(Point{90, 42});
    // Only the band's current outline is on screen.
    EXPECT_EQ(engine.overlay(), outline_only(Rect{30, 12, 90, 42}));

    engine.release();
    EXPECT_EQ(engine.mark_mode(), MarkMode::marked);
    EXPECT_EQ(marked(), (Rect{30, 12, 90, 42}));
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
    EXPECT_TRUE(engine.marking_exists(true));
    EXPECT_FALSE(engine.marking_exists(false));
}

TEST_F(MarkEngineTest, OutlineIsDottedAndInvertedHandlesAreSolid) {
    engine.replace_marking(Rect{30, 12, 90, 42});
    engine.clear_overlay();
    engine.draw_marking();
    const MonoBitmap& o = engine.overlay();
    EXPECT_EQ(o, repainted_overlay(Rect{30, 12, 90, 42}));
    // Dotted: runs of two on and two off along the top edge between the handles; right and
    // bottom edge excluded.
    int run = 0;
    int on = 0;
    for (int x = 34; x < 86; ++x) {
        const bool black = o.pixel(x, 12) == Colour::Black;
        on += black ? 1 : 0;
        run = black == (o.pixel(x - 1, 12) == Colour::Black) ? run + 1 : 1;
        EXPECT_LE(run, 2) << x;
    }
    EXPECT_EQ(on, 26);
    EXPECT_EQ(o.pixel(50, 25), Colour::White);  // inside not filled
    EXPECT_EQ(o.pixel(90, 20), Colour::White);
    EXPECT_EQ(o.pixel(50, 42), Colour::White);
    const int outline_pixels = outline_only(Rect{30, 12, 90, 42}).count(Colour::Black);
    EXPECT_GT(outline_pixels, 0);
    EXPECT_LT(outline_pixels, 2 * (60 + 30));
    // Eight solid 6 x 6 handles outside the outline.
    EXPECT_EQ(o.count(Colour::Black), outline_pixels + 8 * 36);
    for (int y = 6; y < 12; ++y) {
        for (int x = 24; x < 30; ++x) {
            EXPECT_EQ(o.pixel(x, y), Colour::Black) << x << ", " << y;
        }
    }
    // Drawing the same again takes everything away.
    engine.draw_marking();
    EXPECT_TRUE(overlay_clean(engine));
}

TEST_F(MarkEngineTest, NothingIsDrawnWhileNothingIsMarked) {
    engine.draw_marking();
    EXPECT_TRUE(overlay_clean(engine));
    // Also not the marking thrown away by starting afresh.
    drag({30, 12}, {90, 42});
    engine.start_marking(3);
    engine.clear_overlay();
    engine.draw_marking();
    EXPECT_TRUE(overlay_clean(engine));
    EXPECT_TRUE(engine.overlay_blank());
}

TEST_F(MarkEngineTest, OverlayCountsAsBlankOnlyUntilSomethingIsDrawnOnIt) {
    // A blank overlay is neither wiped nor compared again: one drawn on must never count as
    // blank, or its marking would stay on the screen.
    EXPECT_TRUE(engine.overlay_blank());
    engine.press(Point{30, 12});
    engine.move(Point{60, 30});
    EXPECT_FALSE(overlay_clean(engine));
    EXPECT_FALSE(engine.overlay_blank()) << "the rubber band";
    engine.release();
    engine.clear_overlay();
    EXPECT_TRUE(engine.overlay_blank());
    EXPECT_TRUE(overlay_clean(engine));
    engine.draw_marking();
    EXPECT_FALSE(overlay_clean(engine));
    EXPECT_FALSE(engine.overlay_blank()) << "the marking";
    engine.clear_overlay();
    EXPECT_TRUE(overlay_clean(engine));
}

TEST_F(MarkEngineTest, ClickOrSmallBandGivesSixBySixAtTheBandsTopLeft) {
    struct Case {
        Point from, to;
        Rect expected;
    };
    // One short side is enough: 60 x 3 and 4 x 50 both become 6 x 6, and the long side is given up
    // too. The third case is pressed at 100, 43 yet lands at 40, 40, so the corners are put in
    // order before the size is replaced.
    const Case cases[] = {
        {{40, 40}, {40, 40}, {40, 40, 46, 46}},
        {{40, 40}, {100, 43}, {40, 40, 46, 46}},
        {{100, 43}, {40, 40}, {40, 40, 46, 46}},
        {{40, 40}, {44, 90}, {40, 40, 46, 46}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y);
        // Without the restart, the next press would meet the marking of the case before instead of
        // beginning a new band.
        engine.start_marking(3);
        engine.clear_overlay();
        drag(c.from, c.to);
        EXPECT_EQ(marked(), c.expected);
        // The too-small band's outline is gone; only the 6 x 6 marking is shown.
        EXPECT_EQ(engine.overlay(), repainted_overlay(c.expected));
    }
}

TEST_F(MarkEngineTest, BandDraggedUpLeftEqualsBandDraggedDownRight) {
    drag({90, 42}, {30, 12});
    const MonoBitmap up_left = engine.overlay();
    EXPECT_EQ(marked(), (Rect{30, 12, 90, 42}));
    MarkEngine other;
    other.start_marking(3);
    other.press(Point{30, 12});
    other.move(Point{90, 42});
    other.release();
    EXPECT_EQ(other.markrect(), marked());
    EXPECT_EQ(other.overlay(), up_left);
}

TEST_F(MarkEngineTest, MoveDragShowsOnlyTheOutlineThenTheHandlesAgain) {
    drag({30, 12}, {90, 42});
    engine.press(Point{40, 20});
    EXPECT_TRUE(engine.drag_active());
    EXPECT_EQ(engine.hit_zone(), kHitMove);
    EXPECT_EQ(engine.cursor(), MarkCursor::SizeAll);
    engine.move(Point{50, 20});
    engine.move(Point{70, 25});
    EXPECT_EQ(marked(), (Rect{60, 17, 120, 47}));
    // During the drag: the new outline and no handles.
    EXPECT_EQ(engine.overlay(), outline_only(marked()));
    engine.release();
    EXPECT_FALSE(engine.drag_active());
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
}

TEST_F(MarkEngineTest, HandleOneDraggedPastTheBottomStopsSixAbove) {
    drag({30, 12}, {90, 42});
    engine.press(Point{27, 9});  // handle 1
    EXPECT_EQ(engine.hit_zone(), 1);
    EXPECT_EQ(engine.cursor(), MarkCursor::SizeNWSE);
    engine.move(Point{27, 60});
    engine.move(Point{27, 150});
    engine.release();
    EXPECT_EQ(marked(), (Rect{27, 36, 90, 42}));
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
}

TEST_F(MarkEngineTest, CtrlAndShiftRestrictAMoveDrag) {
    struct Case {
        std::uint8_t shift;
        Rect expected;
    };
    const Case cases[] = {
        {kCtrlBit, {30, 42, 90, 72}},
        {kShiftBit, {60, 12, 120, 42}},
        {kCtrlBit | kShiftBit, {30, 12, 90, 42}},
        {0, {60, 42, 120, 72}},
    };
    for (const Case& c : cases) {
        engine.start_marking(3);
        engine.clear_overlay();
        drag({30, 12}, {90, 42});
        engine.key_down(kKeyCtrl, c.shift);  // held through the drag
        EXPECT_EQ(engine.key_shift(), c.shift);
        drag({40, 20}, {70, 50});
        EXPECT_EQ(marked(), c.expected) << int(c.shift);
        EXPECT_EQ(engine.overlay(), repainted_overlay(marked())) << int(c.shift);
        engine.key_up();
        EXPECT_EQ(engine.key_shift(), 0);
    }
}

TEST_F(MarkEngineTest, PressOutsideStartsNoDragAndKeepsTheHandles) {
    drag({30, 12}, {90, 42});
    const MonoBitmap before = engine.overlay();
    engine.press(Point{200, 150});
    EXPECT_FALSE(engine.drag_active());
    EXPECT_EQ(engine.hit_zone(), kHitNothing);
    EXPECT_EQ(engine.overlay(), outline_only(marked()));  // handles hidden while the button is down
    engine.move(Point{10, 10});
    engine.release();
    EXPECT_EQ(marked(), (Rect{30, 12, 90, 42}));
    EXPECT_EQ(engine.overlay(), before);
}

TEST_F(MarkEngineTest, HoverSetsTheCursorButStartsNoDrag) {
    drag({30, 12}, {90, 42});
    engine.move(Point{60, 9});
    EXPECT_EQ(engine.cursor(), MarkCursor::SizeNS);
    EXPECT_EQ(engine.hit_zone(), kHitNothing);
    engine.move(Point{300, 9});
    EXPECT_EQ(engine.cursor(), MarkCursor::Default);
    EXPECT_EQ(marked(), (Rect{30, 12, 90, 42}));
}

TEST_F(MarkEngineTest, CursorKeysStepAndKeypadChangesTheStepWithinLimits) {
    drag({30, 12}, {90, 42});
    key(kKeyRight);
    EXPECT_EQ(marked(), (Rect{33, 12, 93, 42}));
    key(kKeyDown);
    key(kKeyLeft);
    key(kKeyLeft);
    key(kKeyUp);
    EXPECT_EQ(marked(), (Rect{27, 12, 87, 42}));
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));

    for (int i = 0; i < 10; ++i) key(kKeyPadPlus);
    EXPECT_EQ(engine.nudge_step(), 13);
    key(kKeyRight);
    EXPECT_EQ(marked().left, 40);
    for (int i = 0; i < 200; ++i) key(kKeyPadPlus);
    EXPECT_EQ(engine.nudge_step(), 100);
    for (int i = 0; i < 200; ++i) key(kKeyPadMinus);
    EXPECT_EQ(engine.nudge_step(), 1);
    key(kKeyDown);
    EXPECT_EQ(marked(), (Rect{40, 13, 100, 43}));
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
    // Other keys move nothing.
    key(16);
    key(65);
    EXPECT_EQ(marked(), (Rect{40, 13, 100, 43}));
}

TEST_F(MarkEngineTest, CursorKeysWithNothingMarkedChangeNothing) {
    key(kKeyRight);
    key(kKeyDown);
    EXPECT_EQ(marked(), kNoMarking);
    EXPECT_TRUE(overlay_clean(engine));
    key(kKeyPadPlus);  // the step still changes
    EXPECT_EQ(engine.nudge_step(), 4);
}

TEST_F(MarkEngineTest, ReplaceMarkingShowsTheNewRectangleAtTheNextRepaint) {
    drag({30, 12}, {90, 42});
    engine.replace_marking(Rect{0, 0, 191, 392});
    EXPECT_EQ(engine.mark_mode(), MarkMode::marked);
    EXPECT_EQ(marked(), (Rect{0, 0, 191, 392}));
    // The old outline is gone at once (the old handles go with the repaint).
    engine.clear_overlay();
    engine.draw_marking();
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
    // ...and the replaced marking can be dragged by its inside.
    drag({100, 100}, {110, 100});
    EXPECT_EQ(marked(), (Rect{10, 0, 201, 392}));
}

TEST_F(MarkEngineTest, MarkingOffTheCanvasIsAllowed) {
    drag({30, 12}, {90, 42});
    drag({40, 20}, {-200, -100});
    // The shift is -240, -120, which takes the whole rectangle to negative coordinates without
    // clamping it.
    EXPECT_EQ(marked(), (Rect{-210, -108, -150, -78}));
    drag({-180, -90}, {40, 20});  // grabbed off-canvas (the mouse is grabbed while held)
    EXPECT_EQ(marked(), (Rect{10, 2, 70, 32}));
    // The outline was drawn and erased while partly or wholly outside the bitmap. Clipping has to
    // cut both passes alike, or stray dots would remain here.
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
}

}  // namespace
}  // namespace monopx
