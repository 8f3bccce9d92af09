// Every raster operation records the rectangles it changed in the bitmap's damage log, so that
// a screen comparing only those misses no pixel: each operation, placed inside the bitmap and
// clipped at every edge and corner, must leave no changed pixel outside its damage, and its
// damage must stay near the figure (a screen gains nothing from "everything"); a slanted line
// damages a staircase of bands, not its bounding box.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "platform/canvas.h"
#include "platform_fixtures.h"

namespace monopx {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

struct Operation {
    const char* what;
    // Draws into `box` (the figure's box, corner to corner, any part outside the bitmap).
    std::function<void(MonoBitmap&, Rect box)> draw;
};

Pen pen_of(int width, PenMode mode, PenStyle style = PenStyle::Solid) {
    return Pen{Colour::Black, width, style, mode};
}

std::vector<Operation> operations() {
    static const MonoBitmap source = testing::random_bitmap(11, 7, 5);
    return {
        {"line down-right",
         [](MonoBitmap& b, Rect r) {
             Canvas c(b, pen_of(1, PenMode::NotXor));
             c.move_to({r.left, r.top});
             c.line_to({r.right, r.bottom});
         }},
        {"line up-left, width 3, copy",
         [](MonoBitmap& b, Rect r) {
             Canvas c(b, pen_of(3, PenMode::Copy));
             c.move_to({r.right, r.bottom});
             c.line_to({r.left, r.top});
         }},
        {"dotted line across, not",
         [](MonoBitmap& b, Rect r) {
             Canvas c(b, pen_of(1, PenMode::Not, PenStyle::Dot));
             c.move_to({r.left, r.bottom - 1});
             c.line_to({r.right, r.top});
         }},
        {"rectangle, width 4, filled",
         [](MonoBitmap& b, Rect r) {
             Canvas c(b, pen_of(4, PenMode::NotXor), Brush{Colour::Black, BrushStyle::Solid});
             c.rectangle(r);
         }},
        {"ellipse, width 2",
         [](MonoBitmap& b, Rect r) {
             Canvas c(b, pen_of(2, PenMode::NotXor));
             c.ellipse(Rect{r.right, r.bottom, r.left, r.top});  // given corner to corner reversed
         }},
        {"rounded rectangle, dash-dot, filled white",
         [](MonoBitmap& b, Rect r) {
             Canvas c(b, pen_of(1, PenMode::Copy, PenStyle::DashDot),
                      Brush{Colour::White, BrushStyle::Solid});
             c.round_rect(r, 7, 5);
         }},
        {"fill_rect", [](MonoBitmap& b, Rect r) { Canvas(b).fill_rect(r, Colour::Black); }},
        {"invert_rect", [](MonoBitmap& b, Rect r) { Canvas(b).invert_rect(r); }},
        {"copy_rect stretched",
         [](MonoBitmap& b, Rect r) { Canvas(b).copy_rect(r, source, source.bounds()); }},
        {"copy_rect mirrored, inverted",
         [](MonoBitmap& b, Rect r) {
             Canvas(b).copy_rect(Rect{r.right, r.top, r.left, r.bottom}, source, Rect{0, 0, 11, 7},
                                 CopyMode::NotSrcCopy);
         }},
        {"copy_rect whiteness",
         [](MonoBitmap& b, Rect r) {
             Canvas(b).copy_rect(r, source, Rect{}, CopyMode::Whiteness);
         }},
        {"copy_rect from itself",
         [](MonoBitmap& b, Rect r) {
             Canvas(b).copy_rect(r, b, Rect{3, 2, 3 + r.width(), 2 + r.height()});
         }},
        {"stretch_draw", [](MonoBitmap& b, Rect r) { Canvas(b).stretch_draw(r, source); }},
    };
}

struct Placement {
    const char* what;
    Rect box;
};

// A 16 x 12 figure inside, across each edge and each corner, far outside, and over all of it.
const Placement kPlacements[] = {
    {"inside", {12, 9, 28, 21}},
    {"left edge", {-8, 9, 8, 21}},
    {"right edge", {32, 9, 48, 21}},
    {"top edge", {12, -6, 28, 6}},
    {"bottom edge", {12, 24, 28, 36}},
    {"top-left corner", {-8, -6, 8, 6}},
    {"top-right corner", {32, -6, 48, 6}},
    {"bottom-left corner", {-8, 24, 8, 36}},
    {"bottom-right corner", {32, 24, 48, 36}},
    {"far outside", {-70, -60, -54, -48}},
    {"over everything", {-3, -3, kWidth + 3, kHeight + 3}},
};

bool inside(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(CanvasDamage, NoOperationChangesAPixelOutsideTheDamageItRecords) {
    for (const Operation& op : operations()) {
        for (const Placement& place : kPlacements) {
            const std::string what = std::string(op.what) + ", " + place.what;
            MonoBitmap bitmap = testing::random_bitmap(kWidth, kHeight, 11);
            const MonoBitmap before = bitmap;
            DamageMark reader;
            bitmap.changed_since(reader);
            op.draw(bitmap, place.box);
            const DamageArea parts = bitmap.changed_parts_since(reader);
            const Rect damage = parts.bounding();
            auto damaged = [&](int x, int y) {
                return std::any_of(parts.begin(), parts.end(),
                                   [&](const Rect& part) { return inside(part, x, y); });
            };

            std::ostringstream missed;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (bitmap.pixel(x, y) != before.pixel(x, y) && !damaged(x, y)) {
                        missed << " (" << x << ", " << y << ")";
                    }
                }
            }
            EXPECT_TRUE(missed.str().empty())
                << what << ": changed outside the damage:" << missed.str();
            // Near the figure: its box widened by the widest pen, clipped to the bitmap.
            if (!damage.is_empty()) {
                const Rect near = Rect{place.box.left - 2, place.box.top - 2, place.box.right + 2,
                                       place.box.bottom + 2}
                                      .intersected(bitmap.bounds());
                EXPECT_EQ(damage.united(near), near) << what << ": damage beyond the figure";
            }
        }
    }
}

TEST(CanvasDamage, ASlantedLineDamagesAStaircaseOfBandsNotItsBoundingBox) {
    // The view's size and the line tool's preview pen: one part a band of rows, each holding
    // the pixels the line changed there, together a small part of the line's bounding box.
    for (const int width : {1, 3, 15}) {
        MonoBitmap view(393, 192);
        DamageMark reader;
        view.changed_since(reader);
        Canvas canvas(view, pen_of(width, PenMode::NotXor));
        canvas.move_to({4, 3});
        canvas.line_to({388, 185});
        const DamageArea parts = view.changed_parts_since(reader);
        long long area = 0;
        for (const Rect& part : parts) {
            EXPECT_EQ(part.top / DamageArea::kBandRows, (part.bottom - 1) / DamageArea::kBandRows)
                << "width " << width;
            area += static_cast<long long>(part.width()) * part.height();
        }
        const Rect box = parts.bounding();
        EXPECT_LT(area * 4, static_cast<long long>(box.width()) * box.height())
            << "width " << width;
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 393; ++x) {
                if (view.pixel(x, y) == Colour::Black) {
                    ASSERT_TRUE(std::any_of(parts.begin(), parts.end(),
                                            [&](const Rect& p) { return inside(p, x, y); }))
                        << "width " << width << " at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace monopx
