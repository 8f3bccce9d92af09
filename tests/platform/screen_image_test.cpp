#include "platform/qt/screen_image.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/canvas.h"
#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

TEST(ScreenImage, SyncWritesOnlyChangesAndReturnsTheirArea) {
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

TEST(ScreenImage, ASlantedRubberBandChangesAStaircaseOfBandsNotItsBoundingBox) {
    // The line tool's step: the old slanted line removed, a new one from the same start drawn
    // (both inverted). The changed area must hold every pixel that changed, one rectangle per
    // band of rows, and be a small part of the lines' bounding box.
    MonoBitmap view(393, 192);
    ScreenImage screen(393, 192);
    const Pen band{Colour::Black, 9, PenStyle::Solid, PenMode::NotXor};
    auto line_to = [&](Point end) {
        Canvas canvas(view, band);
        canvas.move_to({4, 5});
        canvas.line_to(end);
    };
    line_to({380, 170});
    screen.sync(view);
    const MonoBitmap before = view;
    line_to({380, 170});
    line_to({383, 172});  // one step of the pointer
    const QRegion changed = screen.sync(view);
    EXPECT_EQ(to_mono(screen.image()), view);

    QRect box;
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 393; ++x) {
            if (view.pixel(x, y) != before.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                ASSERT_TRUE(changed.contains(QPoint(x, y))) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(changed.boundingRect(), box);
    long long area = 0;
    for (const QRect& part : changed) {
        EXPECT_EQ(part.top() / ScreenImage::kBandRows, part.bottom() / ScreenImage::kBandRows);
        area += static_cast<long long>(part.width()) * part.height();
    }
    EXPECT_LT(area * 4, static_cast<long long>(box.width()) * box.height());
}

TEST(ScreenImage, CopiesTheExposedPartsStraightIntoAWindowImageAtItsPlace) {
    // As into a window's backing store: the screen's top-left pixel lies at (5, 3) of the
    // target, and the target ends before the screen does.
    MonoBitmap view(20, 10);
    Canvas(view).fill_rect(Rect{0, 0, 20, 10}, Colour::Black);
    ScreenImage screen(20, 10);
    screen.sync(view);
    const QRgb grey = 0xff808080u;
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage target(22, 12, format);
        target.fill(grey);
        const QRegion exposed = QRegion(0, 0, 4, 2) + QRegion(10, 5, 30, 30);
        ASSERT_TRUE(screen.copy_exposed(target, QPoint(5, 3), exposed));
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const bool inside = exposed.contains(QPoint(x - 5, y - 3)) && x - 5 < 20 &&
                                    y - 3 < 10 && x >= 5 && y >= 3;
                EXPECT_EQ(target.pixel(x, y), inside ? 0xff000000u : grey)
                    << format << " at " << x << ", " << y;
            }
        }
    }
    // Targets it cannot copy into untouched: another pixel format, or several device pixels a
    // pixel (the caller paints through QPainter instead).
    QImage narrow(22, 12, QImage::Format_RGB16);
    narrow.fill(Qt::gray);
    const QImage narrow_before = narrow;
    EXPECT_FALSE(screen.copy_exposed(narrow, QPoint(0, 0), QRegion(0, 0, 20, 10)));
    EXPECT_EQ(narrow, narrow_before);
    QImage doubled(44, 24, QImage::Format_RGB32);
    doubled.setDevicePixelRatio(2.0);
    doubled.fill(grey);
    const QImage doubled_before = doubled;
    EXPECT_FALSE(screen.copy_exposed(doubled, QPoint(0, 0), QRegion(0, 0, 20, 10)));
    EXPECT_EQ(doubled, doubled_before);
}

TEST(ScreenImage, ScreensFollowingOneViewAtTheirOwnPaceEachShowEveryChange) {
    // Each screen compares only what changed since its own last sync: one synced after every
    // change, one now and then (it falls behind the log and then compares everything), and one
    // that also shows an overlay.
    MonoBitmap view(45, 20);
    MonoBitmap overlay(45, 20);
    ScreenImage often(45, 20);
    ScreenImage seldom(45, 20);
    ScreenImage with_overlay(45, 20);
    std::mt19937 random(7);
    auto any = [&](int n) { return std::uniform_int_distribution<int>(-5, n + 5)(random); };
    for (int step = 0; step < 200; ++step) {
        Canvas canvas(random() % 3 == 0 ? overlay : view,
                      Pen{Colour::Black, 1 + static_cast<int>(random() % 3), PenStyle::Solid,
                          PenMode::NotXor});
        switch (random() % 5) {
            case 0:
                canvas.move_to({any(45), any(20)});
                canvas.line_to({any(45), any(20)});
                break;
            case 1:
                canvas.ellipse(Rect{any(45), any(20), any(45), any(20)});
                break;
            case 2:
                canvas.invert_rect(Rect{any(45), any(20), any(45), any(20)});
                break;
            case 3:
                view.set_pixel(step % 45, step % 20, Colour::Black);
                break;
            default:
                if (step % 50 == 0) {
                    view = MonoBitmap(45, 20, step % 100 == 0 ? Colour::Black : Colour::White);
                }
                break;
        }
        often.sync(view);
        EXPECT_EQ(to_mono(often.image()), view) << "step " << step;
        if (step % 13 == 0) {
            seldom.sync(view);
            EXPECT_EQ(to_mono(seldom.image()), view) << "step " << step;
        }
        if (step % 2 == 0) {
            with_overlay.sync(view, overlay);
            MonoBitmap expected = view;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 45; ++x) {
                    if (overlay.pixel(x, y) == Colour::Black) {
                        expected.set_pixel(
                            x, y,
                            view.pixel(x, y) == Colour::Black ? Colour::White : Colour::Black);
                    }
                }
            }
            EXPECT_EQ(to_mono(with_overlay.image()), expected) << "step " << step;
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace monopx
