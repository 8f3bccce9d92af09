#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>
#include <variant>

#include "files/file_store.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// Loads an image file of any format Qt's image reader knows (BMP, PNG, GIF, JPEG, PBM, ...),
// whatever its content says about its format. Images that would need more memory than the
// reader's allocation limit are refused; the error names the file and the reason.
std::variant<QImage, FileError> load_image(const QString& path);

// The same for an image held in memory (the clipboard, tests, the fuzzer).
std::variant<QImage, FileError> load_image_data(const QByteArray& data,
                                                const QString& name = QStringLiteral("image"));

// An image as the 131 x 64 picture: stretched over the whole drawing area and converted to
// black and white with the program's one conversion; with `dither`, scaled to 131 x 64 and
// diffused (Floyd-Steinberg) instead. Transparent pixels (alpha below one half) are white.
MonoBitmap picture_from_image(const QImage& image, bool dither = false);

// A bitmap as a black-and-white PNG file's bytes.
std::string png_bytes(const MonoBitmap& bitmap);

}  // namespace monopx
