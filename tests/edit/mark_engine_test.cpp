// The marking engine driven by its action names: the rubber band, moving and resizing with
// the mouse, the keyboard steps, and what is left inverted on the overlay after each step.

#include "edit/mark_engine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace monopx {

// Declared in monopx itself, not in the unnamed namespace, so that GoogleTest finds it through the
// argument's namespace and prints a Rect readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rect& r);

namespace {

// What a repaint of the picture leaves on the overlay for a shown marking: its outline and
// handles drawn once over a clean screen.
MonoBitmap repainted_overlay(Rect marking) {
    // replace_marking comes first because the two drawing actions do nothing until something is
    // marked. The overlay is cleared after it, since drawing inverts: anything left there would be
    // erased by the next drawing instead of being drawn.
    MarkEngine fresh;
    fresh.start_marking(3);
    fresh.replace_marking(marking);
    fresh.clear_overlay();
    fresh.mark_engine("zeichne_rechteck");
    fresh.mark_engine("zeichne_q");
    return fresh.overlay();
}

// Counts the pixels themselves instead of asking overlay_blank(), so the tests can hold the two
// answers against each other.
bool overlay_clean(const MarkEngine& e) {
    return e.overlay().count(Colour::Black) == 0;
}

class MarkEngineTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.start_marking(3); }

    // Press, move to the halfway point, move to the end, release. The stop halfway matters: its
    // outline has to be taken away again by the next move, so a missed erase shows up in the
    // overlay comparisons. With nothing marked this draws a band; on an existing marking it moves
    // or resizes.
    void drag(Point from, Point to) {
        engine.mark_engine("paintbox_mousedown", from.x, from.y);
        engine.mark_engine("paintbox_mousemove", (from.x + to.x) / 2, (from.y + to.y) / 2);
        engine.mark_engine("paintbox_mousemove", to.x, to.y);
        engine.mark_engine("paintbox_mouseup", to.x, to.y);
    }
    // The engine takes the key from its mark state, not from arguments, so both fields are set
    // before the action. The shift state is written each time and stays set afterwards.
    void key(std::uint16_t vk, std::uint8_t shift = 0) {
        engine.mark.key_shift = shift;
        engine.mark.last_key = vk;
        engine.mark_engine("mark_editkeydown");
    }
    Rect marked() const { return engine.mark.markrect; }

    MarkEngine engine;
};

TEST_F(MarkEngineTest, StartMarkingBeginsAfresh) {
    // Odd values are planted before the restart to tell the fields that start_marking resets from
    // those it leaves alone.
    engine.mark.outline_rect = Rect{1, 2, 3, 4};
    engine.mark.drag_active = true;
    engine.start_marking(1);
    EXPECT_EQ(engine.mark.mark_mode, MarkMode::none);
    EXPECT_EQ(marked(), kNoMarking);
    EXPECT_EQ(engine.mark.nudge_step, 1);
    EXPECT_EQ(engine.mark.handle_size, 6);
    EXPECT_EQ(engine.mark.outline_style, PenStyle::Dot);
    for (const Rect& q : engine.mark.qrect) {
        EXPECT_EQ(q, Rect{});
    }
    // These keep their values.
    EXPECT_EQ(engine.mark.outline_rect, (Rect{1, 2, 3, 4}));
    EXPECT_TRUE(engine.mark.drag_active);
    EXPECT_FALSE(engine.marking_exists(true));
}

TEST_F(MarkEngineTest, BandGivesTheMarkingWithOutlineAndHandles) {
    engine.mark_engine("paintbox_mousedown", 30, 12);
    EXPECT_EQ(engine.mark.mark_mode, MarkMode::drawing);
    engine.mark_engine("paintbox_mousemove", 60, 30);
    engine.mark_engine("paintbox_mousemove", 90, 42);
    // Only the band's current outline is on screen.
    MarkEngine band;
    band.start_marking(3);
    band.replace_marking(Rect{30, 12, 90, 42});
    band.clear_overlay();
    band.mark_engine("zeichne_rechteck");
    // Any trace of the earlier outline to 60, 30 would make the two overlays differ.
    EXPECT_EQ(engine.overlay(), band.overlay());

    engine.mark_engine("paintbox_mouseup", 90, 42);
    EXPECT_EQ(engine.mark.mark_mode, MarkMode::marked);
    EXPECT_EQ(marked(), (Rect{30, 12, 90, 42}));
    EXPECT_EQ(engine.mark.outline_rect, marked());
    EXPECT_EQ(engine.mark.prev_rect, marked());
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
    EXPECT_TRUE(engine.marking_exists(true));
    // The argument has to be true as well: with false the answer is no even though a marking is
    // there.
    EXPECT_FALSE(engine.marking_exists(false));
}

TEST_F(MarkEngineTest, OutlineIsDottedAndInvertedHandlesAreSolid) {
    engine.replace_marking(Rect{30, 12, 90, 42});
    engine.clear_overlay();
    engine.mark_engine("zeichne_rechteck");
    // A reference, not a copy: the counts further down rely on it following the later drawing
    // actions.
    const MonoBitmap& o = engine.overlay();
    // Dotted: runs of two on and two off along the top edge; right and bottom edge excluded.
    int run = 0;
    int on = 0;
    // The 52 columns from 34 to 85 are thirteen full periods of four, so exactly 26 are black
    // wherever in the pattern the stretch begins.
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
    const int outline_pixels = o.count(Colour::Black);
    EXPECT_GT(outline_pixels, 0);
    // A solid outline of this 60 x 30 box would have 2 * (59 + 29) = 176 pixels; a filled box
    // would have 1800.
    EXPECT_LT(outline_pixels, 2 * (60 + 30));

    engine.mark_engine("zeichne_q");
    // Eight handles of 6 x 6 pixels add their full 288 only if they touch neither the outline nor
    // each other, because an overlap would invert pixels back to white. The first one covers
    // 24..29 by 6..11, just outside the corner at 30, 12.
    EXPECT_EQ(o.count(Colour::Black), outline_pixels + 8 * 36);
    for (int y = 6; y < 12; ++y) {
        for (int x = 24; x < 30; ++x) {
            EXPECT_EQ(o.pixel(x, y), Colour::Black) << x << ", " << y;
        }
    }
    // Drawing the same again takes everything away.
    engine.mark_engine("zeichne_q");
    engine.mark_engine("zeichne_rechteck");
    EXPECT_TRUE(overlay_clean(engine));
}

TEST_F(MarkEngineTest, NothingIsDrawnWhileNothingIsMarked) {
    // The outline has a usable rectangle here, so it is the mode, still none, that holds the
    // drawing back.
    engine.mark.outline_rect = Rect{30, 12, 90, 42};
    engine.mark_engine("zeichne_rechteck");
    engine.mark_engine("zeichne_q");
    EXPECT_TRUE(overlay_clean(engine));
}

TEST_F(MarkEngineTest, OverlayCountsAsBlankOnlyUntilSomethingIsDrawnOnIt) {
    // A blank overlay is neither wiped nor compared again: one drawn on must never count as
    // blank, or its marking would stay on the screen.
    EXPECT_TRUE(engine.overlay_blank());
    engine.mark_engine("paintbox_mousedown", 30, 12);
    engine.mark_engine("paintbox_mousemove", 60, 30);
    EXPECT_FALSE(overlay_clean(engine));
    EXPECT_FALSE(engine.overlay_blank()) << "the rubber band";
    engine.mark_engine("paintbox_mouseup", 90, 42);
    engine.clear_overlay();
    EXPECT_TRUE(engine.overlay_blank());
    EXPECT_TRUE(overlay_clean(engine));
    // Clearing the overlay does not end the marking, so the handles can still be drawn.
    engine.mark_engine("zeichne_q");
    EXPECT_FALSE(overlay_clean(engine));
    EXPECT_FALSE(engine.overlay_blank()) << "the handles";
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
    // A copy, kept for the comparison with the second engine.
    const MonoBitmap up_left = engine.overlay();
    EXPECT_EQ(marked(), (Rect{30, 12, 90, 42}));
    MarkEngine other;
    other.start_marking(3);
    other.mark_engine("paintbox_mousedown", 30, 12);
    other.mark_engine("paintbox_mousemove", 90, 42);
    other.mark_engine("paintbox_mouseup", 90, 42);
    EXPECT_EQ(other.mark.markrect, marked());
    // The dots match as well, so the pattern starts from the ordered rectangle and not from the
    // corner where the button went down.
    EXPECT_EQ(other.overlay(), up_left);
}

TEST_F(MarkEngineTest, MoveDragShowsOnlyTheOutlineThenTheHandlesAgain) {
    drag({30, 12}, {90, 42});
    engine.mark_engine("paintbox_mousedown", 40, 20);
    EXPECT_TRUE(engine.mark.drag_active);
    EXPECT_EQ(engine.mark.hit_zone, kHitMove);
    EXPECT_EQ(engine.mark.cursor, MarkCursor::SizeAll);
    engine.mark_engine("paintbox_mousemove", 50, 20);
    engine.mark_engine("paintbox_mousemove", 70, 25);
    // The press at 40, 20 and the mouse at 70, 25 make a shift of 30, 5: left 30 becomes 60, top
    // 12 becomes 17, and the size stays 60 x 30.
    EXPECT_EQ(marked(), (Rect{60, 17, 120, 47}));
    // During the drag: the new outline and no handles.
    MarkEngine outline_only;
    outline_only.start_marking(3);
    outline_only.replace_marking(marked());
    outline_only.clear_overlay();
    outline_only.mark_engine("zeichne_rechteck");
    EXPECT_EQ(engine.overlay(), outline_only.overlay());
    engine.mark_engine("paintbox_mouseup", 70, 25);
    EXPECT_FALSE(engine.mark.drag_active);
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
}

TEST_F(MarkEngineTest, HandleOneDraggedPastTheBottomStopsSixAbove) {
    drag({30, 12}, {90, 42});
    engine.mark_engine("paintbox_mousedown", 27, 9);  // handle 1
    EXPECT_EQ(engine.mark.hit_zone, 1);
    EXPECT_EQ(engine.mark.cursor, MarkCursor::SizeNWSE);
    engine.mark_engine("paintbox_mousemove", 27, 60);
    engine.mark_engine("paintbox_mousemove", 27, 150);
    engine.mark_engine("paintbox_mouseup", 27, 150);
    // The left edge takes the mouse's own x, 27, with no allowance for the press being 3 pixels
    // off the corner. The top would follow to 150 but is held at 42 - 6 = 36, so the marking never
    // turns over.
    EXPECT_EQ(marked(), (Rect{27, 36, 90, 42}));
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
}

TEST_F(MarkEngineTest, CtrlAndShiftRestrictAMoveDrag) {
    struct Case {
        std::uint8_t shift;
        Rect expected;
    };
    // The drag covers 30 both ways. Ctrl lets only the vertical part through, Shift only the
    // horizontal part, and both together leave the marking where it was.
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
        // drag() does not touch the shift state, so this value holds for the whole move.
        engine.mark.key_shift = c.shift;
        drag({40, 20}, {70, 50});
        EXPECT_EQ(marked(), c.expected) << int(c.shift);
        EXPECT_EQ(engine.overlay(), repainted_overlay(marked())) << int(c.shift);
    }
}

TEST_F(MarkEngineTest, PressOutsideStartsNoDragAndKeepsTheHandles) {
    drag({30, 12}, {90, 42});
    const MonoBitmap before = engine.overlay();
    engine.mark_engine("paintbox_mousedown", 200, 150);
    EXPECT_FALSE(engine.mark.drag_active);
    EXPECT_EQ(engine.mark.hit_zone, kHitNothing);
    EXPECT_NE(engine.overlay(), before);  // handles hidden while the button is down
    // With a marking present, a press outside it does not open a new band either, so this move
    // must leave the rectangle alone.
    engine.mark_engine("paintbox_mousemove", 10, 10);
    engine.mark_engine("paintbox_mouseup", 10, 10);
    EXPECT_EQ(marked(), (Rect{30, 12, 90, 42}));
    EXPECT_EQ(engine.overlay(), before);
}

TEST_F(MarkEngineTest, HoverSetsTheCursorButStartsNoDrag) {
    drag({30, 12}, {90, 42});
    engine.mark_engine("paintbox_mousemove", 60, 9);
    EXPECT_EQ(engine.mark.cursor, MarkCursor::SizeNS);
    // The hit zone is set by a press; hovering over the middle top handle, centred on x = 60,
    // changes the cursor alone.
    EXPECT_EQ(engine.mark.hit_zone, kHitNothing);
    engine.mark_engine("paintbox_mousemove", 300, 9);
    EXPECT_EQ(engine.mark.cursor, MarkCursor::Default);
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
    // From 33, 12: down to 15, left twice to 27, and up again to 12.
    EXPECT_EQ(marked(), (Rect{27, 12, 87, 42}));
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));

    for (int i = 0; i < 10; ++i) key(kKeyPadPlus);
    EXPECT_EQ(engine.mark.nudge_step, 13);
    key(kKeyRight);
    // The left edge goes from 27 by the new step of 13 to 40.
    EXPECT_EQ(marked().left, 40);
    // More presses than needed, to run into the limit: the step stays within 1..100 and so never
    // reaches 0, where the cursor keys would stop working.
    for (int i = 0; i < 200; ++i) key(kKeyPadPlus);
    EXPECT_EQ(engine.mark.nudge_step, 100);
    for (int i = 0; i < 200; ++i) key(kKeyPadMinus);
    EXPECT_EQ(engine.mark.nudge_step, 1);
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
    // kNoMarking is itself a rectangle, and shifting it would make it look like a real marking.
    EXPECT_EQ(marked(), kNoMarking);
    EXPECT_TRUE(overlay_clean(engine));
    key(kKeyPadPlus);  // the step still changes
    EXPECT_EQ(engine.mark.nudge_step, 4);
}

TEST_F(MarkEngineTest, ReplaceMarkingShowsTheNewRectangleAtTheNextRepaint) {
    drag({30, 12}, {90, 42});
    engine.replace_marking(Rect{0, 0, 191, 392});
    EXPECT_EQ(engine.mark.mark_mode, MarkMode::marked);
    EXPECT_EQ(marked(), (Rect{0, 0, 191, 392}));
    EXPECT_EQ(engine.mark.outline_rect, marked());
    EXPECT_EQ(engine.mark.prev_rect, marked());
    // The old outline is gone at once (the old handles go with the repaint).
    engine.clear_overlay();
    engine.mark_engine("zeichne_rechteck");
    engine.mark_engine("zeichne_q");
    EXPECT_EQ(engine.overlay(), repainted_overlay(marked()));
    // ...and the replaced marking can be dragged by its inside.
    drag({100, 100}, {110, 100});
    // Both vertical edges shift by 10, from 0 to 10 and from 191 to 201.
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

TEST_F(MarkEngineTest, UnknownActionIsRefused) {
    // A misspelt action name throws instead of being passed over in silence.
    EXPECT_THROW(engine.mark_engine("zeichne_kreis"), std::invalid_argument);
}

}  // namespace
}  // namespace monopx
