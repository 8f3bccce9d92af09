#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_store.h"
#include "files/image_rows.h"

namespace monopx {

// A Netpbm image: PBM, PGM or PPM, plain (P1, P2, P3) or raw (P4, P5, P6), with any maximum
// value up to 65535 (samples scaled to 0 .. 255, rounded). '#' comments may stand wherever
// white space may in the header, and between the numbers of a plain body. Only the first image
// of a file is read. Sizes over kMaxSourcePixels, and sides over 2^20 pixels (a row is held
// whole), are refused as too large; a body shorter than
// its header declares, and a sample above the maximum value, are refused.
std::optional<FileError> read_netpbm_rows(std::string_view bytes, const std::string& name,
                                          ImageRowSink& sink);

}  // namespace monopx
