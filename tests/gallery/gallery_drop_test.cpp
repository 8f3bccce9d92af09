// A gallery picture dropped on the canvas: where it lands, its stretching into a marking,
// and the undo snapshot before it.

#include "gallery/gallery_drop.h"

#include <gtest/gtest.h>

#include "gallery_fixtures.h"

namespace monopx {
namespace {

// Copies a part of the canvas so that it can be compared on its own. Right and bottom are
// exclusive, and r must lie within the source.
MonoBitmap area(const MonoBitmap& from, Rect r) {
    MonoBitmap out(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            out.set_pixel(x, y, from.pixel(r.left + x, r.top + y));
        }
    }
    return out;
}

TEST(GalleryDrop, WithoutAMarkingThePictureLandsOneToOneAtTheDropPoint) {
    Picture picture;
    UndoRing undo(picture);
    const MonoBitmap dropped = test::pattern(30, 15, 1);
    const Rect placed = drop_gallery_picture(picture, undo, dropped, std::nullopt, {100, 50});
    EXPECT_EQ(placed, (Rect{100, 50, 130, 65}));
    EXPECT_EQ(area(picture.Image(), placed), dropped);
    // Equal totals show that nothing outside the placed area turned black.
    EXPECT_EQ(picture.Image().count(Colour::Black), dropped.count(Colour::Black));
    // One step back must give the blank canvas, so the snapshot has to be taken before the drop
    // changes anything.
    undo.step_back(picture);
    EXPECT_EQ(picture.Image().count(Colour::Black), 0);
}

TEST(GalleryDrop, IntoAMarkingItIsStretched) {
    Picture picture;
    UndoRing undo(picture);
    MonoBitmap dropped(2, 1);
    dropped.set_pixel(0, 0, Colour::Black);
    const Rect marking{30, 30, 90, 60};
    // With a marking the drop point plays no part: {0, 0} lies outside it, yet the result is the
    // marking itself.
    EXPECT_EQ(drop_gallery_picture(picture, undo, dropped, marking, {0, 0}), marking);
    EXPECT_EQ(area(picture.Image(), {30, 30, 60, 60}).count(Colour::White), 0);
    EXPECT_EQ(area(picture.Image(), {60, 30, 90, 60}).count(Colour::Black), 0);
    // Two pixels over 60 columns give 30 each, so the black one covers 30 x 30.
    EXPECT_EQ(picture.Image().count(Colour::Black), 30 * 30);
}

TEST(GalleryDrop, BeyondTheCanvasItIsClipped) {
    Picture picture;
    UndoRing undo(picture);
    const MonoBitmap dropped(30, 30, Colour::Black);
    drop_gallery_picture(picture, undo, dropped, std::nullopt, {380, 180});
    // From (380, 180) the 393 x 192 canvas has 393 - 380 = 13 columns and 192 - 180 = 12 rows
    // left.
    EXPECT_EQ(picture.Image().count(Colour::Black), 13 * 12);
}

}  // namespace
}  // namespace monopx
