/*
 * Encodes a picture with png_bytes and decodes it twice, with read_image_rows and with Qt,
 * expecting the same pixels each time.
 */
#include "files/png_writer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "files/image_rows.h"
#include "files/recording_sink.h"
#include "files/test_pictures.h"
#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

TEST(PngWriter, ThePictureComesBackThroughOurReaderAndThroughQts) {
    // Opposite corners are black, and 131 is not a multiple of 8, so a slip at a row's end shows.
    const MonoBitmap p = test::picture_with({{0, 0}, {130, 63}, {65, 30}, {7, 1}});
    const std::string b = png_bytes(p);
    ASSERT_FALSE(b.empty());
    test::RecordingSink sink;
    ASSERT_EQ(read_image_rows(b, "x.png", sink), std::nullopt);
    // The loop below indexes sink.grey by this size, so a mismatch must stop the test here.
    ASSERT_EQ(sink.width, 131);
    ASSERT_EQ(sink.height, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            ASSERT_EQ(sink.grey[static_cast<std::size_t>(y) * 131 + x],
                      p.pixel(x, y) == Colour::Black ? 0 : 255)
                << x << "," << y;
        }
    }
    // Qt decodes independently, which exposes an error the writer and read_image_rows might share.
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray(b.data(), static_cast<qsizetype>(b.size())), "PNG"));
    EXPECT_EQ(to_mono(image), p);
    EXPECT_TRUE(png_bytes(MonoBitmap()).empty());
}

}  // namespace
}  // namespace monopx
