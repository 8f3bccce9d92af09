#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_store.h"
#include "files/image_rows.h"

namespace monopx {

// What reading a bitmap file's rows came to: done (no error), refused (the error, worded by
// its BmpProblem), or a kind the program's bitmap reader does not decode (compressed, other
// depths, unknown headers), which another reader may still know.
struct BmpRowsResult {
    std::optional<FileError> error;
    bool left_for_other = false;
};

// The rows of a Windows bitmap file through the program's own bitmap reader, the one the
// gallery uses: a bitmap cut short is refused ("ends early") instead of showing pixels that
// were never written.
BmpRowsResult read_bmp_rows(std::string_view bytes, const std::string& name, ImageRowSink& sink);

}  // namespace monopx
