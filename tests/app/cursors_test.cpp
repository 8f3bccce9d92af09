// The program's own cursors read back from the QCursor the window uses: a thin black outline
// with a white rim, see-through everywhere else (a set bitmap bit is black, a set mask bit
// makes the pixel visible).

#include "app/cursors.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>

#include "app/resources.h"

namespace monopx {
namespace {

bool bit_set(const QBitmap& bitmap, int x, int y) {
    const QImage image = bitmap.toImage().convertToFormat(QImage::Format_RGB32);
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

int set_bits(const QBitmap& bitmap) {
    const QImage image = bitmap.toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    return count;
}

class CursorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        init_resources();
        registry_.register_cursors();
    }
    CursorRegistry registry_;
};

struct PenCase {
    int number;
    int ring_x;  // a pixel of the circle on the hot spot's row
};

TEST_F(CursorsTest, PenCursorsAreAThinRingAroundASeeThroughCentre) {
    // Circles 5, 7, 11, 13 and 16 pixels across around the hot spot 15,15.
    const PenCase cases[] = {{91, 13}, {92, 12}, {93, 10}, {94, 9}, {95, 7}};
    for (const PenCase& c : cases) {
        const QCursor cursor = registry_.cursor(c.number);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << c.number;
        EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15)) << c.number;
        const QBitmap bitmap = cursor.bitmap();
        const QBitmap mask = cursor.mask();
        ASSERT_EQ(bitmap.size(), QSize(32, 32));
        // The ring: black and visible.
        EXPECT_TRUE(bit_set(bitmap, c.ring_x, 15)) << c.number;
        EXPECT_TRUE(bit_set(mask, c.ring_x, 15)) << c.number;
        // Just outside the ring: the white rim.
        EXPECT_FALSE(bit_set(bitmap, c.ring_x - 1, 15)) << c.number;
        EXPECT_TRUE(bit_set(mask, c.ring_x - 1, 15)) << c.number;
        // The centre and the corners show the picture under the cursor.
        EXPECT_FALSE(bit_set(mask, 15, 15)) << c.number;
        EXPECT_FALSE(bit_set(mask, 0, 0)) << c.number;
        EXPECT_FALSE(bit_set(mask, 31, 31)) << c.number;
        // A thin outline: far less than the whole square is visible, and only ring pixels
        // are black.
        EXPECT_LT(set_bits(mask), 32 * 32 / 4) << c.number;
        EXPECT_LT(set_bits(bitmap), set_bits(mask)) << c.number;
    }
}

TEST_F(CursorsTest, TextCursorIsABarThatLetsThePictureThrough) {
    const QCursor cursor = registry_.cursor(CursorRegistry::kText);
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(2, 15));
    const QBitmap bitmap = cursor.bitmap();
    const QBitmap mask = cursor.mask();
    // The bar runs through the hot spot.
    EXPECT_TRUE(bit_set(bitmap, 2, 15));
    EXPECT_TRUE(bit_set(mask, 2, 15));
    EXPECT_FALSE(bit_set(mask, 31, 31));
    EXPECT_LT(set_bits(mask), 32 * 32 / 2);
    EXPECT_LT(set_bits(bitmap), set_bits(mask));
}

}  // namespace
}  // namespace monopx
