#include "imaging/qt/image_reduction.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <vector>

#include "files/image_signature.h"
#include "files/qt/image_bytes.h"
#include "files/qt/image_import.h"
#include "imaging/qt/png_rows.h"
#include "platform/grey_level.h"

namespace monopx {

namespace {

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
    int strip_top = -kStrip;
    for (int y = 0; y < image.height(); ++y) {
        if (!reducer.uses_row(y)) {
            continue;
        }
        switch (image.format()) {
            case QImage::Format_Grayscale8:
                std::copy_n(image.constScanLine(y), width, grey.begin());
                break;
            case QImage::Format_RGB32:
            case QImage::Format_ARGB32: {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < width; ++x) {
                    grey[static_cast<std::size_t>(x)] = grey_of(line[x]);
                }
                break;
            }
            default: {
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
    const double fx = static_cast<double>(decoded.width()) / source.width;
    const double fy = static_cast<double>(decoded.height()) / source.height;
    const SourceArea area{plan.area.left * fx, plan.area.top * fy, plan.area.width * fx,
                          plan.area.height * fy};
    AreaReducer reducer(PixelSize{decoded.width(), decoded.height()}, area, plan.output);
    feed_rows(decoded, reducer);
    return ReducedImage{reducer.result(), source};
}

// The largest of the JPEG decoder's own reductions (1/2, 1/4, 1/8) that still leaves at least
// two decoded pixels per output pixel along both axes; 1 when none does.
int jpeg_reduction(const ReductionPlan& plan) {
    int factor = 1;
    for (int f : {2, 4, 8}) {
        if (plan.area.width / f >= 2.0 * plan.output.width &&
            plan.area.height / f >= 2.0 * plan.output.height) {
            factor = f;
        }
    }
    return factor;
}

std::variant<ReducedImage, FileError> reduce_with_qt(std::string_view bytes,
                                                     std::string_view format,
                                                     const std::string& name,
                                                     const PlanForSource& plan_for) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
    reader.setDecideFormatFromContent(format.empty());
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        // Let the reader say what is wrong.
        auto image = load_image_data(data, QString::fromStdString(name));
        if (auto* error = std::get_if<FileError>(&image)) {
            return std::move(*error);
        }
        return reduce_qimage(std::get<QImage>(image), plan_for);
    }
    if (static_cast<double>(size.width()) * size.height() > kMaxSourcePixels) {
        return make_file_error(
            FileErrorKind::TooLarge, name,
            std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels");
    }
    const PixelSize source{size.width(), size.height()};
    const ReductionPlan plan = plan_for(source);
    if (format == "jpeg") {
        if (const int f = jpeg_reduction(plan); f > 1) {
            // Rounded down, so that Qt asks the decoder for exactly 1/f.
            reader.setScaledSize(
                QSize(std::max(1, size.width() / f), std::max(1, size.height() / f)));
        }
    }
    const QSize decoded_size = reader.scaledSize().isValid() ? reader.scaledSize() : size;
    const QImage::Format decoded_format = reader.imageFormat();
    const double bits = decoded_format == QImage::Format_Invalid
                            ? 32.0
                            : QImage::toPixelFormat(decoded_format).bitsPerPixel();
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

}  // namespace

std::variant<ReducedImage, FileError> reduce_image_bytes(std::string_view bytes,
                                                         const std::string& name,
                                                         const PlanForSource& plan) {
    if (auto error = check_image_bytes(bytes, name)) {
        return std::move(*error);
    }
    const std::string_view format = image_format_of(bytes);
    if (format == "png") {
        auto result = reduce_png(bytes, plan);
        if (auto* failure = std::get_if<PngFailure>(&result)) {
            return make_file_error(
                failure->too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage, name,
                failure->reason);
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
    return reduce_with_qt(bytes, format, name, plan);
}

std::variant<ReducedImage, FileError> reduce_image_file(const std::filesystem::path& path,
                                                        const PlanForSource& plan) {
    auto bytes = read_file(path);
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return std::move(*error);
    }
    return reduce_image_bytes(std::get<std::string>(bytes), display_name(path), plan);
}

ReducedImage reduce_qimage(const QImage& image, const PlanForSource& plan) {
    if (image.isNull()) {
        return {};
    }
    const PixelSize source{image.width(), image.height()};
    return reduce_decoded(image, source, plan(source));
}

std::variant<MonoBitmap, FileError> convert_image_file(const std::filesystem::path& path,
                                                       PixelSize target,
                                                       const ImportChoices& choices) {
    auto reduced = reduce_image_file(
        path, [&](PixelSize source) { return conversion_plan(source, target, choices); });
    if (auto* error = std::get_if<FileError>(&reduced)) {
        return std::move(*error);
    }
    auto& image = std::get<ReducedImage>(reduced);
    return finish_conversion(std::move(image.grey), image.source, target, choices);
}

}  // namespace monopx
