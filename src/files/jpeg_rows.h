#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_store.h"
#include "files/image_rows.h"

namespace monopx {

// The most the JPEG decoder may allocate, in megabytes. A baseline file needs a few rows; a
// progressive one holds all its coefficients, 2 bytes for each sample: a 4:2:0 photo of 170
// megapixels fits, and a small hostile file that declares more is refused before the memory is
// touched.
inline constexpr int kJpegDecodingLimitMiB = 512;

// A JPEG file decoded with libjpeg row by row as its bytes come, a few rows held at a time,
// reduced while decoding by the factor the sink's start allows (the decoder's scaled DCT:
// each decoded pixel the mean of a factor x factor block). Grey, colour and Adobe CMYK files
// are read; sizes over kMaxSourcePixels, and files whose decoding would need more than
// kJpegDecodingLimitMiB (a huge progressive file), are refused as too large. A file that
// ends before its last row is refused instead of made up; libjpeg's words say what else is
// wrong.
std::optional<FileError> read_jpeg_rows(std::string_view bytes, const std::string& name,
                                        ImageRowSink& sink);

// The same for an open JPEG file, read from its start.
std::optional<FileError> read_jpeg_file_rows(const InputFile& file, const std::string& name,
                                             ImageRowSink& sink);

}  // namespace monopx
