#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_store.h"
#include "files/image_rows.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// An image held in memory of any format Qt's image reader knows (BMP, PNG, GIF, JPEG, PBM,
// TIFF, ... as its plug-ins are installed), whatever its content says about its format. The
// bytes pass png_chunk_error first, and Qt's allocation limit is capped at
// kImageAllocationLimitMiB (a lower one set by the caller, the fuzzer, stays): images that
// would need more memory are refused as too large. The error names the image and the reason. Image
// files are read by read_image_rows, which hands this (through read_rows_with_qt) the formats of
// the editor that the program's own readers do not know.
std::variant<QImage, FileError> load_image_data(const QByteArray& data,
                                                const QString& name = QStringLiteral("image"));

// An image as the 131 x 64 picture by the window's import rule: stretched over the whole
// drawing area keeping one source pixel per picture pixel, and converted to black and white
// with the program's one conversion (black below 50 %; alpha below one half is white).
MonoBitmap picture_from_image(const QImage& image);

}  // namespace monopx
