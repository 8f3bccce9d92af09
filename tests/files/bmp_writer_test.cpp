/*
 * Checks the bytes of bmp_bytes in two ways. One test reads the header fields, colour table and
 * chosen pixel bytes at fixed offsets, with u32 assembling the numbers; the other lets Qt decode
 * random pictures and compares them pixel by pixel. The first pins the exact layout, the second
 * shows that an independent reader understands it.
 */
#include "files/bmp_writer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "files/test_pictures.h"

namespace monopx {
namespace {

// Reads four bytes, lowest first: 89 01 00 00 gives 0x89 + 0x100 = 393. Going through uint8_t
// stops a signed char of 0x80 or more from spreading its sign bits. The caller must make sure that
// at + 3 is inside the string.
std::uint32_t u32(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

TEST(BmpBytes, ViewIsAOneBitBitmapWithBlackAsColourZero) {
    MonoBitmap view(393, 192);
    // The one black pixel has colour 0 and so clears the top bit of its byte, turning 0xFF into
    // 0x7F.
    view.set_pixel(0, 0, Colour::Black);
    const std::string b = bmp_bytes(view);
    // 62 bytes of headers and colours, 192 rows of 52 bytes (393 bits padded to 4 bytes).
    ASSERT_EQ(b.size(), 62u + 192u * 52u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(u32(b, 2), b.size());
    // The pixels start after 14 + 40 header bytes and two colours of 4 bytes each.
    EXPECT_EQ(u32(b, 10), 62u);
    EXPECT_EQ(u32(b, 18), 393u);
    EXPECT_EQ(u32(b, 22), 192u);
    EXPECT_EQ(b[28], 1);  // bits per pixel
    EXPECT_EQ(u32(b, 54), 0x000000u);
    EXPECT_EQ(u32(b, 58), 0xFFFFFFu);
    // Rows are stored bottom-up: pixel (0, 0) is the top bit of the last row.
    EXPECT_EQ(static_cast<std::uint8_t>(b[62 + 191 * 52]), 0x7F);
    EXPECT_EQ(static_cast<std::uint8_t>(b[62]), 0xFF);
}

TEST(BmpBytes, QtReadsBackTheSamePixels) {
    std::mt19937 random(3);
    for (int size : {1, 8, 31, 33, 131}) {
        // The heights 1, 5, 16, 17 and 66 differ from the widths beyond size 1, so swapped
        // dimensions would show.
        MonoBitmap bitmap(size, size / 2 + 1);
        std::bernoulli_distribution black(0.4);
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                bitmap.set_pixel(x, y, black(random) ? Colour::Black : Colour::White);
            }
        }
        const std::string b = bmp_bytes(bitmap);
        QImage image;
        ASSERT_TRUE(
            image.loadFromData(QByteArray(b.data(), static_cast<qsizetype>(b.size())), "BMP"));
        ASSERT_EQ(image.width(), bitmap.width());
        ASSERT_EQ(image.height(), bitmap.height());
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                EXPECT_EQ(qGray(image.pixel(x, y)) > 127, bitmap.pixel(x, y) == Colour::White)
                    << size << ": " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace monopx
