// Delete, Copy, Paste and the moving of a cut-out on a real picture and undo ring, with the
// clipboard held in memory.

#include "edit/clipboard_commands.h"

#include <gtest/gtest.h>

#include <ostream>

namespace monopx {

// Declared in monopx itself, not in the unnamed namespace below, so that argument-dependent lookup
// finds it when EXPECT_EQ has to print a Rect.
std::ostream& operator<<(std::ostream& out, const Rect& r);

namespace {

// An unset content stands for an empty clipboard. Tests fill or read content directly, so what a
// command puts in or takes out can be checked without the desktop's clipboard.
class MemoryClipboard : public ClipboardPort {
  public:
    bool has_bitmap() const override { return content.has_value(); }
    std::optional<MonoBitmap> bitmap() const override { return content; }
    void set_bitmap(const MonoBitmap& picture) override { content = picture; }
    std::optional<MonoBitmap> content;
};

// A picture whose every view pixel can be told apart from its neighbours' by position.
void draw_pattern(Picture& p) {
    // A step right adds 7 and a step down adds 3, both modulo 5, so row 0 starts black, white,
    // white, black, white (values 0, 2, 4, 1, 3) and repeats. A shift of 1 to 4 pixels along a row
    // or column therefore shows up in a comparison.
    for (int y = 0; y < Picture::kViewHeight; ++y) {
        for (int x = 0; x < Picture::kViewWidth; ++x) {
            p.Image().set_pixel(x, y, ((x * 7 + y * 3) % 5 < 2) ? Colour::Black : Colour::White);
        }
    }
}

// Copies r into a bitmap of its own whose pixels count from (0, 0). Parts of r beyond the source
// come out white. Right and bottom are exclusive.
MonoBitmap area(const MonoBitmap& from, Rect r) {
    MonoBitmap out(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            out.set_pixel(x, y, from.pixel_or(r.left + x, r.top + y, Colour::White));
        }
    }
    return out;
}

// Has no fallback colour as area() has, so r is kept inside b. An empty r gives true.
bool all_white(const MonoBitmap& b, Rect r) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (b.pixel(x, y) != Colour::White)
                return false;
        }
    }
    return true;
}

class ClipboardCommandsTest : public ::testing::Test {
  protected:
    // Replaces an earlier marking, since start_marking() begins with nothing marked. The release
    // point becomes the exclusive right and bottom edge: mark({30, 12, 90, 42}) yields exactly
    // that markrect, 60 x 30 pixels.
    void mark(Rect r) {
        engine.start_marking(3);
        engine.press(Point{r.left, r.top});
        engine.move(Point{r.right, r.bottom});
        engine.release();
    }
    // Leaves out start_marking(), which would drop the marking. The press thus acts on the
    // existing one: inside it the drag moves it, on a handle it resizes it.
    void drag_marking(Point from, Point to) {
        engine.press(from);
        engine.move(to);
        engine.release();
    }

    // The order of these members matters: they are built from top to bottom, and undo and commands
    // are constructed from the ones above them.
    Picture picture;
    UndoRing undo{picture};
    MarkEngine engine;
    MemoryClipboard clipboard;
    ClipboardCommands commands{picture, undo, engine, clipboard};
};

TEST_F(ClipboardCommandsTest, CopyTakesTheMarkedAreaOrTheWholeView) {
    draw_pattern(picture);
    const int cursor = undo.undo_cursor();
    mark(Rect{30, 12, 60, 27});
    commands.copy(true);
    // An assertion that ends the test, because the lines below dereference the optional.
    ASSERT_TRUE(clipboard.content);
    EXPECT_EQ(clipboard.content->width(), 30);
    EXPECT_EQ(clipboard.content->height(), 15);
    EXPECT_EQ(*clipboard.content, area(picture.Image(), Rect{30, 12, 60, 27}));
    EXPECT_EQ(commands.bildzwischenablage(), *clipboard.content);

    commands.copy(false);  // tool off: the marking does not count
    EXPECT_EQ(*clipboard.content, picture.Image());
    engine.start_marking(3);
    commands.copy(true);  // tool on, nothing marked
    EXPECT_EQ(*clipboard.content, picture.Image());
    EXPECT_EQ(undo.undo_cursor(), cursor);  // Copy takes no snapshot
}

TEST_F(ClipboardCommandsTest, CopyOfAMarkingPartlyOffTheCanvasKeepsItsSize) {
    draw_pattern(picture);
    mark(Rect{380, 180, 410, 200});
    commands.copy(true);
    EXPECT_EQ(clipboard.content->width(), 30);
    EXPECT_EQ(clipboard.content->height(), 20);
    // The marking starts at (380, 180) and the view ends at 393 x 192, so only 393 - 380 = 13
    // columns and 192 - 180 = 12 rows of the copy hold picture pixels to compare.
    EXPECT_EQ(area(*clipboard.content, Rect{0, 0, 13, 12}),
              area(picture.Image(), Rect{380, 180, 393, 192}));
}

TEST_F(ClipboardCommandsTest, DeleteClearsTheMarkingOrTheWholePicture) {
    draw_pattern(picture);
    picture.leer_from_view();
    const MonoBitmap before = picture.Image();
    mark(Rect{30, 12, 90, 42});
    commands.cut(true);
    EXPECT_EQ(undo.undo_cursor(), 2);
    // The snapshot is taken before the erasing: slot 1 holds the untouched picture and the cursor
    // has gone on from 1 to 2.
    EXPECT_EQ(undo.slot(1), before);
    EXPECT_TRUE(all_white(picture.Image(), Rect{30, 12, 90, 42}));
    EXPECT_EQ(area(picture.Image(), Rect{0, 0, 393, 12}), area(before, Rect{0, 0, 393, 12}));
    // Columns 29 and 90 are the nearest ones outside the marking, so an edge that is off by one
    // shows here.
    EXPECT_EQ(picture.Image().pixel(29, 20), before.pixel(29, 20));
    EXPECT_EQ(picture.Image().pixel(90, 20), before.pixel(90, 20));

    // Tool on, nothing marked: nothing visible changes (still a snapshot).
    const MonoBitmap marked_deleted = picture.Image();
    engine.start_marking(3);
    commands.cut(true);
    EXPECT_EQ(picture.Image(), marked_deleted);
    EXPECT_EQ(undo.undo_cursor(), 3);

    commands.cut(false);
    EXPECT_EQ(picture.Image().count(Colour::Black), 0);
    EXPECT_EQ(picture.leer().count(Colour::Black), 0);
    EXPECT_FALSE(clipboard.content);  // Delete never touches the clipboard
}

TEST_F(ClipboardCommandsTest, PasteStretchesIntoAMarkingOfAnotherSize) {
    // A 2 x 2 chequer stretched into 60 x 30 turns each source pixel into a 30 x 15 block. The two
    // black ones land at the top left and bottom right, 900 black pixels in all.
    MonoBitmap small(2, 2);
    small.set_pixel(0, 0, Colour::Black);
    small.set_pixel(1, 1, Colour::Black);
    clipboard.content = small;
    mark(Rect{30, 12, 90, 42});
    EXPECT_EQ(commands.paste(true), PasteResult::IntoMarking);
    EXPECT_EQ(undo.undo_cursor(), 2);
    EXPECT_TRUE(area(picture.Image(), Rect{30, 12, 60, 27}).count(Colour::White) == 0);
    EXPECT_TRUE(all_white(picture.Image(), Rect{60, 12, 90, 27}));
    EXPECT_TRUE(all_white(picture.Image(), Rect{30, 27, 60, 42}));
    EXPECT_TRUE(area(picture.Image(), Rect{60, 27, 90, 42}).count(Colour::White) == 0);
    EXPECT_EQ(picture.Image().count(Colour::Black), 2 * 30 * 15);
    EXPECT_EQ(engine.markrect(), (Rect{30, 12, 90, 42}));  // the marking stays
    EXPECT_EQ(commands.bildzwischenablage(), small);
}

TEST_F(ClipboardCommandsTest, PasteWithoutAMarkingPlacesAndMarksAtTheCorner) {
    MonoBitmap piece(40, 20, Colour::Black);
    clipboard.content = piece;
    engine.start_marking(3);
    EXPECT_EQ(commands.paste(false), PasteResult::AtCorner);
    EXPECT_EQ(engine.mark_mode(), MarkMode::marked);
    EXPECT_EQ(engine.markrect(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(engine.nudge_step(), 1);
    EXPECT_EQ(area(picture.Image(), Rect{0, 0, 40, 20}), piece);
    EXPECT_EQ(picture.Image().count(Colour::Black), 40 * 20);

    // A tiny picture gets the 6 x 6 marking, drawn at its own size.
    clipboard.content = MonoBitmap(3, 2, Colour::Black);
    engine.start_marking(3);
    // Removes the 40 x 20 block of the first paste, which would otherwise be included in the count
    // below.
    picture.Image().fill(Colour::White);
    EXPECT_EQ(commands.paste(true), PasteResult::AtCorner);
    EXPECT_EQ(engine.markrect(), (Rect{0, 0, 6, 6}));
    // 3 x 2 pixels at their own size. Stretched to the 6 x 6 marking there would be 36.
    EXPECT_EQ(picture.Image().count(Colour::Black), 6);
}

TEST_F(ClipboardCommandsTest, PasteWithAnEmptyClipboardStillTakesASnapshot) {
    draw_pattern(picture);
    const MonoBitmap before = picture.Image();
    EXPECT_EQ(commands.paste(false), PasteResult::ClipboardEmpty);
    EXPECT_EQ(undo.undo_cursor(), 2);
    EXPECT_EQ(picture.Image(), before);
    EXPECT_EQ(engine.markrect(), Rect{});
}

TEST_F(ClipboardCommandsTest, MovingThirtyPixelsAndThreeStepsBack) {
    draw_pattern(picture);
    const MonoBitmap before = picture.Image();
    const Rect place{30, 12, 90, 42};
    const MonoBitmap cut_out = area(before, place);
    mark(place);
    ASSERT_EQ(commands.start_move(true), PasteResult::IntoMarking);
    EXPECT_EQ(picture.Image(), before);  // cut out and pasted back in place

    // The press lies inside the marking, so the drag shifts it by 70 - 40 = 30 pixels: left goes
    // from 30 to 60 and right from 90 to 120.
    drag_marking({40, 20}, {70, 20});
    ASSERT_EQ(engine.markrect(), (Rect{60, 12, 120, 42}));
    const int cursor = undo.undo_cursor();
    EXPECT_EQ(commands.move_step(true), PasteResult::IntoMarking);
    EXPECT_EQ(undo.undo_cursor(), cursor);  // each step ends where it began
    EXPECT_TRUE(commands.move_done());
    EXPECT_EQ(area(picture.Image(), Rect{60, 12, 120, 42}), cut_out);
    // Only columns 30 to 59 are vacated. The old and new places overlap from 60 to 89, where the
    // pasted piece lies.
    EXPECT_TRUE(all_white(picture.Image(), Rect{30, 12, 60, 42}));
    EXPECT_EQ(area(picture.Image(), Rect{120, 0, 393, 192}), area(before, Rect{120, 0, 393, 192}));

    // The expected picture after undoing the paste: the old place is white, and what the moved
    // piece covered in columns 90 to 119 is back.
    MonoBitmap hole = before;
    Canvas(hole).fill_rect(place, Colour::White);
    undo.step_back(picture);
    EXPECT_EQ(picture.Image(), hole);
    undo.step_back(picture);
    EXPECT_EQ(picture.Image(), hole);
    undo.step_back(picture);
    EXPECT_EQ(picture.Image(), before);
}

TEST_F(ClipboardCommandsTest, StepWithoutChangePastesInPlace) {
    draw_pattern(picture);
    const MonoBitmap before = picture.Image();
    mark(Rect{30, 12, 90, 42});
    commands.start_move(true);
    // Seven rounds are more than the ring's five positions, so steps that each used one up would
    // run round it. Comparing in each round also catches changes that build up.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(commands.move_step(true), PasteResult::IntoMarking);
        EXPECT_EQ(picture.Image(), before);
    }
}

TEST_F(ClipboardCommandsTest, MoveButtonAfterAMoveOnlyEndsIt) {
    draw_pattern(picture);
    mark(Rect{30, 12, 90, 42});
    commands.start_move(true);
    commands.move_step(true);
    // Taken after the move, so the checks below measure only what the further button presses add.
    const int cursor = undo.undo_cursor();
    EXPECT_EQ(commands.start_move(true), std::nullopt);
    EXPECT_FALSE(commands.move_done());
    EXPECT_EQ(undo.undo_cursor(), cursor);
    // Pressed again without a move: cut and paste in place once more (three snapshots).
    EXPECT_EQ(commands.start_move(true), PasteResult::IntoMarking);
    // The cursor runs from 1 to 5 and wraps. Here it stands at 4, so three snapshots lead to (4 +
    // 3 - 1) % 5 + 1 = 2, and the fourth below to 3.
    EXPECT_EQ(undo.undo_cursor(), (cursor + 3 - 1) % 5 + 1);
    // Without a marking only the snapshot.
    commands.start_move(false);
    EXPECT_EQ(undo.undo_cursor(), (cursor + 4 - 1) % 5 + 1);
}

TEST_F(ClipboardCommandsTest, ResizedMarkingStretchesTheCutOut) {
    const Rect place{30, 12, 60, 27};
    // Blackens the left half of the 30 x 15 place. Doubled in both directions, that half must fill
    // columns 30 to 59 and rows 12 to 41, with the right half white.
    Canvas(picture.Image()).fill_rect(Rect{30, 12, 45, 27}, Colour::Black);
    mark(place);
    commands.start_move(true);
    // The press is 3 pixels right of and below the corner (60, 27), yet the corner ends exactly at
    // the release point (90, 42): the grab offset is not carried along.
    drag_marking({63, 30}, {90, 42});  // handle 8
    ASSERT_EQ(engine.markrect(), (Rect{30, 12, 90, 42}));
    commands.move_step(true);
    EXPECT_EQ(area(picture.Image(), Rect{30, 12, 60, 42}).count(Colour::White), 0);
    EXPECT_TRUE(all_white(picture.Image(), Rect{60, 12, 90, 42}));
}

}  // namespace
}  // namespace monopx
