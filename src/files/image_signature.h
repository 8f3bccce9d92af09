#pragma once

#include <string_view>

namespace monopx {

// The image format that a file's first bytes announce, as Qt's image reader names it ("png",
// "jpeg", "gif", "bmp", "pbm", "pgm", "ppm"); empty when they announce none of these. Handing
// the reader the format spares it from trying every format plug-in on the data.
std::string_view image_format_of(std::string_view bytes);

}  // namespace monopx
