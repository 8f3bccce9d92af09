/*
 * Turns image bytes into a QImage, choosing the way by the first two bytes. Data starting with
 * "BM" goes to decode_bmp_pixels, whose pixels are copied into a QImage; its errors are final
 * except for the kinds left_to_qt names. Those, and all other data, go to load_image_data.
 */
#include "files/qt/image_bytes.h"

#include <QByteArray>
#include <QString>

#include "files/bmp_reader.h"
#include "files/qt/image_import.h"
#include "messages/message_table.h"

namespace monopx {

namespace {

QImage as_qimage(const BmpPixels& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::size_t row =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width);
        for (int x = 0; x < pixels.width; ++x) {
            // Format_RGB32 expects the unused top byte to be 0xFF.
            line[x] = 0xFF000000u | pixels.rgb[row + static_cast<std::size_t>(x)];
        }
    }
    return image;
}

// Problems for which Qt's reader may still know the file.
bool left_to_qt(BmpProblem problem) {
    return problem == BmpProblem::Compressed || problem == BmpProblem::UnsupportedDepth ||
           problem == BmpProblem::UnknownHeader;
}

}  // namespace

std::variant<QImage, FileError> image_from_bytes(std::string_view bytes, const std::string& name) {
    if (bytes.substr(0, 2) == "BM") {
        auto decoded = decode_bmp_pixels(bytes);
        if (auto* pixels = std::get_if<BmpPixels>(&decoded)) {
            return as_qimage(*pixels);
        }
        const BmpProblem problem = std::get<BmpError>(decoded).kind;
        if (!left_to_qt(problem)) {
            FileError error = make_file_error(FileErrorKind::NotAnImage, name,
                                              std::string(words(problem, Language::English)));
            // Kept as a value too, since the text above is only in English.
            error.bmp_problem = problem;
            return error;
        }
    }
    // This constructor copies the bytes, so the array does not depend on the caller's view.
    return load_image_data(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                           QString::fromStdString(name));
}

}  // namespace monopx
