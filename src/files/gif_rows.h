#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_store.h"
#include "files/image_rows.h"

namespace monopx {

// The first picture of a GIF file decoded with giflib row by row, one row held at a time: the
// size is the file's logical screen (the picture cut at its edge), what the picture leaves free
// and its transparent colour are white. Interlaced pictures deliver
// their rows pass by pass. Sizes over kMaxSourcePixels are refused as too large; a file that
// ends before the picture's last row is refused instead of made up.
std::optional<FileError> read_gif_rows(std::string_view bytes, const std::string& name,
                                       ImageRowSink& sink);

}  // namespace monopx
