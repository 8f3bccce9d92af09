#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/mono_bitmap.h"

namespace monopx {

// Sides longer than this are refused before anything is allocated: a gallery picture is at
// most the size of the enlarged canvas, and imported ones are not much larger.
inline constexpr int kMaxBmpSide = 4096;

// Decodes the bytes of an uncompressed Windows bitmap file (core or info header of any
// version; 1, 4, 8, 24 or 32 bits per pixel; rows bottom-up or top-down) into black and
// white: a pixel is white when its grey value is at least one half. On failure, the reason;
// the input is never read beyond its end.
enum class BmpProblem {
    NotBitmap,         // "it is no bitmap file"
    UnknownHeader,     // "its bitmap header is of an unknown kind"
    CutShort,          // "the bitmap file is cut short"
    UnsupportedSize,   // "its picture size is not supported"
    Compressed,        // "it is a compressed bitmap"
    UnsupportedDepth,  // "its colour depth is not supported"
};

struct BmpError {
    BmpProblem kind = BmpProblem::NotBitmap;
    std::string message{};  // the English words
};

// The English words for a problem.
std::string_view english_bmp_problem(BmpProblem kind);

std::variant<MonoBitmap, BmpError> decode_bmp(std::string_view bytes);

}  // namespace monopx
