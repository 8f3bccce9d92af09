#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_store.h"
#include "files/qt/image_rows.h"
#include "imaging/grey_image.h"
#include "imaging/image_conversion.h"

namespace monopx {

// A source reduced by a plan, and the source's own size.
struct ReducedImage {
    GreyImage grey;
    PixelSize source;
};

// Chooses the reduction once the source's size is known.
using PlanForSource = std::function<ReductionPlan(PixelSize source)>;

// How closely a reduction follows the source. Exact: every source pixel is averaged in, except
// that a JPEG of more than kExactJpegPixels may be decoded reduced while at least 8 decoded
// pixels remain per output pixel along each axis (the decoder's reduction then averages out).
// Working: a JPEG is decoded reduced while 2 decoded pixels remain (a preview's working copy).
enum class Fidelity { Exact, Working };
inline constexpr double kExactJpegPixels = 8.0e6;

// The images of the one image reader (read_image_rows), fed straight into the area-averaging
// reduction, so that no full-size copy is held where the format allows (PNG row by row, JPEG
// reduced while decoding). `name` is the file for messages.
std::variant<ReducedImage, FileError> reduce_image_bytes(std::string_view bytes,
                                                         const std::string& name,
                                                         const PlanForSource& plan,
                                                         Fidelity fidelity = Fidelity::Exact);
std::variant<ReducedImage, FileError> reduce_image_file(const std::filesystem::path& path,
                                                        const PlanForSource& plan,
                                                        Fidelity fidelity = Fidelity::Exact);
// The same for an image already in memory (a null image gives an empty ReducedImage).
ReducedImage reduce_qimage(const QImage& image, const PlanForSource& plan);

// An image file converted to the target (picture pixels) with the choices: reduced exactly by
// conversion_plan, toned, converted and placed (finish_conversion). This is what monopx-cli
// convert, the import preview's OK and the window's Open and Import give.
std::variant<MonoBitmap, FileError> convert_image_file(const std::filesystem::path& path,
                                                       PixelSize target,
                                                       const ImportChoices& choices);

// The window's Open and Import of an image file: the file converted to the whole 131 x 64
// picture with the plain choices (stretched, black below 50 %), as a black-and-white image that
// the whole-area paste puts down pixel for pixel. The same picture as `monopx-cli convert`
// without options; any size the reader takes opens in bounded memory.
std::variant<QImage, FileError> picture_image_from_file(const std::filesystem::path& path);

}  // namespace monopx
