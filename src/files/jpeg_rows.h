#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_store.h"
#include "files/image_rows.h"

namespace monopx {

// A JPEG file decoded with libjpeg row by row as its bytes come, a few rows held at a time,
// reduced while decoding by the factor the sink's start allows (the decoder's scaled DCT:
// each decoded pixel the mean of a factor x factor block). Grey, colour and Adobe CMYK files
// are read; sizes over kMaxSourcePixels, and files whose decoding would need more than
// kImageAllocationLimitMiB (a huge progressive file), are refused as too large. A file that
// ends before its last row is refused instead of made up; libjpeg's words say what else is
// wrong.
std::optional<FileError> read_jpeg_rows(std::string_view bytes, const std::string& name,
                                        ImageRowSink& sink);

// The same for an open JPEG file, read from its start.
std::optional<FileError> read_jpeg_file_rows(const InputFile& file, const std::string& name,
                                             ImageRowSink& sink);

}  // namespace monopx
