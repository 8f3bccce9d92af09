#include "platform/qt/screen_image.h"

#include <gtest/gtest.h>

#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

TEST(ScreenImage, SyncWritesOnlyChangesAndReturnsTheirRectangle) {
    // 21 pixels a row: two whole words of eight and a tail of five.
    MonoBitmap view(21, 4);
    ScreenImage screen(21, 4);
    EXPECT_TRUE(screen.sync(view).isEmpty());  // starts white, as the view does

    struct Case {
        const char* what;
        std::vector<Point> black;  // pixels turned black before the sync
        QRect changed;
    };
    const Case cases[] = {
        {"first pixel", {{0, 0}}, QRect(0, 0, 1, 1)},
        {"last pixel of a word", {{7, 1}}, QRect(7, 1, 1, 1)},
        {"first pixel of the next word", {{8, 1}}, QRect(8, 1, 1, 1)},
        {"tail pixel", {{20, 3}}, QRect(20, 3, 1, 1)},
        {"two far apart", {{2, 1}, {19, 2}}, QRect(2, 1, 18, 2)},
        {"nothing", {}, QRect()},
    };
    for (const Case& c : cases) {
        for (Point p : c.black) {
            view.set_pixel(p.x, p.y, Colour::Black);
        }
        EXPECT_EQ(screen.sync(view), c.changed) << c.what;
        EXPECT_EQ(to_mono(screen.image()), view) << c.what;
    }
    // Back to white shows the same rectangle again.
    view.set_pixel(8, 1, Colour::White);
    EXPECT_EQ(screen.sync(view), QRect(8, 1, 1, 1));
    EXPECT_EQ(to_mono(screen.image()), view);
    EXPECT_EQ(screen.image().format(), QImage::Format_RGB32);
}

TEST(ScreenImage, BlackOverlayPixelsInvertTheViewUnderThem) {
    MonoBitmap view(19, 3);
    MonoBitmap overlay(19, 3);
    view.set_pixel(3, 1, Colour::Black);
    view.set_pixel(17, 2, Colour::Black);
    ScreenImage screen(19, 3);
    EXPECT_EQ(screen.sync(view, overlay), QRect(3, 1, 15, 2));

    overlay.set_pixel(3, 1, Colour::Black);   // black under it: white
    overlay.set_pixel(18, 0, Colour::Black);  // white under it: black
    EXPECT_EQ(screen.sync(view, overlay), QRect(3, 0, 16, 2));
    MonoBitmap expected = view;
    expected.set_pixel(3, 1, Colour::White);
    expected.set_pixel(18, 0, Colour::Black);
    EXPECT_EQ(to_mono(screen.image()), expected);

    // The overlay taken away again: only its pixels change back.
    overlay.fill(Colour::White);
    EXPECT_EQ(screen.sync(view, overlay), QRect(3, 0, 16, 2));
    EXPECT_EQ(to_mono(screen.image()), view);
    EXPECT_TRUE(screen.sync(view).isEmpty());
}

}  // namespace
}  // namespace monopx
