// TrueType text written black and white onto a one-bit picture.

#include "edit/qt/truetype_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

namespace monopx {
namespace {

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
            EXPECT_TRUE(x >= 10 && x < right + 1 && y >= 5 && y < 5 + metrics.height())
                << x << "," << y;
        }
    }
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

}  // namespace
}  // namespace monopx
