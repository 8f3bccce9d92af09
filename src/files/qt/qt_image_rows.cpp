/*
 * Turns images that Qt has decoded whole into the grey rows an ImageRowSink takes.
 * read_rows_with_qt decodes the bytes and checks the pixel count, then goes through
 * read_image_rows, which announces the size to the sink before feed_rows delivers the wanted rows
 * from top to bottom. Each row is handed over complete, so x_start is 0 and x_step 1.
 */
#include "files/qt/qt_image_rows.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <vector>

#include "files/image_signature.h"
#include "files/qt/image_import.h"

namespace monopx {

namespace {

// Hands a decoded image's rows to the sink without converting the whole image: the common
// formats are read directly, the others a few rows at a time.
void feed_rows(const QImage& image, ImageRowSink& sink) {
    const int width = image.width();
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width));
    constexpr int kStrip = 16;
    QImage strip;
    // Starting one strip above the image makes the first wanted row load a strip: row 0 already
    // meets 0 >= -16 + 16.
    int strip_top = -kStrip;
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    for (int y = 0; y < image.height(); ++y) {
        if (!sink.wants_row(y)) {
            continue;
        }
        if (image.format() == QImage::Format_Grayscale8) {
            std::copy_n(image.constScanLine(y), width, grey.begin());
        } else {
            const QRgb* line = nullptr;
            if (direct) {
                line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            } else {
                if (y >= strip_top + kStrip) {
                    strip_top = y;
                    // The strip begins at the wanted row, not at a multiple of 16, and is cut at
                    // the bottom edge: with 20 rows, row 16 loads 4.
                    strip = image.copy(0, y, width, std::min(kStrip, image.height() - y))
                                .convertToFormat(QImage::Format_ARGB32);
                }
                line = reinterpret_cast<const QRgb*>(strip.constScanLine(y - strip_top));
            }
            const bool opaque = image.format() == QImage::Format_RGB32;
            for (int x = 0; x < width; ++x) {
                const QRgb c = line[x];
                grey[static_cast<std::size_t>(x)] =
                    grey_over_white(qRed(c), qGreen(c), qBlue(c), opaque ? 255 : qAlpha(c));
            }
        }
        sink.add_row(y, grey.data(), width, 0, 1);
    }
}

}  // namespace

void read_image_rows(const QImage& image, ImageRowSink& sink) {
    if (image.isNull()) {
        return;
    }
    // The reduction that start allows is ignored, as the pixels are already decoded at full size.
    sink.start(image.width(), image.height());
    sink.rows_come_as(image.width(), image.height());
    feed_rows(image, sink);
}

std::optional<FileError> read_rows_with_qt(std::string_view bytes, const std::string& name,
                                           ImageRowSink& sink) {
    // fromRawData does not copy: `bytes` must stay alive while the image is decoded.
    auto image =
        load_image_data(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                        QString::fromStdString(name));
    if (auto* error = std::get_if<FileError>(&image)) {
        return std::move(*error);
    }
    const QImage& decoded = std::get<QImage>(image);
    // Multiplied as double, since 65536 x 65536 would overflow an int.
    if (static_cast<double>(decoded.width()) * decoded.height() > kMaxSourcePixels) {
        return make_file_error(FileErrorKind::TooLarge, name,
                               pixels_text(decoded.width(), decoded.height()));
    }
    read_image_rows(decoded, sink);
    return std::nullopt;
}

}  // namespace monopx
