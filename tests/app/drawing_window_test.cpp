// The drawing tools in the main window, driven through the window's own handlers: the
// results on leer and on the view, the status panels, the tool bar's controls and the undo
// step of every stroke.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include <optional>
#include <vector>

#include "app/canvas_widget.h"
#include "app/cursors.h"
#include "app/form1.h"
#include "picture/line_styles.h"
#include "platform/qt/qt_image.h"
#include "support/picture_checks.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

// Button state passed to the handlers by hand. It is separate from the MouseButton argument: one
// says which button caused the event, the other which are down while it happens, and the pen
// colour test varies both.
constexpr ShiftState kLeftHeld{.left = true};
constexpr ShiftState kRightHeld{.right = true};

// The smallest box (right and bottom inclusive here) around the black pixels of a bitmap.
struct Extent {
    // All four edges belong to the box, unlike the picture boxes named in the test comments, whose
    // right and bottom lie one past the last pixel. Box (10, 10, 20, 20) therefore has the extent
    // 10..19, 10..19.
    int left, top, right, bottom;
    friend bool operator==(const Extent&, const Extent&) = default;
};
// Lets GoogleTest print readable coordinates when a comparison of extents fails. It must stay in
// the namespace of Extent to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Extent& e) {
    return out << "x " << e.left << ".." << e.right << ", y " << e.top << ".." << e.bottom;
}
// Scans the whole bitmap and widens the box with each black pixel. A bitmap without black gives
// nullopt, which the tests use to say that nothing was drawn. Black at (10, 12) and (19, 10) gives
// x 10..19, y 10..12.
std::optional<Extent> black_extent(const MonoBitmap& bitmap) {
    std::optional<Extent> e;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) != Colour::Black) {
                continue;
            }
            if (!e) {
                // The first black pixel starts the box as a single point, so the min and max below
                // need no artificial start values.
                e = Extent{x, y, x, y};
            }
            e->left = std::min(e->left, x);
            e->top = std::min(e->top, y);
            e->right = std::max(e->right, x);
            e->bottom = std::max(e->bottom, y);
        }
    }
    return e;
}

using testing_support::view_shows_leer;

// Tests call the window's handlers directly, so most need neither a shown window nor real input
// events. A test usually fills the picture, chooses a tool, strokes, then compares leer with
// numbers worked out by hand and checks that the view agrees with it.
class DrawingWindowTest : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so the tests can use form_ without
    // checking it. FormActivate is called by hand because the window is not shown at this point.
    void SetUp() override {
        form_ = testing_support::start_window(folder_, setting_);
        ASSERT_NE(form_, nullptr);
        form_->FormActivate();
    }

    // Writable access to the picture through the session, for preparing pixels that no tool has
    // drawn. Checks read through leer() below, which returns a reference to the live bitmap: copy
    // it to keep an earlier state.
    Picture& picture() { return SessionTestAccess::picture(WindowTestAccess::session(*form_)); }
    const MonoBitmap& leer() { return form_->picture().leer(); }

    // setChecked does not emit clicked, so the handler has to be called as well. Both are needed
    // for the button and the session's tool to match.
    void choose(QToolButton* tool) {
        tool->setChecked(true);
        form_->zeichnenButtonClick(tool);
    }
    // The list starts at width 1, so width w is item w - 1. Choosing the item that is already
    // current emits no change signal.
    void set_width(int w) { form_->ui().Stiftbreite->setCurrentIndex(w - 1); }

    // Press, moves and release as the canvas reports them, then the click that follows a
    // left release.
    void drag(Point from, std::vector<Point> moves, Point to, ShiftState held = kLeftHeld,
              MouseButton button = MouseButton::Left) {
        // The same held state goes to the press, the moves and the release, which keeps the colour
        // choice constant through the drag. The release must come before ImageClick, as it does
        // for a real click.
        form_->FormMouseDown(button, held, from);
        for (Point p : moves) {
            form_->FormMouseMove(held, p);
        }
        form_->FormMouseUp(button, held, to);
        if (button == MouseButton::Left) {
            form_->ImageClick();
        }
    }
    // A drag with one move, made to the release point itself. A press and release at one spot thus
    // still includes a move.
    void stroke(Point from, Point to, ShiftState held = kLeftHeld,
                MouseButton button = MouseButton::Left) {
        drag(from, {to}, to, held, button);
    }

    // Replaces the picture without going through a tool. The view has to be rebuilt after leer is
    // filled, otherwise it would still show the old pixels and view_shows_leer would fail.
    void fill_picture(Colour c) {
        picture().leer().fill(c);
        picture().view_from_leer();
    }

    // Members are destroyed in reverse order, so form_ goes first, while the folder and the
    // setting it was started with still exist. Keep form_ last.
    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
};

// Runs each tool through one stroke and checks the black pixels in picture coordinates, where one
// picture pixel covers 3 by 3 view pixels. Strokes that leave no pixel must still add an undo step
// and mark the document as changed.
TEST_F(DrawingWindowTest, ToolsDrawOnThePictureGrid) {
    struct Case {
        const char* name;
        QToolButton* Form1Ui::*tool;
        Point from, to;
        std::optional<Extent> extent;  // of the black picture pixels; none: nothing drawn
        int black = -1;                // number of black picture pixels, -1: not checked
    };
    // The end of a stroke or box is left out: x 90 is picture column 30, so a pen from x 30 covers
    // columns 10..29, 20 pixels, and a drag on one spot draws nothing. At release (62, 62) x and y
    // round differently: (62 + 1) div 3 = 21 makes 20 the last column, 62 div 3 = 20 makes 19 the
    // last row. That 11 by 10 border has 2 * 11 + 2 * 8 = 38 pixels.
    const Case cases[] = {
        {"pen at one spot", &Form1Ui::Stiftbutton, {60, 60}, {60, 60}, std::nullopt},
        {"line at one spot", &Form1Ui::LineButton, {60, 60}, {60, 60}, std::nullopt},
        {"rectangle, horizontal drag", &Form1Ui::RectangleButton, {30, 30}, {90, 30}, std::nullopt},
        {"rounded rectangle, vertical drag",
         &Form1Ui::RoundRectButton,
         {30, 30},
         {30, 90},
         std::nullopt},
        {"ellipse, horizontal drag", &Form1Ui::EllipseButton, {30, 30}, {90, 30}, std::nullopt},
        {"rectangle, vertical drag", &Form1Ui::RectangleButton, {30, 30}, {30, 90}, std::nullopt},
        {"line, vertical drag",
         &Form1Ui::LineButton,
         {30, 30},
         {30, 90},
         Extent{10, 10, 10, 29},
         20},
        {"pen, horizontal drag",
         &Form1Ui::Stiftbutton,
         {30, 30},
         {90, 30},
         Extent{10, 10, 29, 10},
         20},
        // The drag's length is the circle's diameter.
        {"circle, horizontal drag",
         &Form1Ui::KreisButton,
         {30, 30},
         {90, 30},
         Extent{10, 10, 29, 29}},
        // Side 30 from (30, 50): picture box (10, 17, 20, 26).
        {"circle dragged up-left",
         &Form1Ui::KreisButton,
         {60, 60},
         {30, 50},
         Extent{10, 17, 19, 25}},
        {"rectangle (30,30)-(60,60)",
         &Form1Ui::RectangleButton,
         {30, 30},
         {60, 60},
         Extent{10, 10, 19, 19},
         36},
        {"rectangle released at (62,62)",
         &Form1Ui::RectangleButton,
         {30, 30},
         {62, 62},
         Extent{10, 10, 20, 19},
         38},
        {"rectangle from y 32",
         &Form1Ui::RectangleButton,
         {30, 32},
         {60, 60},
         Extent{10, 11, 19, 19}},
        {"ellipse", &Form1Ui::EllipseButton, {30, 30}, {120, 90}, Extent{10, 10, 39, 29}},
        {"rounded rectangle",
         &Form1Ui::RoundRectButton,
         {30, 30},
         {120, 90},
         Extent{10, 10, 39, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so each starts from white. Otherwise the extent would
        // include shapes of earlier cases.
        fill_picture(Colour::White);
        choose(form_->ui().*c.tool);
        const int cursor_before = form_->undo().undo_cursor();
        // Cleared before the stroke, or the flag left by the previous case would satisfy the check
        // below.
        SessionTestAccess::set_changed(WindowTestAccess::session(*form_), false);
        stroke(c.from, c.to);
        EXPECT_EQ(black_extent(leer()), c.extent);
        if (c.black >= 0) {
            EXPECT_EQ(leer().count(Colour::Black), c.black);
        }
        EXPECT_TRUE(view_shows_leer(picture()));
        // The cursor runs from 1 to 5 and wraps: 3 % 5 + 1 = 4, and 5 % 5 + 1 = 1.
        EXPECT_EQ(form_->undo().undo_cursor(), cursor_before % 5 + 1) << "one undo step";
        EXPECT_TRUE(form_->session().document().changed());
        EXPECT_FALSE(form_->session().stroke_active());
    }
}

// Pins the rounding of the press row by comparing three presses that differ only in y. Rows 30 and
// 31 must give the same rectangle, row 32 one that starts a picture row lower.
TEST_F(DrawingWindowTest, RectangleFromAPressOneViewRowLowerStartsOnePictureRowLower) {
    choose(form_->ui().RectangleButton);
    stroke({30, 30}, {60, 60});
    const std::optional<Extent> from_30 = black_extent(leer());
    fill_picture(Colour::White);
    stroke({30, 31}, {60, 60});
    EXPECT_EQ(black_extent(leer()), from_30) << "(31 + 1) div 3 = 10";
    fill_picture(Colour::White);
    stroke({30, 32}, {60, 60});
    ASSERT_TRUE(black_extent(leer()));
    EXPECT_EQ(black_extent(leer())->top, from_30->top + 1) << "(32 + 1) div 3 = 11";
}

// Checks the preview while the button is down, then moves far out and back before releasing. An
// outline left in the view by one of those moves would make the view differ from leer at the end.
TEST_F(DrawingWindowTest, PreviewIsAnInvertedOutlineThatNeverSurvives) {
    fill_picture(Colour::White);
    Canvas(picture().leer()).fill_rect({100, 40, 120, 60}, Colour::Black);
    picture().view_from_leer();
    // A copy, not a reference: leer changes on release, and the expected picture is built from the
    // state before the stroke.
    const MonoBitmap before = leer();
    choose(form_->ui().EllipseButton);
    form_->FormMouseDown(MouseButton::Left, kLeftHeld, {30, 30});
    form_->FormMouseMove(kLeftHeld, {150, 120});
    // The preview inverts the view under its outline.
    const int changed = [&] {
        int n = 0;
        for (int y = 0; y < Picture::kViewHeight; ++y) {
            for (int x = 0; x < Picture::kViewWidth; ++x) {
                // Dividing by 3 finds the picture pixel behind a view pixel, so the sum counts the
                // view pixels that the preview has altered.
                n += picture().Image().pixel(x, y) != before.pixel(x / 3, y / 3);
            }
        }
        return n;
    }();
    EXPECT_GT(changed, 0);
    EXPECT_EQ(picture().Image().pixel(90, 32), Colour::Black) << "top of the outline on white";
    EXPECT_EQ(picture().Image().pixel(70, 40), Colour::White) << "inside stays";
    form_->FormMouseMove(kLeftHeld, {300, 180});
    form_->FormMouseMove(kLeftHeld, {100, 60});
    form_->FormMouseUp(MouseButton::Left, kLeftHeld, {100, 60});
    // Only the final ellipse (picture box (10, 10, 33, 20)) changed the picture.
    MonoBitmap expected = before;
    Canvas ellipse(expected);
    // The box follows from the drag (30, 30) to (100, 60): the right edge is (100 + 1) div 3 = 33
    // and the bottom edge 60 div 3 = 20.
    ellipse.ellipse({10, 10, 33, 20});
    EXPECT_EQ(leer(), expected);
    EXPECT_TRUE(view_shows_leer(picture()));
}

// The background is the opposite of the colour expected, so counting that colour counts just the
// stroke's pixels.
TEST_F(DrawingWindowTest, PenColourFromTheButtonsHeld) {
    struct Case {
        const char* name;
        ShiftState held;
        MouseButton button;
        Colour background;
        Colour drawn;
    };
    const Case cases[] = {
        {"right button draws white", kRightHeld, MouseButton::Right, Colour::Black, Colour::White},
        {"right button with Shift draws black",
         {.right = true, .shift = true},
         MouseButton::Right,
         Colour::White,
         Colour::Black},
        {"left button draws black", kLeftHeld, MouseButton::Left, Colour::White, Colour::Black},
    };
    choose(form_->ui().Stiftbutton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_picture(c.background);
        drag({30, 30}, {{60, 30}, {90, 60}}, {90, 60}, c.held, c.button);
        EXPECT_EQ(leer().pixel(10, 10), c.drawn);
        EXPECT_EQ(leer().pixel(19, 10), c.drawn);
        EXPECT_EQ(leer().pixel(25, 15), c.drawn);
        // Picture path (10, 10) to (20, 10) to (30, 20): ten pixels along the row, then ten down
        // the diagonal. The corner is counted once and the end point is not drawn.
        EXPECT_EQ(leer().count(c.drawn), 20);
        EXPECT_TRUE(view_shows_leer(picture()));
    }
}

// A wide pen has to ignore the dotted style without losing it: the chooser is hidden, its index
// stays, and it comes back at width 1.
TEST_F(DrawingWindowTest, WidePenHidesTheStyleChooserAndDrawsSolid) {
    choose(form_->ui().LineButton);
    form_->ui().CB_stifttyp->setCurrentIndex(1);  // dotted
    stroke({0, 30}, {120, 30});
    // View x 0 to 120 is 40 picture columns, and with two on and two off half of them are black.
    EXPECT_EQ(leer().count(Colour::Black), 20) << "dotted: 2 on, 2 off";
    EXPECT_FALSE(form_->ui().CB_stifttyp->isHidden());

    fill_picture(Colour::White);
    set_width(3);
    EXPECT_TRUE(form_->ui().CB_stifttyp->isHidden());
    EXPECT_EQ(form_->ui().CB_stifttyp->currentIndex(), 1) << "the chooser keeps its choice";
    stroke({0, 30}, {120, 30});
    // Width 3 around picture row 10 fills rows 9 to 11. Columns 0 and 39 are left out, so the
    // shape of the line's ends is not pinned here.
    for (int x = 1; x < 39; ++x) {
        for (int y = 9; y <= 11; ++y) {
            EXPECT_EQ(leer().pixel(x, y), Colour::Black) << x << ", " << y;
        }
    }
    EXPECT_EQ(leer().pixel(20, 8), Colour::White);
    EXPECT_EQ(leer().pixel(20, 12), Colour::White);

    set_width(1);
    EXPECT_FALSE(form_->ui().CB_stifttyp->isHidden());
}

// Division here rounds toward zero: -2 / 3 is 0, the first column, while -3 / 3 is -1, outside the
// picture. Pixels outside must be dropped, not moved to the edge.
TEST_F(DrawingWindowTest, PenDraggedOffTheCanvasIsClippedAtTheEdge) {
    choose(form_->ui().Stiftbutton);
    // A pointer 2 view pixels left of the canvas is still over picture column 0 ...
    drag({30, 30}, {{-2, 30}, {-2, 60}}, {-2, 60});
    for (int y = 10; y < 20; ++y) {
        EXPECT_EQ(leer().pixel(0, y), Colour::Black) << y;
    }
    EXPECT_TRUE(view_shows_leer(picture()));
    // ... 3 view pixels left of it is column -1, outside the picture.
    fill_picture(Colour::White);
    drag({30, 30}, {{-3, 30}, {-3, 60}}, {-3, 60});
    EXPECT_EQ(leer().pixel(0, 10), Colour::Black) << "the way out";
    for (int y = 11; y < 20; ++y) {
        EXPECT_EQ(leer().pixel(0, y), Colour::White) << y;
    }
    // The way out runs from column 10 to column 0, which is 11 pixels. The downward part lies in
    // column -1 and adds none.
    EXPECT_EQ(leer().count(Colour::Black), 11);
    // And far beyond the other edges.
    fill_picture(Colour::White);
    drag({360, 180}, {{5000, 180}, {5000, -4000}}, {5000, -4000});
    EXPECT_EQ(leer().pixel(130, 60), Colour::Black);
    // The stroke starts in picture column 120 and the last column is 130, so 11 pixels remain. The
    // upward part runs far to the right of the picture.
    EXPECT_EQ(leer().count(Colour::Black), 131 - 120);
}

// The right button makes the outline white while the fill stays black. On a white picture that
// outline can't be seen, so the black area must end inside the box 10..39, 10..29.
TEST_F(DrawingWindowTest, FilledBlackShapeWithTheRightButtonHasAWhiteOutline) {
    form_->ui().SolidBrush->setChecked(true);
    form_->hintergrundfarbeClick(form_->ui().hweis);
    // The black fill button showing means that the click switched the fill colour to black, which
    // the checks below depend on.
    ASSERT_FALSE(form_->ui().hschwarz->isHidden());
    for (QToolButton* tool :
         {form_->ui().RectangleButton, form_->ui().EllipseButton, form_->ui().RoundRectButton}) {
        SCOPED_TRACE(tool->objectName().toStdString());
        fill_picture(Colour::White);
        choose(tool);
        stroke({30, 30}, {120, 90}, kRightHeld, MouseButton::Right);
        EXPECT_EQ(leer().pixel(25, 20), Colour::Black) << "inside";
        EXPECT_EQ(leer().pixel(10, 20), Colour::White) << "outline";
        ASSERT_TRUE(black_extent(leer()));
        const Extent e = *black_extent(leer());
        // Strict comparisons rather than exact edges, because the ellipse and the rounded
        // rectangle share these checks with the rectangle.
        EXPECT_GT(e.left, 10);
        EXPECT_GT(e.top, 10);
        EXPECT_LT(e.right, 39);
        EXPECT_LT(e.bottom, 29);
        EXPECT_TRUE(view_shows_leer(picture()));
    }
}

// The width in force at the press must hold until the release. If it changed in mid-drag, the
// preview drawn at the old width might not be removed exactly.
TEST_F(DrawingWindowTest, KeyboardChangingTheWidthDuringADragLeavesNoPreviewBehind) {
    choose(form_->ui().RectangleButton);
    form_->FormMouseDown(MouseButton::Left, kLeftHeld, {30, 30});
    form_->FormMouseMove(kLeftHeld, {90, 90});
    set_width(5);
    form_->FormMouseMove(kLeftHeld, {120, 120});
    form_->FormMouseUp(MouseButton::Left, kLeftHeld, {120, 120});
    // One rectangle of width 1, picture box (10, 10, 40, 40).
    EXPECT_EQ(leer().count(Colour::Black), 2 * 30 + 2 * 28);
    // The preview to (90, 90) had its lower right corner at picture pixel (29, 29), which lies
    // inside the final rectangle and must be white.
    EXPECT_EQ(leer().pixel(29, 29), Colour::White);
}

// The panels count from 1 and show view div 3 + 1, rounded toward zero: 392 gives 130 + 1 = 131,
// and -2 gives 0 + 1 = 1. Positions are not limited to the picture, so -3 shows as 0 and 400 as
// 134.
TEST_F(DrawingWindowTest, StatusPanelsShowTheShownPosition) {
    choose(form_->ui().LineButton);
    form_->FormMouseMove({}, {392, 191});
    EXPECT_EQ(form_->ui().zielpoint->text(), "Aktuelle Position [x,y]: (131, 64)");
    EXPECT_TRUE(form_->ui().Startpoint->text().isEmpty());
    form_->FormMouseDown(MouseButton::Left, kLeftHeld, {35, 14});
    EXPECT_EQ(form_->ui().Startpoint->text(), "Ursprung [x,y]: (12, 5)");
    form_->FormMouseMove(kLeftHeld, {-2, 10});
    EXPECT_EQ(form_->ui().zielpoint->text(), "Aktuelle Position [x,y]: (1, 4)");
    form_->FormMouseMove(kLeftHeld, {-3, 400});
    EXPECT_EQ(form_->ui().zielpoint->text(), "Aktuelle Position [x,y]: (0, 134)");
    form_->FormMouseUp(MouseButton::Left, kLeftHeld, {-3, 400});
    // Release leaves the origin on display, which lets the language change below rewrite a panel
    // that has numbers in it.
    EXPECT_EQ(form_->ui().Startpoint->text(), "Ursprung [x,y]: (12, 5)");

    // Another language: the panels keep their numbers and get the new words at once.
    form_->apply_language(Language::English);
    EXPECT_EQ(form_->ui().Startpoint->text(), "Origin [x,y]: (12, 5)");
    EXPECT_EQ(form_->ui().zielpoint->text(), "Actual position [x,y]: (0, 134)");
    form_->FormMouseDown(MouseButton::Left, kLeftHeld, {0, 0});
    EXPECT_EQ(form_->ui().Startpoint->text(), "Origin [x,y]: (1, 1)");
    form_->FormMouseMove(kLeftHeld, {3, 6});
    EXPECT_EQ(form_->ui().zielpoint->text(), "Actual position [x,y]: (2, 3)");
    form_->FormMouseUp(MouseButton::Left, kLeftHeld, {3, 6});
}

// Sets up traces of other tools first: a text mode, two open panels and a cleared shortcut.
// Choosing drawing tools must reset them. It must also rebuild leer from the top-left pixel of
// each 3 by 3 view block, so (3, 3) survives as (1, 1) while (7, 7) is lost.
TEST_F(DrawingWindowTest, ChoosingAToolLeavesTheOtherToolsAndSnapsTheView) {
    WindowTestAccess::session(*form_).set_text_mode_number(3);
    form_->ui().Panel5->show();
    form_->ui().Panel1->show();
    form_->ui().Cut1->setShortcut(QKeySequence());
    picture().Image().set_pixel(3, 3, Colour::Black);  // the top-left of block (1, 1)
    picture().Image().set_pixel(7, 7, Colour::Black);  // inside block (2, 2): dropped
    struct Case {
        QToolButton* Form1Ui::*button;
        DrawTool tool;
    };
    const Case cases[] = {
        {&Form1Ui::RoundRectButton, DrawTool::RoundRect},
        {&Form1Ui::KreisButton, DrawTool::Circle},
        {&Form1Ui::EllipseButton, DrawTool::Ellipse},
        {&Form1Ui::RectangleButton, DrawTool::Rectangle},
        {&Form1Ui::LineButton, DrawTool::Line},
        {&Form1Ui::Stiftbutton, DrawTool::Pen},
    };
    // Uses real clicks instead of choose(), so the connection from button to handler is tested
    // too.
    for (const Case& c : cases) {
        (form_->ui().*c.button)->click();
        EXPECT_EQ(form_->session().shape(), c.tool);
    }
    EXPECT_EQ(form_->session().text_mode_number(), 0);
    EXPECT_TRUE(form_->ui().Panel5->isHidden());
    EXPECT_TRUE(form_->ui().Panel1->isHidden());
    EXPECT_FALSE(form_->ui().PaintBox1->isEnabled());
    EXPECT_EQ(form_->ui().Cut1->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(leer().pixel(1, 1), Colour::Black);
    EXPECT_EQ(leer().pixel(2, 2), Colour::White);
    EXPECT_TRUE(view_shows_leer(picture()));
}

// Widths 1 to 5 use cursors 91 to 95. With another tool chosen the canvas keeps the arrow, even
// when the width changes.
TEST_F(DrawingWindowTest, PenCursorShowsTheWidth) {
    ASSERT_TRUE(form_->cursors().registered());
    // Compares the pictures as images, since two bitmap cursors have the same shape value whatever
    // they show.
    auto same_cursor = [](const QCursor& a, const QCursor& b) {
        return a.shape() == b.shape() && a.bitmap().toImage() == b.bitmap().toImage();
    };
    choose(form_->ui().Stiftbutton);
    EXPECT_TRUE(same_cursor(form_->ui().Image->cursor(), form_->cursors().cursor(91)));
    for (int w = 2; w <= 5; ++w) {
        set_width(w);
        EXPECT_TRUE(same_cursor(form_->ui().Image->cursor(), form_->cursors().cursor(90 + w))) << w;
    }
    choose(form_->ui().LineButton);
    EXPECT_EQ(form_->ui().Image->cursor().shape(), Qt::ArrowCursor);
    set_width(2);
    EXPECT_EQ(form_->ui().Image->cursor().shape(), Qt::ArrowCursor) << "only the pen changes it";
}

// The visible button stands for the current fill colour, and clicking it switches to the other.
// isHidden is the right question here: isVisible would be false for both while the window is not
// shown.
TEST_F(DrawingWindowTest, FillColourButtonsTakeTurns) {
    EXPECT_FALSE(form_->ui().hweis->isHidden());
    EXPECT_TRUE(form_->ui().hschwarz->isHidden());
    EXPECT_EQ(form_->drawing_options().fill_colour, Colour::White);
    form_->ui().hweis->click();
    EXPECT_TRUE(form_->ui().hweis->isHidden());
    EXPECT_FALSE(form_->ui().hschwarz->isHidden());
    EXPECT_EQ(form_->drawing_options().fill_colour, Colour::Black);
    form_->ui().hschwarz->click();
    EXPECT_FALSE(form_->ui().hweis->isHidden());
    EXPECT_TRUE(form_->ui().hschwarz->isHidden());
}

TEST_F(DrawingWindowTest, EnteringTheWidthListEndsTheMarkingsDisplay) {
    form_->ui().Panel1->show();
    form_->ui().PaintBox1->setEnabled(true);
    // A widget can take the focus only in a shown window, and the focus events are delivered while
    // events are processed.
    form_->show();
    form_->ui().Stiftbreite->setFocus();
    QApplication::processEvents();
    if (!form_->ui().Stiftbreite->hasFocus()) {
        form_->StiftbreiteEnter();  // the offscreen platform may not hand out the focus
    }
    EXPECT_TRUE(form_->ui().Panel1->isHidden());
    EXPECT_FALSE(form_->ui().PaintBox1->isEnabled());
}

TEST_F(DrawingWindowTest, MouseEventsOnTheCanvasReachTheHandlers) {
    form_->show();
    choose(form_->ui().RectangleButton);
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
        // The button argument is the one that caused the event, the buttons argument those still
        // down afterwards. A move therefore has no button of its own, and a release of the left
        // button reports none held.
        QMouseEvent event(type, QPointF(at), form_->ui().Image->mapToGlobal(QPointF(at)), button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(form_->ui().Image, &event);
    };
    send(QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {60, 60}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(black_extent(leer()), (Extent{10, 10, 19, 19}));
    EXPECT_TRUE(form_->session().document().changed());
    EXPECT_EQ(form_->ui().Startpoint->text(), "Ursprung [x,y]: (11, 11)");
}

// Checks the chooser's layout, then draws each item into an image and compares it pixel by pixel.
// The row height follows from the picture: 16 pixels plus a margin of 3 above and below gives 22.
TEST_F(DrawingWindowTest, LineStyleChooserShowsTheFourStyles) {
    TBmpComboBox* chooser = form_->ui().CB_stifttyp;
    EXPECT_EQ(chooser->geometry(), QRect(88, 5, 97, 22));
    EXPECT_EQ(chooser->BmpItemWidth(), 70);
    EXPECT_EQ(chooser->LeftMargin(), 4);
    EXPECT_EQ(chooser->TopAndBottomMargin(), 3);
    ASSERT_EQ(chooser->count(), 4);
    EXPECT_EQ(to_mono(chooser->BitmapStrip()), line_style_strip());
    EXPECT_EQ(chooser->measured_item_height(0), 22);
    EXPECT_EQ(chooser->picture_top(), 3);
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        // An image made from a size alone has undefined pixels, so DrawItem must paint the whole
        // area compared below.
        QImage image(97, 22, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        chooser->DrawItem(item, QRect(0, 0, 97, 22), QStyle::State_None, painter);
        // The painter must be finished before the pixels are read from the image it draws on.
        painter.end();
        // Item i shows piece i from 4 pixels right and 3 below the item's corner.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 70; ++x) {
                const bool black = qGray(image.pixel(4 + x, 3 + y)) < 128;
                // The strip holds the four pieces side by side, each 70 wide: item 2 starts at
                // column 140.
                ASSERT_EQ(black, line_style_strip().pixel(70 * item + x, y) == Colour::Black)
                    << x << ", " << y;
            }
        }
        EXPECT_EQ(chooser->itemText(item), " ");
        // Drawing an item must not select it, so the options still hold the style of item 0.
        EXPECT_EQ(form_->drawing_options().line_style, line_style_of_item(0));
    }
}

// The undo ring behind a series of strokes.
class DrawingUndoTest : public DrawingWindowTest {
  protected:
    // The button passed as sender gives the direction: Rueckgaengigplus goes back,
    // Rueckgaengigminus forward.
    void step_back() { form_->RueckaengigClick(form_->ui().Rueckgaengigplus); }
    void step_forward() { form_->RueckaengigClick(form_->ui().Rueckgaengigminus); }
    // Stroke number n: a horizontal line in picture row 3 n.
    void numbered_stroke(int n) { stroke({0, 9 * n}, {300, 9 * n}); }
    // True when exactly the strokes 1 to count are present. Column 50 lies within each stroke,
    // which covers columns 0 to 99, and the view must agree with leer as well.
    bool shows_strokes(int count) {
        for (int n = 1; n <= 5; ++n) {
            if ((leer().pixel(50, 3 * n) == Colour::Black) != (n <= count)) {
                return false;
            }
        }
        return view_shows_leer(picture());
    }
};

// The ring has five places, and the start picture takes one. The fifth stroke overwrites it, so
// four steps back show 4, 3, 2 and 1 strokes, and the fifth step lands on the newest picture
// again.
TEST_F(DrawingUndoTest, FiveStrokesAndFiveStepsBack) {
    choose(form_->ui().LineButton);
    for (int n = 1; n <= 5; ++n) {
        numbered_stroke(n);
    }
    EXPECT_TRUE(shows_strokes(5));
    for (int back = 1; back <= 4; ++back) {
        step_back();
        EXPECT_TRUE(shows_strokes(5 - back)) << back << " steps back";
    }
    // The ring wraps: the start picture has been overwritten.
    step_back();
    EXPECT_TRUE(shows_strokes(5));
}

// With no stroke made yet, stepping in either direction must still show a white picture.
TEST_F(DrawingUndoTest, StepsRightAfterStartShowTheWhiteStartPicture) {
    step_back();
    EXPECT_EQ(picture().Image().count(Colour::Black), 0);
    step_forward();
    EXPECT_EQ(picture().Image().count(Colour::Black), 0);
}

TEST_F(DrawingUndoTest, LineUndoneAndRedone) {
    choose(form_->ui().LineButton);
    numbered_stroke(2);
    step_back();
    EXPECT_TRUE(shows_strokes(0));
    step_forward();
    EXPECT_EQ(leer().pixel(50, 6), Colour::Black);
    // The redone line runs from view x 0 to 300, picture columns 0 to 99, so the count shows that
    // the whole line is back and nothing else.
    EXPECT_EQ(leer().count(Colour::Black), 100);
    EXPECT_TRUE(view_shows_leer(picture()));
}

}  // namespace
}  // namespace monopx
