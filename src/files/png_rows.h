#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "files/file_store.h"
#include "files/image_rows.h"

namespace monopx {

// Puts the next `count` bytes into `out`, or says why it cannot (the file ends early, the
// system's words) and leaves `out` alone.
using ReadNext = std::function<std::optional<std::string>(unsigned char* out, std::size_t count)>;

// A PNG file decoded row by row with libpng as its bytes come, one row held at a time;
// interlaced files are delivered pass by pass. Sizes over kMaxSourcePixels are refused as too
// large; libpng's own words say what else is wrong.
std::optional<FileError> read_png_rows(const ReadNext& read_next, const std::string& name,
                                       ImageRowSink& sink);

// The same for an open PNG file, its chunk list checked against the file's size first.
std::optional<FileError> read_png_file_rows(const InputFile& file, const std::string& name,
                                            ImageRowSink& sink);

}  // namespace monopx
