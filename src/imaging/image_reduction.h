#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_store.h"
#include "files/image_rows.h"
#include "imaging/grey_image.h"
#include "imaging/image_conversion.h"
#include "imaging/reducing_sink.h"

namespace monopx {

// The images of the one image reader (read_image_rows), fed straight into the area-averaging
// reduction, so that no full-size copy is held where the format allows (PNG, JPEG, GIF and the
// Netpbm formats row by row, JPEG reduced while decoding). `name` is the file for messages;
// `other` decodes what the program's own readers do not know (the editor's Qt reader).
std::variant<ReducedImage, FileError> reduce_image_bytes(std::string_view bytes,
                                                         const std::string& name,
                                                         const PlanForSource& plan,
                                                         Fidelity fidelity = Fidelity::Exact,
                                                         const OtherImageReader& other = {});
std::variant<ReducedImage, FileError> reduce_image_file(const std::filesystem::path& path,
                                                        const PlanForSource& plan,
                                                        Fidelity fidelity = Fidelity::Exact,
                                                        const OtherImageReader& other = {});

// An image file converted to the target (picture pixels) with the choices: reduced exactly by
// conversion_plan, toned, converted and placed (finish_conversion). This is what monopx-cli
// convert, the import preview's OK and the window's Open and Import give.
std::variant<MonoBitmap, FileError> convert_image_file(const std::filesystem::path& path,
                                                       PixelSize target,
                                                       const ImportChoices& choices,
                                                       const OtherImageReader& other = {});

}  // namespace monopx
