// The start-up hourglass: black frame and sand, white glass, the rest see-through, the hot
// spot in its neck; told apart from other cursors.

#include "app/hourglass_cursor.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>

namespace monopx {
namespace {

TEST(StartUpHourglass, IsAFramedGlassWithSandAndKnowsItself) {
    const QCursor hourglass = start_up_hourglass();
    ASSERT_EQ(hourglass.shape(), Qt::BitmapCursor);
    const QImage black = hourglass.bitmap().toImage().convertToFormat(QImage::Format_Mono);
    const QImage shown = hourglass.mask().toImage().convertToFormat(QImage::Format_Mono);
    ASSERT_EQ(black.size(), QSize(32, 32));
    const auto is_black = [&](int x, int y) { return black.pixelIndex(x, y) == 1; };
    const auto is_shown = [&](int x, int y) { return shown.pixelIndex(x, y) == 1; };
    const QPoint hot = hourglass.hotSpot();
    // The neck's glass is white, framed by black on both sides.
    EXPECT_TRUE(is_shown(hot.x(), hot.y()));
    EXPECT_FALSE(is_black(hot.x(), hot.y()));
    EXPECT_TRUE(is_black(hot.x() - 1, hot.y()));
    EXPECT_TRUE(is_black(hot.x() + 1, hot.y()));
    // The corners are see-through, and every black pixel is shown.
    EXPECT_FALSE(is_shown(0, 0));
    EXPECT_FALSE(is_shown(31, 31));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_TRUE(!is_black(x, y) || is_shown(x, y)) << x << "," << y;
        }
    }
    EXPECT_TRUE(is_start_up_hourglass(&hourglass));
    const QCursor wait(Qt::WaitCursor);
    EXPECT_FALSE(is_start_up_hourglass(&wait));
    EXPECT_FALSE(is_start_up_hourglass(nullptr));
}

}  // namespace
}  // namespace monopx
