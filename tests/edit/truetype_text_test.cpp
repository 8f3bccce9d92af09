// TrueType text written black and white onto a one-bit picture.

#include "edit/qt/truetype_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "picture/picture.h"

namespace monopx {
namespace {

// Checks that text is written in pure black and white, stays within its cell and is cut at the
// picture's edge, and that the preview agrees with the real write. The preview check runs
// truetype_preview first on the untouched picture, then writes the same text, snaps the view and
// compares pixel by pixel. One font of fixed pixel size serves both measuring and writing, so the
// expected limits follow the metrics of the machine at hand.
QFont test_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    return font;
}

TEST(TrueTypeText, ClearBrushSetsOnlyTheGlyphsInsideTheCell) {
    MonoBitmap target(200, 60, Colour::White);
    write_truetype_text(target, Point{10, 5}, QStringLiteral("HX"), test_font(), Brush{});
    const QFontMetrics metrics(test_font());
    const int right = 10 + metrics.horizontalAdvance(QStringLiteral("HX"));
    int inside = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (target.pixel(x, y) != Colour::Black) {
                continue;
            }
            ++inside;
            // One extra column is allowed on the right, because a glyph's ink may reach slightly
            // past its advance width; the other three sides are exact.
            EXPECT_TRUE(x >= 10 && x < right + 1 && y >= 5 && y < 5 + metrics.height())
                << x << "," << y;
        }
    }
    // Without a lower bound the loop above would also pass on an empty picture.
    EXPECT_GT(inside, 20);

    // On black, a clear brush changes nothing; a solid white one paints the cell.
    MonoBitmap black(200, 60, Colour::Black);
    write_truetype_text(black, Point{10, 5}, QStringLiteral("HX"), test_font(), Brush{});
    EXPECT_EQ(black.count(Colour::White), 0);
    write_truetype_text(black, Point{10, 5}, QStringLiteral("HX"), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_GT(black.count(Colour::White), 100);
}

TEST(TrueTypeText, EmptyTextAndOffPictureTextAreHarmless) {
    MonoBitmap target(50, 20, Colour::Black);
    const MonoBitmap before = target;
    // No text means a cell of no width, so even a solid brush has nothing to paint.
    write_truetype_text(target, Point{0, 0}, QString(), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_EQ(target, before);
    write_truetype_text(target, Point{-500, -500}, QStringLiteral("far"), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_EQ(target, before);
    write_truetype_text(target, Point{40, 10}, QStringLiteral("edge"), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_GT(target.count(Colour::White), 0);
}

// The preview of a text starting at `at` on a view with a black bar is what writing it and
// snapping the view leaves in the preview's box, and nothing of the view changes.
void expect_preview_is_the_snapped_write(Point at) {
    SCOPED_TRACE(::testing::Message() << "at (" << at.x << ", " << at.y << ")");
    Picture picture;
    for (int x = 0; x < Picture::kViewWidth; ++x) {
        for (int y = 30; y < 36; ++y) {
            picture.Image().set_pixel(x, y, Colour::Black);
        }
    }
    const MonoBitmap before = picture.Image();
    const TrueTypePreview preview =
        truetype_preview(picture.Image(), at, QStringLiteral("Wg"), test_font());
    EXPECT_EQ(picture.Image(), before);
    ASSERT_FALSE(preview.area.is_empty());
    // Snapping goes by blocks of 3 x 3 pixels, so the box has to lie on block borders: a cell from
    // x 31 needs a box from 30 or further left.
    EXPECT_EQ(preview.area.left % 3, 0);
    EXPECT_EQ(preview.area.top % 3, 0);
    EXPECT_EQ(preview.area.right % 3, 0);
    EXPECT_EQ(preview.area.intersected(picture.Image().bounds()), preview.area);

    // Has to come after the preview, which must see the picture without the text; the same picture
    // now takes the real write.
    write_truetype_text(picture.Image(), at, QStringLiteral("Wg"), test_font(), Brush{});
    picture.snap_view();
    // The sizes must match before the loop, which indexes the preview by the area's width and
    // height.
    ASSERT_EQ(preview.pixels.width(), preview.area.width());
    ASSERT_EQ(preview.pixels.height(), preview.area.height());
    for (int y = 0; y < preview.area.height(); ++y) {
        for (int x = 0; x < preview.area.width(); ++x) {
            ASSERT_EQ(preview.pixels.pixel(x, y),
                      picture.Image().pixel(preview.area.left + x, preview.area.top + y))
                << x << "," << y;
        }
    }
    // The box holds the whole cell where the view has room for it.
    const Rect cell = truetype_text_cell(at, QStringLiteral("Wg"), test_font());
    EXPECT_EQ(cell.intersected(preview.area), cell.intersected(picture.Image().bounds()));
}

TEST(TrueTypeText, PreviewIsTheSnappedWriteOnAndOffTheGrid) {
    // Modulo 3 the first three points leave (0, 2), (1, 1) and (2, 2). The fourth starts outside
    // the top left corner, and the last has only 13 columns and 12 rows left before the bottom
    // right one.
    for (Point at : {Point{30, 20}, Point{31, 22}, Point{32, 23}, Point{-7, -4}, Point{380, 180}}) {
        expect_preview_is_the_snapped_write(at);
    }
    EXPECT_TRUE(truetype_preview(MonoBitmap(393, 192), Point{10, 10}, QString(), test_font())
                    .area.is_empty());
    EXPECT_TRUE(
        truetype_preview(MonoBitmap(393, 192), Point{500, 10}, QStringLiteral("W"), test_font())
            .area.is_empty());
}

}  // namespace
}  // namespace monopx
