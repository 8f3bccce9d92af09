// The Qt adapters: one-bit images with the bitmap's pixels, and the 50 % thresholds of
// luminance and alpha for images from outside.
#include "platform/qt/qt_image.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform_fixtures.h"

namespace monopx {
namespace {

using testing::random_bitmap;
using testing::rows_of;

TEST(QtImage, ToQImageIsMonoWithPixelIndexEqualToTheBit) {
    for (int width : {1, 7, 8, 9, 131, 393}) {
        const MonoBitmap bmp = random_bitmap(width, 5, static_cast<unsigned>(width));
        const QImage image = to_qimage(bmp);
        ASSERT_EQ(image.format(), QImage::Format_Mono);
        ASSERT_EQ(image.size(), QSize(width, 5));
        ASSERT_EQ(image.colorTable().size(), 2);
        EXPECT_EQ(image.colorTable()[0], qRgb(0, 0, 0));
        EXPECT_EQ(image.colorTable()[1], qRgb(255, 255, 255));
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(image.pixelIndex(x, y), static_cast<int>(bmp.pixel(x, y)));
            }
        }
        EXPECT_EQ(rows_of(to_mono(image)), rows_of(bmp));
    }
}

TEST(QtImage, RoundTripThroughOtherFormats) {
    const MonoBitmap bmp = random_bitmap(37, 11, 4);
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Indexed8,
          QImage::Format_Grayscale8, QImage::Format_MonoLSB, QImage::Format_RGB888}) {
        EXPECT_EQ(rows_of(to_mono(to_qimage(bmp).convertToFormat(format))), rows_of(bmp)) << format;
    }
}

TEST(QtImage, LuminanceAndAlphaThresholds) {
    struct Case {
        QRgb colour;
        Colour expected;
    };
    const Case cases[] = {
        {qRgb(127, 127, 127), Colour::Black},        // just below half luminance
        {qRgb(128, 128, 128), Colour::White},        // half
        {qRgb(255, 0, 0), Colour::Black},            // red is dark
        {qRgb(0, 255, 0), Colour::Black},            // green: luminance 127
        {qRgb(0, 255, 8), Colour::White},            // a touch of blue lifts it to 128
        {qRgb(255, 255, 0), Colour::White},          // yellow is light
        {qRgba(0, 0, 0, 127), Colour::White},        // black below half opacity
        {qRgba(0, 0, 0, 128), Colour::Black},        // black at half opacity
        {qRgba(0, 0, 0, 0), Colour::White},          // transparent
        {qRgba(255, 255, 255, 255), Colour::White},  // opaque white
    };
    QImage image(static_cast<int>(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int i = 0; i < image.width(); ++i) {
        image.setPixel(i, 0, cases[i].colour);
    }
    const MonoBitmap bmp = to_mono(image);
    for (int i = 0; i < image.width(); ++i) {
        EXPECT_EQ(bmp.pixel(i, 0), cases[i].expected) << "case " << i;
    }
}

TEST(QtImage, NullImageGivesAnEmptyBitmap) {
    EXPECT_TRUE(to_mono(QImage()).empty());
    EXPECT_TRUE(to_qimage(MonoBitmap()).isNull());
}

}  // namespace
}  // namespace monopx
