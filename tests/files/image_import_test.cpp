/*
 * Checks how encoded bytes become a QImage through load_image_data, and how picture_from_image
 * turns an image into the 131 x 64 black and white picture. The stretching and threshold tests
 * build their image directly, so decoding plays no part in them. The last test covers failures:
 * load_image_data returns its error in a variant, read_image_rows in an optional, and both must
 * name the file.
 */
#include "files/qt/image_import.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <filesystem>

#include "files/image_rows.h"
#include "files/test_pictures.h"

namespace monopx {
namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return data;
}

TEST(ImageImport, APictureSizedImageMapsPixelForPixel) {
    std::mt19937 random(11);
    const MonoBitmap p = test::random_picture(random, 0.5);
    QImage image(131, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            image.setPixel(x, y,
                           p.pixel(x, y) == Colour::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    // PNG is lossless, so the pixels arrive unchanged. At this size view column k takes source
    // column k / 3, so cell x, which reads view column 3x, gets column x.
    auto loaded = load_image_data(encoded(image, "PNG"));
    ASSERT_TRUE(std::holds_alternative<QImage>(loaded));
    EXPECT_EQ(picture_from_image(std::get<QImage>(loaded)), p);
}

TEST(ImageImport, SmallImageIsStretchedOverTheWholePicture) {
    // Left half black, right half white, as a 2 x 1 image.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(10, 10, 10));
    image.setPixel(1, 0, qRgb(250, 250, 250));
    const MonoBitmap p = picture_from_image(image);
    // View column k takes source column floor(k * 2 / 393); cell x reads view column 3x.
    for (int x = 0; x < 131; ++x) {
        // Cells up to x = 65 are black, as 390 / 393 is 0; from x = 66 on the quotient is 1.
        // Multiplying before the integer division is what keeps this boundary.
        const Colour expected = 3 * x * 2 / 393 == 0 ? Colour::Black : Colour::White;
        for (int y = 0; y < 64; ++y) {
            ASSERT_EQ(p.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(ImageImport, TransparentAndLightPixelsAreWhite) {
    QImage image(131, 64, QImage::Format_ARGB32);
    // Comes before the single pixels, since it overwrites the whole image.
    image.fill(qRgba(0, 0, 0, 100));                  // black but mostly transparent
    image.setPixel(1, 0, qRgba(0, 0, 0, 200));        // black, mostly opaque
    image.setPixel(2, 0, qRgba(200, 200, 200, 255));  // light grey
    image.setPixel(3, 0, qRgba(90, 90, 90, 255));     // dark grey
    EXPECT_EQ(picture_from_image(image), test::picture_with({{1, 0}, {3, 0}}));
}

TEST(ImageImport, UnreadableDataIsAnErrorNamingTheFile) {
    // The last one ends inside the PNG's header chunk, which together with the signature takes 33
    // bytes.
    const QByteArray junk[] = {QByteArray(), QByteArray("not an image at all"),
                               encoded(QImage(10, 10, QImage::Format_RGB32), "PNG").left(30)};
    for (const QByteArray& data : junk) {
        auto loaded = load_image_data(data, QStringLiteral("bild.png"));
        ASSERT_TRUE(std::holds_alternative<FileError>(loaded));
        EXPECT_NE(std::get<FileError>(loaded).message.find("bild.png"), std::string::npos);
    }
    // Implements the callbacks only so that there is a sink to pass; the file does not exist, so
    // no rows can come.
    class Nothing : public ImageRowSink {
        int start(int, int) override { return 1; }
        void rows_come_as(int, int) override {}
        bool wants_row(int) const override { return false; }
        void add_row(int, const std::uint8_t*, int, int, int) override {}
    } sink;
    const auto missing = read_image_rows(std::filesystem::path("/nonexistent/bild.bmp"), sink);
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->message.find("bild.bmp"), std::string::npos);
}

}  // namespace
}  // namespace monopx
