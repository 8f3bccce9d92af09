/*
 * Reduces an image file, encoded bytes or a decoded QImage to grey values at output size, and can
 * carry a file on to black and white. The caller passes a function that receives the full source
 * size and returns the plan, so limits and decoder scaling can be settled before pixels are
 * decoded. PNG goes through reduce_png; the other formats are decoded to a QImage and meet in
 * reduce_decoded, which moves the plan onto that image and feeds an AreaReducer. Failures travel
 * back as FileError values.
 */
#include "imaging/qt/image_reduction.h"

#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "files/image_signature.h"
#include "files/png_chunks.h"
#include "files/qt/image_bytes.h"
#include "files/qt/image_import.h"
#include "imaging/qt/png_rows.h"
#include "platform/grey_level.h"

namespace monopx {

namespace {

// Transparency is a yes or no choice, not a blend: alpha 127 gives white, alpha 128 gives the grey
// of the colour as if it were opaque.
std::uint8_t grey_of(QRgb c) {
    return qAlpha(c) < 128 ? 255
                           : static_cast<std::uint8_t>(grey_level(qRed(c), qGreen(c), qBlue(c)));
}

// Feeds an image's rows to the reducer without converting the whole image: the common formats
// are read directly, the others a few rows at a time.
void feed_rows(const QImage& image, AreaReducer& reducer) {
    const int width = image.width();
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width));
    constexpr int kStrip = 16;
    QImage strip;
    // Starts one strip above the image, so that the first row used, even row 0, passes the test
    // below and loads a strip.
    int strip_top = -kStrip;
    for (int y = 0; y < image.height(); ++y) {
        // Skipped before any conversion, so rows outside the area cost nothing and a strip begins
        // at a row that is needed.
        if (!reducer.uses_row(y)) {
            continue;
        }
        switch (image.format()) {
            case QImage::Format_Grayscale8:
                std::copy_n(image.constScanLine(y), width, grey.begin());
                break;
            // Both formats hold one QRgb per pixel, and RGB32 keeps its alpha byte at 255, so
            // grey_of never takes its pixels for transparent.
            case QImage::Format_RGB32:
            case QImage::Format_ARGB32: {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < width; ++x) {
                    grey[static_cast<std::size_t>(x)] = grey_of(line[x]);
                }
                break;
            }
            default: {
                // Rows come in rising order, so one strip at a time is enough: if row 20 is the
                // first one used, the strip holds rows 20 to 35 and row 36 loads the next. The
                // height is cut at the image's end, as copy would otherwise add rows that are not
                // in the image.
                if (y >= strip_top + kStrip) {
                    strip_top = y;
                    strip = image.copy(0, y, width, std::min(kStrip, image.height() - y))
                                .convertToFormat(QImage::Format_ARGB32);
                }
                const auto* line =
                    reinterpret_cast<const QRgb*>(strip.constScanLine(y - strip_top));
                for (int x = 0; x < width; ++x) {
                    grey[static_cast<std::size_t>(x)] = grey_of(line[x]);
                }
                break;
            }
        }
        reducer.add_row(y, grey.data(), width);
    }
}

// The plan for the full-size source, moved onto an image that the decoder already reduced.
ReducedImage reduce_decoded(const QImage& decoded, PixelSize source, const ReductionPlan& plan) {
    // Worked out per axis from the real sizes, since a decoder's reduction need not be an exact
    // fraction: 1001 pixels decoded to 500 give 0.4995, not 0.5. For an image at full size both
    // factors are 1.
    const double fx = static_cast<double>(decoded.width()) / source.width;
    const double fy = static_cast<double>(decoded.height()) / source.height;
    const SourceArea area{plan.area.left * fx, plan.area.top * fy, plan.area.width * fx,
                          plan.area.height * fy};
    AreaReducer reducer(PixelSize{decoded.width(), decoded.height()}, area, plan.output);
    feed_rows(decoded, reducer);
    // Reports the full source size, not the decoded one, because finish_conversion has to repeat
    // the layout from it.
    return ReducedImage{reducer.result(), source};
}

// The largest of the JPEG decoder's own reductions (1/2, 1/4, 1/8) that still leaves at least
// two decoded pixels per output pixel along both axes; 1 when none does.
int jpeg_reduction(const ReductionPlan& plan) {
    int factor = 1;
    // Rising order makes the last match the largest. An area of 4000 x 3000 for an output of 400 x
    // 300 needs 800 x 600 decoded pixels: 1/4 leaves 1000 x 750 and passes, 1/8 leaves 500 x 375
    // and does not.
    for (int f : {2, 4, 8}) {
        if (plan.area.width / f >= 2.0 * plan.output.width &&
            plan.area.height / f >= 2.0 * plan.output.height) {
            factor = f;
        }
    }
    return factor;
}

// Decodes through Qt's image reader from `device`. `whole` is the whole file when it is in
// memory: a file whose size the reader cannot tell is then loaded the plain way, so that the
// reader says what is wrong.
std::variant<ReducedImage, FileError> reduce_with_qt(QIODevice& device, std::string_view format,
                                                     const QByteArray* whole,
                                                     const std::string& name,
                                                     const PlanForSource& plan_for) {
    QImageReader reader(&device, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
    // A known format is held to; only an empty one lets the reader judge by the content.
    reader.setDecideFormatFromContent(format.empty());
    const QSize size = reader.size();
    if ((!size.isValid() || size.isEmpty()) && whole != nullptr) {
        auto image = load_image_data(*whole, QString::fromStdString(name));
        if (auto* error = std::get_if<FileError>(&image)) {
            return std::move(*error);
        }
        return reduce_qimage(std::get<QImage>(image), plan_for);
    }
    if (!size.isValid() || size.isEmpty()) {
        std::string reason;
        // UnknownError is also the reader's state when nothing was recorded, so its text would
        // tell the user nothing and the reason stays empty.
        if (reader.error() != QImageReader::UnknownError) {
            reason = reader.errorString().toStdString();
        }
        return make_file_error(FileErrorKind::NotAnImage, name, std::move(reason));
    }
    // Multiplied as double because the product can pass the range of int: 50000 x 50000 is
    // 2,500,000,000. The test comes before the plan and before any pixel is decoded.
    if (static_cast<double>(size.width()) * size.height() > kMaxSourcePixels) {
        return make_file_error(
            FileErrorKind::TooLarge, name,
            std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels");
    }
    const PixelSize source{size.width(), size.height()};
    // Made for the full size even when the decoder is then asked for less; reduce_decoded converts
    // it afterwards.
    const ReductionPlan plan = plan_for(source);
    if (format == "jpeg") {
        if (const int f = jpeg_reduction(plan); f > 1) {
            // Rounded down, so that Qt asks the decoder for exactly 1/f.
            reader.setScaledSize(
                QSize(std::max(1, size.width() / f), std::max(1, size.height() / f)));
        }
    }
    // From here on the size that will be decoded counts, so a large JPEG can pass the memory test
    // below thanks to its reduction.
    const QSize decoded_size = reader.scaledSize().isValid() ? reader.scaledSize() : size;
    const QImage::Format decoded_format = reader.imageFormat();
    // When the reader cannot name the format in advance, four bytes per pixel are assumed.
    const double bits = decoded_format == QImage::Format_Invalid
                            ? 32.0
                            : QImage::toPixelFormat(decoded_format).bitsPerPixel();
    // Compares the bytes of the decoded image with the allocation limit: 12000 x 10000 pixels at
    // 32 bits take 480,000,000 bytes, about 458 MiB. The message names the full source size, which
    // is the one the user knows.
    if (static_cast<double>(decoded_size.width()) * decoded_size.height() * bits / 8 >
        kImageAllocationLimitMiB * 1048576.0) {
        return make_file_error(
            FileErrorKind::TooLarge, name,
            std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels");
    }
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        std::string reason;
        if (reader.error() != QImageReader::UnknownError) {
            reason = reader.errorString().toStdString();
        }
        return make_file_error(FileErrorKind::NotAnImage, name, std::move(reason));
    }
    return reduce_decoded(decoded, source, plan);
}

FileError error_for_png(const PngFailure& failure, const std::string& name) {
    return make_file_error(failure.too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage,
                           name, failure.reason);
}

// Reads an open file from its start through a buffer of its own.
class FileStream {
  public:
    // The descriptor is borrowed: it is not closed here and must stay open as long as the stream
    // is used.
    explicit FileStream(int fd) : fd_(fd), buffer_(64 * 1024) {}

    // Fills `out` with the next `count` bytes; the reason when the file ends or fails first.
    std::optional<std::string> read(unsigned char* out, std::size_t count) {
        // A request may span several refills: 100,000 bytes take at least two with this buffer. On
        // failure the first part of the output may already be written.
        while (count > 0) {
            // Also true at the start, when both are 0, so the first read fills the buffer.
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
            // Reads at an offset of its own and so neither depends on the descriptor's file
            // position nor moves it.
            const ssize_t n = ::pread(fd_, buffer_.data(), buffer_.size(), offset_);
            // A signal interrupted the call before any data arrived; that is no failure, so it is
            // tried again.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return std::string(std::strerror(errno));
            }
            // A refill happens only while bytes are still wanted, so the end of the file is an
            // error here.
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
    // The file position of the next refill, which is ahead of the bytes handed out so far.
    off_t offset_ = 0;
    // The bytes from used_ up to filled_ are read but not yet handed out.
    std::size_t used_ = 0;
    std::size_t filled_ = 0;
};

// A PNG file decoded as it is read: its chunk list is checked against the file's size first.
std::variant<ReducedImage, FileError> reduce_png_file(const InputFile& file,
                                                      const std::string& name,
                                                      const PlanForSource& plan) {
    // An overrun ends the call here, before any row is decoded.
    if (auto overrun = png_chunk_overrun_in_file(file.fd(), file.size())) {
        return make_file_error(
            overrun->too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage, name,
            std::move(overrun->reason));
    }
    FileStream stream(file.fd());
    auto result = reduce_png(
        [&](unsigned char* out, std::size_t count) { return stream.read(out, count); }, plan);
    if (auto* failure = std::get_if<PngFailure>(&result)) {
        return error_for_png(*failure, name);
    }
    return std::get<ReducedImage>(std::move(result));
}

}  // namespace

std::variant<ReducedImage, FileError> reduce_image_bytes(std::string_view bytes,
                                                         const std::string& name,
                                                         const PlanForSource& plan) {
    // Runs before the format is looked at, so every format passes the same check.
    if (auto error = check_image_bytes(bytes, name)) {
        return std::move(*error);
    }
    const std::string_view format = image_format_of(bytes);
    if (format == "png") {
        auto result = reduce_png(bytes, plan);
        if (auto* failure = std::get_if<PngFailure>(&result)) {
            return error_for_png(*failure, name);
        }
        return std::get<ReducedImage>(std::move(result));
    }
    if (format == "bmp") {
        // Our own bitmap reader refuses a bitmap cut short, where Qt's would hand back rows
        // that were never written.
        auto image = image_from_bytes(bytes, name);
        if (auto* error = std::get_if<FileError>(&image)) {
            return std::move(*error);
        }
        return reduce_qimage(std::get<QImage>(image), plan);
    }
    // The array refers to the caller's bytes without copying them, so they must stay in place
    // until the decoding below is done.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return reduce_with_qt(buffer, format, &data, name, plan);
}

std::variant<ReducedImage, FileError> reduce_image_file(const std::filesystem::path& path,
                                                        const PlanForSource& plan) {
    auto opened = open_input_file(path, kMaxImageFileSize);
    if (auto* error = std::get_if<FileError>(&opened)) {
        return std::move(*error);
    }
    const InputFile& file = std::get<InputFile>(opened);
    const std::string name = display_name(path);
    // The format is told from the first bytes, not from the file name. A failed read leaves an
    // empty view, and the file then takes the path for other formats.
    char head[16] = {};
    const ssize_t head_size = ::pread(file.fd(), head, sizeof head, 0);
    const std::string_view format =
        image_format_of(std::string_view(head, head_size > 0 ? std::size_t(head_size) : 0));
    if (format == "png") {
        return reduce_png_file(file, name, plan);
    }
    if (format == "jpeg") {
        limit_image_allocation();
        QFile device;
        // The descriptor belongs to the opened file, so the device must leave it open when it goes
        // away.
        if (!device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            return make_file_error(FileErrorKind::CannotRead, name,
                                   device.errorString().toStdString());
        }
        // Without the bytes in memory there is no second attempt: a JPEG whose size cannot be read
        // ends as NotAnImage.
        return reduce_with_qt(device, format, nullptr, name, plan);
    }
    // The other formats are decoded from memory, as every other picture file is read.
    if (file.size() > kMaxReadSize) {
        // PNG and JPEG files have returned by now, so this limit binds only the formats that are
        // loaded whole.
        return make_file_error(FileErrorKind::TooLarge, name);
    }
    auto bytes = read_whole(file, path);
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return std::move(*error);
    }
    return reduce_image_bytes(std::get<std::string>(bytes), name, plan);
}

ReducedImage reduce_qimage(const QImage& image, const PlanForSource& plan) {
    // Without this a null image would give a source of 0 x 0, and reduce_decoded would divide by
    // zero. The plan function is not called and the result is empty.
    if (image.isNull()) {
        return {};
    }
    const PixelSize source{image.width(), image.height()};
    return reduce_decoded(image, source, plan(source));
}

std::variant<MonoBitmap, FileError> convert_image_file(const std::filesystem::path& path,
                                                       PixelSize target,
                                                       const ImportChoices& choices) {
    // The plan is made inside the call, once the source size is known; target and choices are
    // captured by reference, which holds because the function is used only during the call.
    auto reduced = reduce_image_file(
        path, [&](PixelSize source) { return conversion_plan(source, target, choices); });
    if (auto* error = std::get_if<FileError>(&reduced)) {
        return std::move(*error);
    }
    auto& image = std::get<ReducedImage>(reduced);
    // Uses the source size that came back with the grey values together with the same target and
    // choices as the plan, so the content rectangle matches the reduced image.
    return finish_conversion(std::move(image.grey), image.source, target, choices);
}

}  // namespace monopx
