#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_store.h"
#include "imaging/grey_image.h"
#include "imaging/image_conversion.h"

namespace monopx {

// Images with more pixels than this are refused as too large before they are decoded (a
// compressed file can declare any size; decoding is what takes the time).
inline constexpr double kMaxSourcePixels = 268435456.0;  // 16384 x 16384

// A source reduced by a plan, and the source's own size.
struct ReducedImage {
    GreyImage grey;
    PixelSize source;
};

// Chooses the reduction once the source's size is known.
using PlanForSource = std::function<ReductionPlan(PixelSize source)>;

// Decodes the bytes of an image file straight into the area-averaging reduction, without a
// full-size copy where the format allows: PNG is decoded row by row, JPEG is decoded already
// reduced by the decoder's own scaling, other formats go through Qt's image reader (whole, under
// its allocation limit). Colours become grey with grey_level; pixels with alpha below one half
// are white. The bytes pass check_image_bytes first. `name` is the file for messages.
std::variant<ReducedImage, FileError> reduce_image_bytes(std::string_view bytes,
                                                         const std::string& name,
                                                         const PlanForSource& plan);

// The same for a file, read from the disk as it is decoded where the format allows: PNG (its
// chunk list checked against the file's size first) and JPEG stream, up to kMaxImageFileSize
// bytes, so that memory stays bounded whatever the file's size; the other formats are read
// whole, up to kMaxReadSize. Every check of open_input_file applies.
std::variant<ReducedImage, FileError> reduce_image_file(const std::filesystem::path& path,
                                                        const PlanForSource& plan);

// The same for an image already in memory (a null image gives an empty ReducedImage).
ReducedImage reduce_qimage(const QImage& image, const PlanForSource& plan);

// An image file converted to the target (picture pixels) with the choices: reduced by
// conversion_plan, toned, converted and placed (finish_conversion).
std::variant<MonoBitmap, FileError> convert_image_file(const std::filesystem::path& path,
                                                       PixelSize target,
                                                       const ImportChoices& choices);

}  // namespace monopx
