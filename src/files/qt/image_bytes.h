#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_store.h"

namespace monopx {

// The image in the bytes of an outside file, named `name` in messages. A Windows bitmap goes
// through the program's own bitmap reader, the one the gallery uses, so that a bitmap cut
// short is refused ("ends early") instead of showing memory that was never written; kinds it
// does not decode (compressed bitmaps, other depths) and every other format go to Qt's image
// reader.
std::variant<QImage, FileError> image_from_bytes(std::string_view bytes, const std::string& name);

// The image in a file, with every check of read_file first (a folder, a FIFO or device, a
// link loop, a file too large or not readable is refused before it is opened). The whole image
// is decoded: the window and the command line read image files through read_image_rows.
std::variant<QImage, FileError> image_from_file(const std::filesystem::path& path);

}  // namespace monopx
