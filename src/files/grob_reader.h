#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "files/progress.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// Why a GROB text could not be read. The window words it in the user's language from the
// kind; `message` is the English sentence ("the file ends before ...").
enum class GrobErrorKind {
    NoKeyword,      // "the file ends before the GROB keyword"
    NoSize,         // "the file ends before the width and height of the GROB"
    DigitsMissing,  // "the file ends before all digits of the GROB were read"
};

struct GrobReadError {
    std::string message;
    GrobErrorKind kind = GrobErrorKind::NoKeyword;
};

// The English sentence for a kind.
std::string_view english_grob_error(GrobErrorKind kind);

// Reads an HPG program or a GRO file (GROB text) into a 131 x 64 picture.
// - The head runs up to the first 'G' or '}'; an HPG position list "{ # <x>b # <y>b }" in it
//   places the GROB, otherwise it goes to (0, 0).
// - After the keyword's 'B' come the width and the height, each ended by a blank.
// - Then one hex digit per four pixels, the leftmost pixel in the lowest bit, 2 * ceil(width/8)
//   digits per row; '0'..'9', 'A'..'F' and 'a'..'f' count, any other character reads as 0.
// - Pixels beyond the picture's edges are dropped; the text after the last row is not read.
// A text that ends before all of this has been read is an error. Any width and height are
// safe: the work is bounded by the text's length, not by the numbers in it.
// `progress` gets (row + 1) * 1.5625 rounded, halves to even, for each of the 64 picture rows
// once all digits were read.
std::variant<MonoBitmap, GrobReadError> read_grob(std::string_view text,
                                                  const Progress& progress = {});

}  // namespace monopx
