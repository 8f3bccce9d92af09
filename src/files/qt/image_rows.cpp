#include "files/qt/image_rows.h"

#include <png.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "files/image_signature.h"
#include "files/png_chunks.h"
#include "files/qt/image_bytes.h"
#include "files/qt/image_import.h"
#include "platform/grey_level.h"

namespace monopx {

namespace {

// A colour laid over white by its opacity, as grey: an anti-aliased edge keeps its grey.
std::uint8_t grey_over_white(int r, int g, int b, int alpha) {
    const int grey = grey_level(r, g, b);
    if (alpha >= 255) {
        return static_cast<std::uint8_t>(grey);
    }
    return static_cast<std::uint8_t>((grey * alpha + 255 * (255 - alpha) + 127) / 255);
}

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
    if (static_cast<double>(size.width()) * size.height() > kMaxSourcePixels) {
        return make_file_error(FileErrorKind::TooLarge, name,
                               pixels_text(size.width(), size.height()));
    }
    const int factor = sink.start(size.width(), size.height());
    if (format == "jpeg" && factor > 1) {
        // Rounded down, so that Qt asks the decoder for exactly 1/factor.
        reader.setScaledSize(
            QSize(std::max(1, size.width() / factor), std::max(1, size.height() / factor)));
    }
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
    sink.rows_come_as(decoded.width(), decoded.height());
    feed_rows(decoded, sink);
    return std::nullopt;
}

// ---- PNG, row by row -----------------------------------------------------------------------

// Puts the next `count` bytes into `out`, or says why it cannot (the file ends early, the
// system's words) and leaves `out` alone.
using ReadNext = std::function<std::optional<std::string>(unsigned char* out, std::size_t count)>;

// Everything the decoding touches lives here, outside the frame that libpng's error handling
// jumps back to, so nothing is left in an undefined state after an error.
struct PngDecoding {
    const ReadNext* read_next = nullptr;
    ImageRowSink* sink = nullptr;
    std::string error;
    bool too_large = false;
    std::vector<png_byte> row;
    std::vector<std::uint8_t> grey;
};

void on_error(png_structp png, png_const_charp message) {
    auto* d = static_cast<PngDecoding*>(png_get_error_ptr(png));
    if (d->error.empty()) {
        d->error = message;
    }
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
    auto* d = static_cast<PngDecoding*>(png_get_io_ptr(png));
    bool failed = false;
    {
        // Nothing that owns memory may live in the frame png_error jumps out of.
        auto failure = (*d->read_next)(out, length);
        if (failure) {
            failed = true;
            d->error = std::move(*failure);
        }
    }
    if (failed) {
        png_error(png, d->error.c_str());
    }
}

// One decoded RGBA row (count pixels) as grey, handed to the sink.
void feed_png_row(PngDecoding& d, int y, int count, int x_start, int x_step) {
    const png_byte* p = d.row.data();
    for (int i = 0; i < count; ++i, p += 4) {
        d.grey[static_cast<std::size_t>(i)] = grey_over_white(p[0], p[1], p[2], p[3]);
    }
    d.sink->add_row(y, d.grey.data(), count, x_start, x_step);
}

// Returns false after an error (d.error says which). Only plain values live in this frame.
bool decode_png(png_structp png, png_infop info, PngDecoding& d) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &d, read_bytes);
    png_set_user_limits(png, 1u << 20, 1u << 20);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<double>(width) * height > kMaxSourcePixels) {
        d.too_large = true;
        d.error = pixels_text(width, height);
        return false;
    }
    const int colour = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);

    d.sink->start(static_cast<int>(width), static_cast<int>(height));
    d.sink->rows_come_as(static_cast<int>(width), static_cast<int>(height));
    d.row.resize(png_get_rowbytes(png, info));
    d.grey.resize(width);

    if (png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7) {
        // Each pass is a small image of its own: rows and columns at a fixed step.
        for (int pass = 0; pass < 7; ++pass) {
            const png_uint_32 columns = PNG_PASS_COLS(width, pass);
            const png_uint_32 rows = PNG_PASS_ROWS(height, pass);
            if (columns == 0 || rows == 0) {
                continue;
            }
            for (png_uint_32 r = 0; r < rows; ++r) {
                png_read_row(png, d.row.data(), nullptr);
                feed_png_row(d, static_cast<int>(PNG_ROW_FROM_PASS_ROW(r, pass)),
                             static_cast<int>(columns), static_cast<int>(PNG_PASS_START_COL(pass)),
                             1 << PNG_PASS_COL_SHIFT(pass));
            }
        }
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, d.row.data(), nullptr);
            if (d.sink->wants_row(static_cast<int>(y))) {
                feed_png_row(d, static_cast<int>(y), static_cast<int>(width), 0, 1);
            }
        }
    }
    return true;
}

std::optional<FileError> read_png(const ReadNext& read_next, const std::string& name,
                                  ImageRowSink& sink) {
    PngDecoding d;
    d.read_next = &read_next;
    d.sink = &sink;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, on_error, on_warning);
    if (png == nullptr) {
        return make_file_error(FileErrorKind::NotAnImage, name, "the PNG decoder cannot start");
    }
    png_infop info = png_create_info_struct(png);
    const bool ok = info != nullptr && decode_png(png, info, d);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (!ok) {
        return make_file_error(d.too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage,
                               name, d.error);
    }
    return std::nullopt;
}

// Reads an open file from its start through a buffer of its own.
class FileStream {
  public:
    explicit FileStream(int fd) : fd_(fd), buffer_(64 * 1024) {}

    // Fills `out` with the next `count` bytes; the reason when the file ends or fails first.
    std::optional<std::string> read(unsigned char* out, std::size_t count) {
        while (count > 0) {
            if (used_ == filled_) {
                if (auto failure = refill()) {
                    return failure;
                }
            }
            const std::size_t n = std::min(count, filled_ - used_);
            std::copy_n(buffer_.data() + used_, n, out);
            used_ += n;
            out += n;
            count -= n;
        }
        return std::nullopt;
    }

  private:
    std::optional<std::string> refill() {
        for (;;) {
            const ssize_t n = ::pread(fd_, buffer_.data(), buffer_.size(), offset_);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return std::string(std::strerror(errno));
            }
            if (n == 0) {
                return std::string("the file ends early");
            }
            offset_ += n;
            used_ = 0;
            filled_ = static_cast<std::size_t>(n);
            return std::nullopt;
        }
    }

    int fd_;
    std::vector<unsigned char> buffer_;
    off_t offset_ = 0;
    std::size_t used_ = 0;
    std::size_t filled_ = 0;
};

// A PNG file decoded as it is read: its chunk list is checked against the file's size first.
std::optional<FileError> read_png_file(const InputFile& file, const std::string& name,
                                       ImageRowSink& sink) {
    if (auto overrun = png_chunk_overrun_in_file(file.fd(), file.size())) {
        return make_file_error(
            overrun->too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage, name,
            std::move(overrun->reason));
    }
    FileStream stream(file.fd());
    return read_png([&](unsigned char* out, std::size_t count) { return stream.read(out, count); },
                    name, sink);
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
            if (bytes.size() - read_at < count) {
                return "the file ends early";
            }
            std::copy_n(bytes.data() + read_at, count, out);
            read_at += count;
            return std::nullopt;
        };
        return read_png(from_memory, name, sink);
    }
    if (format == "bmp") {
        // Our own bitmap reader refuses a bitmap cut short, where Qt's would hand back rows
        // that were never written.
        auto image = image_from_bytes(bytes, name);
        if (auto* error = std::get_if<FileError>(&image)) {
            return std::move(*error);
        }
        read_image_rows(std::get<QImage>(image), sink);
        return std::nullopt;
    }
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
    const ssize_t head_size = ::pread(file.fd(), head, sizeof head, 0);
    const std::string_view format =
        image_format_of(std::string_view(head, head_size > 0 ? std::size_t(head_size) : 0));
    if (format == "png") {
        return read_png_file(file, name, sink);
    }
    if (format == "jpeg") {
        limit_image_allocation();
        QFile device;
        if (!device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            return make_file_error(FileErrorKind::CannotRead, name,
                                   device.errorString().toStdString());
        }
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
    return read_image_rows(std::get<std::string>(bytes), name, sink);
}

void read_image_rows(const QImage& image, ImageRowSink& sink) {
    if (image.isNull()) {
        return;
    }
    sink.start(image.width(), image.height());
    sink.rows_come_as(image.width(), image.height());
    feed_rows(image, sink);
}

}  // namespace monopx
