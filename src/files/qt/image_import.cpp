#include "files/qt/image_import.h"

#include <QBuffer>
#include <QImageReader>

#include "files/image_signature.h"
#include "files/picture_fit.h"
#include "picture/picture.h"
#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

// Bytes the decoded image would take in the format the reader decodes to (4 per pixel when the
// reader does not say).
qint64 decoded_bytes(const QImageReader& reader) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const qint64 bits =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Widened to 64 bits before multiplying, as the product of two large sides can overflow an
    // int.
    return qint64(size.width()) * size.height() * bits / 8;
}

std::variant<QImage, FileError> read_with(QImageReader& reader, const QString& name) {
    // At 32 bits per pixel 8192 x 4096 is exactly 128 MiB and passes this test; one more row is
    // refused. A reader that gives no size goes straight to decoding.
    if (reader.size().isValid() &&
        decoded_bytes(reader) > qint64(kImageAllocationLimitMiB) * 1024 * 1024) {
        return make_file_error(FileErrorKind::TooLarge, name.toStdString(),
                               std::to_string(reader.size().width()) + " x " +
                                   std::to_string(reader.size().height()) + " pixels");
    }
    QImage image = reader.read();
    if (image.isNull()) {
        std::string reason;
        // An unknown error has no useful text, so the reason stays empty.
        if (reader.error() != QImageReader::UnknownError && !reader.errorString().isEmpty()) {
            reason = reader.errorString().toStdString();
        }
        return make_file_error(FileErrorKind::NotAnImage, name.toStdString(), std::move(reason));
    }
    return image;
}

// Caps Qt's image reader allocation limit (a lower limit set by the caller stays).
void limit_image_allocation() {
    // 0 would mean no limit at all.
    const int limit = QImageReader::allocationLimit();
    // A limit of 256 or 0 becomes 128, while 64 stays.
    if (limit == 0 || limit > kImageAllocationLimitMiB) {
        QImageReader::setAllocationLimit(kImageAllocationLimitMiB);
    }
}

// Checks the bytes before Qt's decoder sees them.
std::optional<FileError> check_image_bytes(std::string_view bytes, const std::string& name) {
    limit_image_allocation();
    return png_chunk_error(bytes, name);
}

}  // namespace

std::variant<QImage, FileError> load_image_data(const QByteArray& data, const QString& name) {
    const std::string_view bytes(data.constData(), static_cast<std::size_t>(data.size()));
    if (auto error = check_image_bytes(bytes, name.toStdString())) {
        return std::move(*error);
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const std::string_view format = image_format_of(bytes);
    QImageReader reader(&buffer, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
    // A recognised signature makes the given format count; with none, Qt ignores the format and
    // goes by content alone.
    reader.setDecideFormatFromContent(format.empty());
    return read_with(reader, name);
}

MonoBitmap picture_from_image(const QImage& image) {
    if (image.isNull()) {
        return MonoBitmap(Picture::kWidth, Picture::kHeight);
    }
    return fit_to_picture(to_mono(image));
}

}  // namespace monopx
