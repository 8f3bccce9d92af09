#include "platform/qt/qt_image.h"

#include <QColor>
#include <algorithm>

#include "platform/grey_level.h"

namespace monopx {

QImage to_qimage(const MonoBitmap& bitmap) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_Mono);
    if (image.isNull()) {
        return image;
    }
    // Index 0 is black and 1 white, so each pixel's index is its bit value.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t* in = bitmap.row(y);
        uchar* out = image.scanLine(y);
        // Format_Mono keeps the leftmost pixel in the most significant bit.
        for (int byte = 0; byte < (bitmap.width() + 7) / 8; ++byte) {
            uchar bits = 0;
            const int first = byte * 8;
            const int count = std::min(8, bitmap.width() - first);
            for (int i = 0; i < count; ++i) {
                bits = static_cast<uchar>(bits | ((in[first + i] & 1u) << (7 - i)));
            }
            out[byte] = bits;
        }
    }
    return image;
}

MonoBitmap to_mono(const QImage& image) {
    if (image.isNull()) {
        return MonoBitmap();
    }
    const QImage argb = image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    MonoBitmap bitmap(argb.width(), argb.height(), Colour::White);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = bitmap.row(y);
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = in[x];
            // Below half opacity or half luminance (of 255) means white or black.
            const bool black = is_black(qRed(p), qGreen(p), qBlue(p), qAlpha(p));
            out[x] = static_cast<std::uint8_t>(black ? Colour::Black : Colour::White);
        }
    }
    return bitmap;
}

}  // namespace monopx
