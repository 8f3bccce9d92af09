#pragma once

#include <QImage>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_store.h"

namespace monopx {

// The image in the bytes of an outside file, named `name` in messages. A Windows bitmap goes
// through the program's own bitmap reader, the one the gallery uses, so that a bitmap cut
// short is refused ("ends early") instead of showing memory that was never written; kinds it
// does not decode (compressed bitmaps, other depths) and every other format go to Qt's image
// reader. Image files reach the program through read_image_rows, which uses this for bitmaps.
std::variant<QImage, FileError> image_from_bytes(std::string_view bytes, const std::string& name);

}  // namespace monopx
