// Images of outside bytes: bitmaps through the program's own reader (the one of the gallery),
// other formats through Qt.

#include "files/qt/image_bytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include "files/bmp_writer.h"

namespace monopx {
namespace {

// Encodes in memory, so the tests need no sample files. The writer's result is not checked here; a
// format that could not be written would show up as a failed read in the caller.
std::string encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return data.toStdString();
}

QImage sample() {
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // All 15 pixels differ and every channel stays within 0 to 255, so flipped rows or
            // swapped channels would not go unnoticed.
            image.setPixel(x, y, qRgb(x * 60, y * 100, 255 - x * 50));
        }
    }
    return image;
}

TEST(ImageBytes, BitmapsReadAsQtReadsThemAndOtherFormatsStillRead) {
    for (const char* format : {"bmp", "png"}) {
        auto got = image_from_bytes(encoded(sample(), format), "x");
        ASSERT_TRUE(std::holds_alternative<QImage>(got)) << format;
        // QImage equality also depends on the pixel format, and a decoder may choose another one,
        // hence the conversion first.
        EXPECT_EQ(std::get<QImage>(got).convertToFormat(QImage::Format_RGB32), sample()) << format;
    }
}

TEST(ImageBytes, ABitmapCutShortIsRefusedAndSaysItEndsEarly) {
    // Only the end of the pixel data is lost; the header stays whole and still announces the full
    // size.
    const std::string bmp = bmp_bytes(MonoBitmap(40, 30));
    auto got = image_from_bytes(bmp.substr(0, bmp.size() - 4), "cut.bmp");
    ASSERT_TRUE(std::holds_alternative<FileError>(got));
    EXPECT_EQ(std::get<FileError>(got).message,
              "\"cut.bmp\": is not an image that can be read (the bitmap file ends early: its "
              "pixels are fewer than its header says)");
    // The window words the reason in its language too, not only the error's kind.
    EXPECT_EQ(error_text(std::get<FileError>(got), Language::German),
              "\"cut.bmp\": ist kein Bild, das gelesen werden kann (die Bitmap-Datei endet zu "
              "früh: sie hat weniger Bildpunkte, als ihr Kopf angibt)");
}

}  // namespace
}  // namespace monopx
