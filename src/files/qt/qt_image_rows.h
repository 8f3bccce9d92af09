#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_store.h"
#include "files/image_rows.h"

namespace monopx {

// The rows of an image already decoded (the clipboard's; a null image delivers nothing and
// starts nothing).
void read_image_rows(const QImage& image, ImageRowSink& sink);

// The editor's reader for the formats the program's own readers do not know (those of Qt's
// image plug-ins: TIFF, WebP, ICO, XPM, compressed bitmaps, ... as installed), decoded whole
// under Qt's allocation limit. Hand it to read_image_rows as `other`.
std::optional<FileError> read_rows_with_qt(std::string_view bytes, const std::string& name,
                                           ImageRowSink& sink);

}  // namespace monopx
