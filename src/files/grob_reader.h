#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "files/progress.h"
#include "messages/message_codes.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// Why a GROB text could not be read: the code and its English words.
struct GrobReadError {
    std::string message;
    GrobErrorKind kind = GrobErrorKind::NoKeyword;
};

// Reads an HPG program or a GRO file (GROB text) into a 131 x 64 picture.
// - The head runs up to the first 'G' or '}'; an HPG position list "{ # <x>b # <y>b }" in it
//   places the GROB, otherwise it goes to (0, 0). Whatever stands before the list is passed
//   over: "\<< ERASE PICT {" of the older HPG form as well as "\<< # 131d # 64d PDIM ERASE PICT {".
// - After the keyword's 'B' come the width and the height, each ended by a blank.
// - Then one hex digit per four pixels, the leftmost pixel in the lowest bit, 2 * ceil(width/8)
//   digits per row; '0'..'9', 'A'..'F' and 'a'..'f' count, any other character reads as 0.
// - Pixels beyond the picture's edges are dropped; the text after the last row is not read.
// A text that ends before all of this has been read is an error; when it holds control
// characters that no text holds, the error says it is not GROB text at all. Any width and height
// are safe: the work is bounded by the text's length, not by the numbers in it. `progress` gets
// (row + 1) * 1.5625 rounded, halves to even, for each of the 64 picture rows once all digits were
// read.
std::variant<MonoBitmap, GrobReadError> read_grob(std::string_view text,
                                                  const Progress& progress = {});

}  // namespace monopx
