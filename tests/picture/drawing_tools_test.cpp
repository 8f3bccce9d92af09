// The drawing tools on a picture without a window: the preview's life cycle, the final figure
// at picture scale, the undo step of a stroke and the circle's bounding square.

#include "picture/drawing_tools.h"

#include <gtest/gtest.h>

#include <memory>

#include "picture/line_styles.h"
#include "support/picture_checks.h"

namespace monopx {
namespace {

constexpr ShiftState kLeftHeld{.left = true};
constexpr ShiftState kRightHeld{.right = true};
constexpr ShiftState kRightWithShift{.right = true, .shift = true};

// Every view pixel is the colour of its picture pixel: the view lies on the grid and shows
// exactly leer.
using testing_support::view_shows_leer;

class DrawingToolsTest : public ::testing::Test {
  protected:
    void drag(Point from, std::initializer_list<Point> moves, Point to, ShiftState held = kLeftHeld,
              MouseButton button = MouseButton::Left) {
        tools_.press(picture_, undo_, from, options_, context_);
        for (Point p : moves) {
            tools_.move(picture_, held, p, context_);
        }
        tools_.release(picture_, undo_, button, to, options_, context_);
    }

    // A drag whose last move is at the release position, as the mouse delivers it.
    void stroke(Point from, Point to, ShiftState held = kLeftHeld,
                MouseButton button = MouseButton::Left) {
        drag(from, {to}, to, held, button);
    }

    Picture picture_;
    UndoRing undo_{picture_};
    DrawingTools tools_;
    DrawingOptions options_;
    StrokeContext context_;
};

TEST(CircleBox, GrowsRightAndDownFromTheSmallerCorner) {
    struct Case {
        Point p1, p2;
        Rect box;
    };
    const Case cases[] = {
        {{60, 60}, {30, 50}, {30, 50, 60, 80}},  // dragged up-left: side 30 from (30, 50)
        {{30, 50}, {60, 60}, {30, 50, 60, 80}},  // the same corners the other way round
        {{10, 10}, {70, 10}, {10, 10, 70, 70}},  // horizontal: the drag is the diameter
        {{10, 40}, {10, 0}, {10, 0, 50, 40}},    // vertical upwards
        {{5, 5}, {5, 5}, {5, 5, 5, 5}},          // no drag: an empty box
        {{-6, 3}, {0, -9}, {-6, -9, 6, 3}},      // beyond the canvas's edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(circle_box(c.p1, c.p2), c.box)
            << "(" << c.p1.x << ", " << c.p1.y << ") to (" << c.p2.x << ", " << c.p2.y << ")";
    }
}

TEST_F(DrawingToolsTest, PreviewFollowsThePointerOnTheViewWithATripleWidthPen) {
    tools_.set_draw_tool(DrawTool::Rectangle);
    tools_.press(picture_, undo_, {30, 30}, options_, context_);
    tools_.move(picture_, kLeftHeld, {90, 60}, context_);
    // The view box is (30, 31, 91, 60); the width-3 outline lies inside it.
    EXPECT_EQ(picture_.Image().pixel(60, 31), Colour::Black);
    EXPECT_EQ(picture_.Image().pixel(60, 33), Colour::Black);
    EXPECT_EQ(picture_.Image().pixel(60, 34), Colour::White);
    EXPECT_EQ(picture_.Image().pixel(60, 30), Colour::White);
    EXPECT_EQ(picture_.Image().pixel(90, 45), Colour::Black);
    EXPECT_EQ(picture_.Image().pixel(91, 45), Colour::White);

    tools_.move(picture_, kLeftHeld, {120, 90}, context_);
    EXPECT_EQ(picture_.Image().pixel(60, 31), Colour::Black);
    EXPECT_EQ(picture_.Image().pixel(90, 45), Colour::White) << "the old preview stays";
    EXPECT_EQ(picture_.Image().pixel(120, 60), Colour::Black);
    EXPECT_TRUE(tools_.stroke_active());
    EXPECT_EQ(tools_.stroke_end(), (Point{120, 90}));
}

TEST_F(DrawingToolsTest, PreviewsNeverSurviveTheRelease) {
    // Outline tools on a busy picture: whatever the previews did to the view and leer, the
    // result is the picture plus the final figure alone.
    for (DrawTool tool : {DrawTool::Line, DrawTool::Rectangle, DrawTool::RoundRect,
                          DrawTool::Ellipse, DrawTool::Circle}) {
        for (int width : {1, 4}) {
            Picture reference;
            Picture& picture = picture_;
            for (Picture* p : {&reference, &picture}) {
                p->leer().fill(Colour::White);
                Canvas(p->leer()).fill_rect({20, 5, 60, 40}, Colour::Black);
                p->view_from_leer();
            }
            tools_ = DrawingTools{};
            tools_.set_draw_tool(tool);
            options_.pen_width = width;
            drag({40, 40}, {{300, 20}, {200, 170}, {100, 120}, {250, 150}}, {250, 150});

            // The final figure alone, on the reference.
            DrawingTools once;
            once.set_draw_tool(tool);
            DrawingOptions once_options;
            once_options.pen_width = width;
            UndoRing ring(reference);
            once.press(reference, ring, {40, 40}, once_options, context_);
            once.release(reference, ring, MouseButton::Left, {250, 150}, once_options, context_);

            EXPECT_EQ(picture.leer(), reference.leer())
                << "tool " << static_cast<int>(tool) << " width " << width;
            EXPECT_TRUE(view_shows_leer(picture));
        }
    }
}

TEST_F(DrawingToolsTest, FinalFigureLiesOnThePictureGrid) {
    tools_.set_draw_tool(DrawTool::Rectangle);
    stroke({30, 30}, {60, 60});
    // Picture box (10, 10, 20, 20): pixels 10..19 in both directions.
    const MonoBitmap& leer = picture_.leer();
    EXPECT_EQ(leer.pixel(10, 10), Colour::Black);
    EXPECT_EQ(leer.pixel(19, 19), Colour::Black);
    EXPECT_EQ(leer.pixel(15, 15), Colour::White);
    EXPECT_EQ(leer.pixel(20, 15), Colour::White);
    EXPECT_EQ(leer.pixel(15, 20), Colour::White);
    EXPECT_TRUE(view_shows_leer(picture_));
}

TEST_F(DrawingToolsTest, NoPenOrBrushOfAStrokeReachesTheNext) {
    // A filled, dotted rectangle, then a plain one: each stroke draws with the options it
    // was given, nothing of the one before.
    tools_.set_draw_tool(DrawTool::Rectangle);
    options_.line_style = PenStyle::Dot;
    options_.filled = true;
    options_.fill_colour = Colour::Black;
    stroke({30, 30}, {60, 60});
    EXPECT_EQ(picture_.leer().pixel(15, 15), Colour::Black) << "filled";

    picture_.leer().fill(Colour::White);
    picture_.view_from_leer();
    options_ = DrawingOptions{};
    stroke({30, 30}, {60, 60});
    EXPECT_EQ(picture_.leer().pixel(15, 15), Colour::White) << "not filled";
    EXPECT_EQ(picture_.leer().count(Colour::Black), 2 * 10 + 2 * 8) << "a solid outline";
    EXPECT_TRUE(view_shows_leer(picture_));
}

TEST_F(DrawingToolsTest, ReleaseAwayFromTheLastMoveLeavesNoPreviewBehind) {
    // The release may come at a place no move reported; the preview of the last move must
    // go all the same.
    tools_.set_draw_tool(DrawTool::Rectangle);
    drag({30, 30}, {{60, 60}}, {90, 90});
    EXPECT_EQ(picture_.leer().pixel(19, 19), Colour::White) << "corner of the old preview";
    EXPECT_EQ(picture_.leer().pixel(29, 29), Colour::Black);
    EXPECT_EQ(picture_.leer().pixel(10, 25), Colour::Black);
    EXPECT_EQ(picture_.leer().count(Colour::Black), 2 * 20 + 2 * 18);
}

TEST_F(DrawingToolsTest, ChangingTheButtonsDuringADragLeavesNoPreviewBehind) {
    // A right-button drag previews in white on leer (no change); Shift pressed on the way
    // turns the preview black. Each preview must vanish in the colour it was drawn with.
    Picture plain;
    UndoRing ring(plain);
    DrawingTools tools;
    tools.press(plain, ring, {30, 30}, options_, context_);
    tools.move(plain, kRightWithShift, {90, 120}, context_);
    tools.release(plain, ring, MouseButton::Right, {90, 120}, options_, context_);

    tools_.press(picture_, undo_, {30, 30}, options_, context_);
    tools_.move(picture_, kRightHeld, {150, 30}, context_);
    tools_.move(picture_, kRightWithShift, {150, 60}, context_);
    tools_.move(picture_, kRightHeld, {120, 90}, context_);
    tools_.move(picture_, kRightWithShift, {90, 120}, context_);
    tools_.release(picture_, undo_, MouseButton::Right, {90, 120}, options_, context_);
    EXPECT_EQ(picture_.leer(), plain.leer());
    EXPECT_EQ(picture_.leer().count(Colour::Black), 0) << "the released button draws white";
}

TEST_F(DrawingToolsTest, ASecondButtonRestartsTheStrokeWithoutLeavingItsPreview) {
    tools_.set_draw_tool(DrawTool::Rectangle);
    tools_.press(picture_, undo_, {30, 30}, options_, context_);
    tools_.move(picture_, kLeftHeld, {90, 90}, context_);
    tools_.press(picture_, undo_, {150, 30}, options_, context_);
    tools_.move(picture_, {.left = true, .right = true}, {180, 60}, context_);
    tools_.release(picture_, undo_, MouseButton::Left, {180, 60}, options_, context_);
    // Only the second rectangle: picture box (50, 10, 60, 20).
    EXPECT_EQ(picture_.leer().pixel(10, 10), Colour::White);
    EXPECT_EQ(picture_.leer().pixel(29, 29), Colour::White);
    EXPECT_EQ(picture_.leer().pixel(50, 10), Colour::Black);
    EXPECT_EQ(picture_.leer().count(Colour::Black), 2 * 10 + 2 * 8);
}

TEST_F(DrawingToolsTest, AnAbandonedStrokeTakesItsPreviewAndDrawsNoMore) {
    for (DrawTool tool : {DrawTool::Line, DrawTool::Rectangle, DrawTool::Circle,
                          DrawTool::RoundRect, DrawTool::Ellipse, DrawTool::Pen}) {
        SCOPED_TRACE(static_cast<int>(tool));
        picture_.leer().fill(Colour::White);
        Canvas(picture_.leer()).fill_rect({40, 20, 90, 50}, Colour::Black);
        picture_.view_from_leer();
        const MonoBitmap before = picture_.leer();
        tools_.set_draw_tool(tool);
        tools_.press(picture_, undo_, {30, 30}, options_, context_);
        tools_.move(picture_, kLeftHeld, {200, 150}, context_);
        // The pen's segment is part of the picture at once; the shapes' previews are not.
        const MonoBitmap kept = tool == DrawTool::Pen ? picture_.leer() : before;
        ASSERT_EQ(tool == DrawTool::Pen, kept != before);
        tools_.abandon_stroke(picture_, context_);
        EXPECT_FALSE(tools_.stroke_active());
        EXPECT_TRUE(view_shows_leer(picture_));
        picture_.snap_view();  // what a transform ends with
        EXPECT_EQ(picture_.leer(), kept);
        tools_.move(picture_, kLeftHeld, {250, 120}, context_);
        tools_.release(picture_, undo_, MouseButton::Left, {250, 120}, options_, context_);
        EXPECT_EQ(picture_.leer(), kept);
        EXPECT_TRUE(view_shows_leer(picture_));
    }
}

TEST_F(DrawingToolsTest, PenDrawsAConnectedStrokeDuringTheDrag) {
    tools_.set_draw_tool(DrawTool::Pen);
    tools_.press(picture_, undo_, {30, 30}, options_, context_);
    tools_.move(picture_, kLeftHeld, {60, 30}, context_);
    // Drawn at once on both bitmaps: leer (10..19, 10), the view three times as wide.
    EXPECT_EQ(picture_.leer().pixel(10, 10), Colour::Black);
    EXPECT_EQ(picture_.leer().pixel(19, 10), Colour::Black);
    EXPECT_EQ(picture_.Image().pixel(45, 29), Colour::Black);
    EXPECT_EQ(picture_.Image().pixel(45, 31), Colour::Black);
    tools_.move(picture_, kLeftHeld, {60, 60}, context_);
    tools_.release(picture_, undo_, MouseButton::Left, {60, 60}, options_, context_);
    for (int x = 10; x <= 20; ++x) {
        EXPECT_EQ(picture_.leer().pixel(x, 10), Colour::Black) << x;
    }
    for (int y = 10; y < 20; ++y) {
        EXPECT_EQ(picture_.leer().pixel(20, y), Colour::Black) << y;
    }
    EXPECT_EQ(picture_.leer().pixel(20, 20), Colour::White) << "the end point is left out";
    EXPECT_EQ(picture_.leer().count(Colour::Black), 20);
    EXPECT_TRUE(view_shows_leer(picture_));
}

TEST_F(DrawingToolsTest, PenSegmentsOfADragDrawOneDottedLine) {
    // A dotted freehand stroke over ten moves of 5 picture pixels each: the pattern runs on
    // from one move to the next, as in one line, instead of starting again at every move.
    tools_.set_draw_tool(DrawTool::Pen);
    options_.line_style = PenStyle::Dot;
    tools_.press(picture_, undo_, {0, 30}, options_, context_);
    for (int x = 15; x <= 150; x += 15) {
        tools_.move(picture_, kLeftHeld, {x, 30}, context_);
    }
    tools_.release(picture_, undo_, MouseButton::Left, {150, 30}, options_, context_);
    for (int x = 0; x < 50; ++x) {
        EXPECT_EQ(picture_.leer().pixel(x, 10), x % 4 < 2 ? Colour::Black : Colour::White) << x;
    }
    EXPECT_EQ(picture_.leer().count(Colour::Black), 26);
    EXPECT_TRUE(view_shows_leer(picture_));
}

TEST_F(DrawingToolsTest, PenColourFollowsTheButtonsHeld) {
    struct Case {
        const char* name;
        ShiftState held;
        MouseButton button;
        Colour background;
        Colour drawn;
    };
    const Case cases[] = {
        {"left on white", kLeftHeld, MouseButton::Left, Colour::White, Colour::Black},
        {"right on black", kRightHeld, MouseButton::Right, Colour::Black, Colour::White},
        {"right with Shift", kRightWithShift, MouseButton::Right, Colour::White, Colour::Black},
        {"right with Ctrl",
         {.right = true, .ctrl = true},
         MouseButton::Right,
         Colour::White,
         Colour::Black},
    };
    for (const Case& c : cases) {
        picture_.leer().fill(c.background);
        picture_.view_from_leer();
        tools_ = DrawingTools{};
        tools_.set_draw_tool(DrawTool::Pen);
        stroke({30, 30}, {90, 30}, c.held, c.button);
        EXPECT_EQ(picture_.leer().pixel(15, 10), c.drawn) << c.name;
        EXPECT_EQ(picture_.leer().pixel(15, 11), c.background) << c.name;
        EXPECT_TRUE(view_shows_leer(picture_)) << c.name;
    }
}

TEST_F(DrawingToolsTest, FilledShapeTakesTheFillColourInsideThePenColour) {
    picture_.leer().fill(Colour::Black);
    picture_.view_from_leer();
    tools_.set_draw_tool(DrawTool::Rectangle);
    options_.filled = true;
    options_.fill_colour = Colour::White;
    stroke({30, 30}, {90, 90});  // black outline, white inside, on black
    EXPECT_EQ(picture_.leer().pixel(10, 10), Colour::Black);
    EXPECT_EQ(picture_.leer().pixel(15, 15), Colour::White);
    EXPECT_EQ(picture_.leer().pixel(28, 28), Colour::White);
    EXPECT_EQ(picture_.leer().pixel(29, 29), Colour::Black);
    EXPECT_EQ(picture_.leer().count(Colour::White), 18 * 18);
}

TEST_F(DrawingToolsTest, AStrokeKeepsThePressPenAndTakesTheFillAtTheRelease) {
    // The bar may change while the button is held: the pen is the press's, the fill is what
    // the bar holds at the release.
    tools_.set_draw_tool(DrawTool::Rectangle);
    const auto rectangle = [this](const DrawingOptions& at_press, const DrawingOptions& now) {
        picture_.leer().fill(Colour::White);
        picture_.view_from_leer();
        tools_.press(picture_, undo_, {30, 30}, at_press, context_);
        tools_.move(picture_, kLeftHeld, {90, 90}, context_);
        tools_.release(picture_, undo_, MouseButton::Left, {90, 90}, now, context_);
    };
    rectangle(DrawingOptions{}, DrawingOptions{.filled = true, .fill_colour = Colour::Black});
    EXPECT_EQ(picture_.leer().pixel(15, 15), Colour::Black) << "filled at the release";

    rectangle(DrawingOptions{.line_style = PenStyle::Dot}, DrawingOptions{.pen_width = 5});
    EXPECT_EQ(picture_.leer().pixel(15, 15), Colour::White);
    // The press's dotted pen, 1 wide: every other pair of the 2 * 20 + 2 * 18 outline pixels.
    EXPECT_EQ(picture_.leer().count(Colour::Black), 38);
    EXPECT_TRUE(view_shows_leer(picture_));
}

TEST_F(DrawingToolsTest, WiderPensDrawSolidWhateverTheStyle) {
    tools_.set_draw_tool(DrawTool::Line);
    options_.line_style = PenStyle::Dot;
    options_.pen_width = 1;
    stroke({0, 30}, {120, 30});
    const int dotted = picture_.leer().count(Colour::Black);
    EXPECT_EQ(dotted, 20) << "2 on, 2 off over 40 pixels";
    EXPECT_EQ(picture_.leer().pixel(2, 10), Colour::White);

    picture_.leer().fill(Colour::White);
    options_.pen_width = 2;
    stroke({0, 30}, {120, 30});
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(picture_.leer().pixel(x, 10), Colour::Black) << x;
    }
}

TEST_F(DrawingToolsTest, NothingIsDrawnWhileTheTextToolIsOn) {
    context_.text_mode = 2;
    tools_.set_draw_tool(DrawTool::Rectangle);
    tools_.press(picture_, undo_, {30, 30}, options_, context_);
    tools_.move(picture_, kLeftHeld, {90, 90}, context_);
    EXPECT_EQ(picture_.Image().count(Colour::Black), 0);
    tools_.release(picture_, undo_, MouseButton::Left, {90, 90}, options_, context_);
    EXPECT_EQ(picture_.leer().count(Colour::Black), 0);
    EXPECT_EQ(tools_.text_x(), 30);
    EXPECT_EQ(tools_.text_y(), 30);
    EXPECT_FALSE(tools_.stroke_active());
}

TEST_F(DrawingToolsTest, EveryStrokeIsOneUndoStep) {
    tools_.set_draw_tool(DrawTool::Line);
    stroke({30, 30}, {90, 30});
    EXPECT_EQ(undo_.undo_cursor(), 2);
    EXPECT_EQ(undo_.slot(1).count(Colour::Black), 0) << "the snapshot before the stroke";
    EXPECT_EQ(undo_.slot(2), picture_.Image()) << "the result after it";

    undo_.step_back(picture_);
    EXPECT_EQ(picture_.leer().count(Colour::Black), 0);
    undo_.step_forward(picture_);
    EXPECT_EQ(picture_.leer().count(Colour::Black), 20);
    EXPECT_TRUE(view_shows_leer(picture_));
}

TEST_F(DrawingToolsTest, ReleaseWithoutAStrokeStillSnapsAndRecords) {
    picture_.Image().set_pixel(4, 4, Colour::Black);  // off the grid, not a block corner
    tools_.release(picture_, undo_, MouseButton::Left, {10, 10}, options_, context_);
    EXPECT_TRUE(view_shows_leer(picture_));
    EXPECT_EQ(undo_.slot(1), picture_.Image());
    EXPECT_EQ(undo_.undo_cursor(), 1);
}

TEST(LineStyleStrip, PiecesShowTheStylesRunsThreeTimesAsLong) {
    const MonoBitmap strip = line_style_strip();
    ASSERT_EQ(strip.width(), 280);
    ASSERT_EQ(strip.height(), 16);
    // Runs along rows 6 and 7 of each piece, black first, as the chooser shows them.
    const std::vector<int> runs[] = {
        {70},
        {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 4},
        {18, 12, 6, 12, 18, 4},
        {18, 6, 6, 6, 6, 6, 18, 4},
    };
    for (int piece = 0; piece < 4; ++piece) {
        for (int row : {6, 7}) {
            std::vector<int> found;
            Colour current = Colour::Black;
            int length = 0;
            for (int x = piece * 70; x < piece * 70 + 70; ++x) {
                if (strip.pixel(x, row) != current) {
                    found.push_back(length);
                    current = strip.pixel(x, row);
                    length = 0;
                }
                ++length;
            }
            found.push_back(length);
            EXPECT_EQ(found, runs[piece]) << "piece " << piece << " row " << row;
        }
    }
    int black_elsewhere = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 280; ++x) {
            black_elsewhere += (y != 6 && y != 7 && strip.pixel(x, y) == Colour::Black);
        }
    }
    EXPECT_EQ(black_elsewhere, 0);
}

TEST(LineStyleStrip, ItemIndexIsTheLineStyle) {
    EXPECT_EQ(line_style_of_item(0), PenStyle::Solid);
    EXPECT_EQ(line_style_of_item(1), PenStyle::Dot);
    EXPECT_EQ(line_style_of_item(2), PenStyle::DashDot);
    EXPECT_EQ(line_style_of_item(3), PenStyle::DashDotDot);
    EXPECT_EQ(line_style_of_item(-1), PenStyle::Solid) << "no item chosen";
}

}  // namespace
}  // namespace monopx
