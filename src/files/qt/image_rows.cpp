/*
 * Reads images from a path, from bytes or from a QImage and hands them to an ImageRowSink as grey
 * rows. The path overload picks a way by the first 16 bytes: PNG and JPEG are decoded from the
 * open file, other formats are loaded whole and passed to the bytes overload. That one sends PNG
 * to read_png_rows, bitmaps through image_from_bytes and the rest to read_with_qt. The sink is
 * told the source size by start, then the size of the delivered rows by rows_come_as, and only
 * then gets rows.
 */
#include "files/qt/image_rows.h"

#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <vector>

#include "files/image_signature.h"
#include "files/png_chunks.h"
#include "files/qt/image_bytes.h"
#include "files/qt/image_import.h"
#include "files/qt/png_rows.h"
#include "platform/grey_level.h"

namespace monopx {

// Blends the grey level with white by alpha; the 127 rounds to nearest. Black at alpha 128 gives
// (255 * 127 + 127) / 255 = 127, and alpha 0 gives 255 whatever the colour.
std::uint8_t grey_over_white(int r, int g, int b, int alpha) {
    const int grey = grey_level(r, g, b);
    if (alpha >= 255) {
        return static_cast<std::uint8_t>(grey);
    }
    return static_cast<std::uint8_t>((grey * alpha + 255 * (255 - alpha) + 127) / 255);
}

namespace {

std::string pixels_text(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// ---- images Qt decoded ---------------------------------------------------------------------

// Hands a decoded image's rows to the sink without converting the whole image: the common
// formats are read directly, the others a few rows at a time.
void feed_rows(const QImage& image, ImageRowSink& sink) {
    const int width = image.width();
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width));
    constexpr int kStrip = 16;
    QImage strip;
    // One strip above the image, so that the first wanted row loads a strip.
    int strip_top = -kStrip;
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    for (int y = 0; y < image.height(); ++y) {
        if (!sink.wants_row(y)) {
            continue;
        }
        // The bytes are grey already. Only `width` of them are copied, as scan lines may be
        // padded.
        if (image.format() == QImage::Format_Grayscale8) {
            std::copy_n(image.constScanLine(y), width, grey.begin());
        } else {
            const QRgb* line = nullptr;
            if (direct) {
                line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            } else {
                // A new strip starts at the wanted row, not at a multiple of 16: after rows 0 to
                // 15, a wanted row 40 loads 40 to 55, or fewer at the bottom edge. This relies on
                // y only growing.
                if (y >= strip_top + kStrip) {
                    strip_top = y;
                    strip = image.copy(0, y, width, std::min(kStrip, image.height() - y))
                                .convertToFormat(QImage::Format_ARGB32);
                }
                line = reinterpret_cast<const QRgb*>(strip.constScanLine(y - strip_top));
            }
            // The top byte of an RGB32 pixel is not alpha and must not be blended with.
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

// Empty for UnknownError, whose text would name no cause.
std::string reader_reason(const QImageReader& reader) {
    if (reader.error() != QImageReader::UnknownError && !reader.errorString().isEmpty()) {
        return reader.errorString().toStdString();
    }
    return {};
}

// Decodes through Qt's image reader from `device`. `whole` is the whole file when it is in
// memory: a file whose size the reader cannot tell is then loaded the plain way, so that the
// reader says what is wrong.
std::optional<FileError> read_with_qt(QIODevice& device, std::string_view format,
                                      const QByteArray* whole, const std::string& name,
                                      ImageRowSink& sink) {
    QImageReader reader(&device, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
    reader.setDecideFormatFromContent(format.empty());
    const QSize size = reader.size();
    // The sink has not been started yet, so the QImage overload can start it for this image.
    if ((!size.isValid() || size.isEmpty()) && whole != nullptr) {
        auto image = load_image_data(*whole, QString::fromStdString(name));
        if (auto* error = std::get_if<FileError>(&image)) {
            return std::move(*error);
        }
        read_image_rows(std::get<QImage>(image), sink);
        return std::nullopt;
    }
    if (!size.isValid() || size.isEmpty()) {
        return make_file_error(FileErrorKind::NotAnImage, name, reader_reason(reader));
    }
    // The product is taken as double because two int sides can overflow int.
    if (static_cast<double>(size.width()) * size.height() > kMaxSourcePixels) {
        return make_file_error(FileErrorKind::TooLarge, name,
                               pixels_text(size.width(), size.height()));
    }
    // Given the full source size, before any reduction. An error after this point leaves the sink
    // started but without rows.
    const int factor = sink.start(size.width(), size.height());
    // With factor 4 a 4003 x 3000 JPEG is decoded at 1000 x 750; a side shorter than the factor
    // keeps one pixel. Other formats are decoded at full size.
    if (format == "jpeg" && factor > 1) {
        // Rounded down, so that Qt asks the decoder for exactly 1/factor.
        reader.setScaledSize(
            QSize(std::max(1, size.width() / factor), std::max(1, size.height() / factor)));
    }
    // The memory check counts the reduced size, so a large JPEG can pass where the full image
    // would not: 1000 x 750 at 32 bits takes 3,000,000 bytes. The message still names the source
    // size.
    const QSize decoded_size = reader.scaledSize().isValid() ? reader.scaledSize() : size;
    const QImage::Format decoded_format = reader.imageFormat();
    const double bits = decoded_format == QImage::Format_Invalid
                            ? 32.0
                            : QImage::toPixelFormat(decoded_format).bitsPerPixel();
    if (static_cast<double>(decoded_size.width()) * decoded_size.height() * bits / 8 >
        kImageAllocationLimitMiB * 1048576.0) {
        return make_file_error(FileErrorKind::TooLarge, name,
                               pixels_text(size.width(), size.height()));
    }
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        return make_file_error(FileErrorKind::NotAnImage, name, reader_reason(reader));
    }
    // Taken from the decoded image itself, not from the size asked for.
    sink.rows_come_as(decoded.width(), decoded.height());
    feed_rows(decoded, sink);
    return std::nullopt;
}

}  // namespace

std::optional<FileError> read_image_rows(std::string_view bytes, const std::string& name,
                                         ImageRowSink& sink) {
    if (auto error = check_image_bytes(bytes, name)) {
        return error;
    }
    const std::string_view format = image_format_of(bytes);
    if (format == "png") {
        std::size_t read_at = 0;
        const ReadNext from_memory = [&](unsigned char* out,
                                         std::size_t count) -> std::optional<std::string> {
            // read_at never passes the end, so the subtraction cannot wrap, while read_at + count
            // might overflow.
            if (bytes.size() - read_at < count) {
                return "the file ends early";
            }
            std::copy_n(bytes.data() + read_at, count, out);
            read_at += count;
            return std::nullopt;
        };
        return read_png_rows(from_memory, name, sink);
    }
    if (format == "bmp") {
        // Our own bitmap reader refuses a bitmap cut short, where Qt's would hand back rows
        // that were never written.
        auto image = image_from_bytes(bytes, name);
        if (auto* error = std::get_if<FileError>(&image)) {
            return std::move(*error);
        }
        // Calls the QImage overload, not this function again.
        read_image_rows(std::get<QImage>(image), sink);
        return std::nullopt;
    }
    // Does not copy: `bytes` must outlive the array and the buffer, which both end with this
    // function.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return read_with_qt(buffer, format, &data, name, sink);
}

std::optional<FileError> read_image_rows(const std::filesystem::path& path, ImageRowSink& sink) {
    auto opened = open_input_file(path, kMaxImageFileSize);
    if (auto* error = std::get_if<FileError>(&opened)) {
        return std::move(*error);
    }
    const InputFile& file = std::get<InputFile>(opened);
    const std::string name = display_name(path);
    char head[16] = {};
    // pread leaves the file position alone, so a decoder still starts at the first byte. A failed
    // read counts as an empty head.
    const ssize_t head_size = ::pread(file.fd(), head, sizeof head, 0);
    const std::string_view format =
        image_format_of(std::string_view(head, head_size > 0 ? std::size_t(head_size) : 0));
    if (format == "png") {
        return read_png_file_rows(file, name, sink);
    }
    if (format == "jpeg") {
        // The bytes overload sets this cap through check_image_bytes, which a JPEG read from the
        // file does not pass.
        limit_image_allocation();
        QFile device;
        // The descriptor still belongs to `file`, so the QFile must not close it when it is
        // destroyed.
        if (!device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            return make_file_error(FileErrorKind::CannotRead, name,
                                   device.errorString().toStdString());
        }
        // Without the whole file in memory, a size the reader cannot tell is an error at once.
        return read_with_qt(device, format, nullptr, name, sink);
    }
    // The other formats are decoded from memory, as every other picture file is read.
    if (file.size() > kMaxReadSize) {
        return make_file_error(FileErrorKind::TooLarge, name);
    }
    auto bytes = read_whole(file, path);
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return std::move(*error);
    }
    // The bytes overload finds the format again from the full content and runs its own checks.
    return read_image_rows(std::get<std::string>(bytes), name, sink);
}

void read_image_rows(const QImage& image, ImageRowSink& sink) {
    // The sink is not even started for a null image.
    if (image.isNull()) {
        return;
    }
    // The factor that start returns is ignored: the image is already decoded, so its rows come at
    // full size.
    sink.start(image.width(), image.height());
    sink.rows_come_as(image.width(), image.height());
    feed_rows(image, sink);
}

}  // namespace monopx
