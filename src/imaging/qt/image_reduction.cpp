/*
 * Feeds a QImage through the same kind of sink as image files, and converts a file at Picture's
 * size into a QImage, with read_rows_with_qt as the reader for further formats.
 */
#include "imaging/qt/image_reduction.h"

#include "files/qt/qt_image_rows.h"
#include "picture/picture.h"
#include "platform/qt/qt_image.h"

namespace monopx {

ReducedImage reduce_qimage(const QImage& image, const PlanForSource& plan) {
    ReducingSink sink(plan, Fidelity::Exact);
    read_image_rows(image, sink);
    return sink.result();
}

std::variant<QImage, FileError> picture_image_from_file(const std::filesystem::path& path) {
    auto picture = convert_image_file(path, PixelSize{Picture::kWidth, Picture::kHeight},
                                      ImportChoices{}, read_rows_with_qt);
    if (auto* error = std::get_if<FileError>(&picture)) {
        return std::move(*error);
    }
    return to_qimage(std::get<MonoBitmap>(picture));
}

}  // namespace monopx
