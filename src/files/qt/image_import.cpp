#include "files/qt/image_import.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <vector>

#include "files/picture_fit.h"
#include "picture/picture.h"
#include "platform/qt/qt_image.h"
#include "platform/grey_level.h"

namespace monopx {

namespace {

std::variant<QImage, FileError> read_with(QImageReader& reader, const QString& name) {
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        std::string reason;
        if (reader.error() != QImageReader::UnknownError && !reader.errorString().isEmpty()) {
            reason = reader.errorString().toStdString();
        }
        return make_file_error(FileErrorKind::NotAnImage, name.toStdString(), std::move(reason));
    }
    return image;
}

// Grey values 0 (black) .. 1 (white) at 131 x 64; pixels with alpha below one half are white.
std::vector<float> grey_at_picture_size(const QImage& image) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage grey(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            out[x] = qAlpha(in[x]) < 128 ? 255 : static_cast<uchar>(grey_level(qRed(in[x]), qGreen(in[x]), qBlue(in[x])));
        }
    }
    const QImage small = grey.scaled(Picture::kWidth, Picture::kHeight, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(Picture::kWidth) * Picture::kHeight);
    for (int y = 0; y < small.height(); ++y) {
        const uchar* line = small.constScanLine(y);
        for (int x = 0; x < small.width(); ++x) {
            values.push_back(static_cast<float>(line[x]) / 255.0f);
        }
    }
    return values;
}

}  // namespace

std::variant<QImage, FileError> load_image(const QString& path) {
    QImageReader reader(path);
    return read_with(reader, path);
}

std::variant<QImage, FileError> load_image_data(const QByteArray& data, const QString& name) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read_with(reader, name);
}

MonoBitmap picture_from_image(const QImage& image, bool dither) {
    if (image.isNull()) {
        return MonoBitmap(Picture::kWidth, Picture::kHeight);
    }
    if (dither) {
        return floyd_steinberg(grey_at_picture_size(image), Picture::kWidth, Picture::kHeight);
    }
    return fit_to_picture(to_mono(image));
}

std::string png_bytes(const MonoBitmap& bitmap) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(to_qimage(bitmap));
    return data.toStdString();
}

}  // namespace monopx
