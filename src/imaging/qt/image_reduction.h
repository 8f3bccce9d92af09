#pragma once

#include <QImage>
#include <filesystem>
#include <variant>

#include "files/file_store.h"
#include "imaging/image_reduction.h"

namespace monopx {

// The reduction of an image already in memory (the clipboard's; a null image gives an empty
// ReducedImage).
ReducedImage reduce_qimage(const QImage& image, const PlanForSource& plan);

// The window's Open and Import of an image file: the file converted to the whole 131 x 64
// picture with the plain choices (stretched, black below 50 %), as a black-and-white image that
// the whole-area paste puts down pixel for pixel. The same picture as `monopx-cli convert`
// without options, and beyond its formats those of Qt's image plug-ins; any size the program's
// own readers take opens in bounded memory.
std::variant<QImage, FileError> picture_image_from_file(const std::filesystem::path& path);

}  // namespace monopx
