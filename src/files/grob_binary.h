#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "files/grob_reader.h"
#include "files/progress.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// A binary GROB object as the calculator's emulators and backups store it: the 8-byte header
// "HPHP48-" or "HPHP49-" plus one letter, then the object as nibbles, two per byte, the low
// nibble first: the prolog 02B1E (stored E, 1, B, 2, 0), the length (5 nibbles; it counts itself,
// the height, the width and the rows), the height (5), the width (5), then the rows, each
// 2 * ceil(width / 8) nibbles, the leftmost pixel in the lowest bit of its nibble, 1 is black.

// Why a binary GROB could not be read (GrobBinaryErrorKind, messages/message_codes.h).
// `message` is the English sentence.
struct GrobBinaryError {
    std::string message;
    GrobBinaryErrorKind kind = GrobBinaryErrorKind::HeaderOnly;
};

std::string_view english_grob_binary_error(GrobBinaryErrorKind kind);

// True when the bytes begin with "HPHP48-" or "HPHP49-" and a letter.
bool has_binary_grob_header(std::string_view bytes);

// Reads a binary GROB into a 131 x 64 picture placed at (0, 0); pixels beyond the picture's edges
// are dropped and bytes after the last row are not read, as for GROB text. Every size is checked
// against the bytes that remain before anything is read, so any numbers in the file are safe.
// `progress` gets the same values as for GROB text. Precondition: has_binary_grob_header(bytes).
std::variant<MonoBitmap, GrobBinaryError> read_grob_binary(std::string_view bytes,
                                                           const Progress& progress = {});

// The whole 131 x 64 picture as a binary GROB with the header "HPHP48-E" (1106 bytes).
std::string grob_binary_bytes(const MonoBitmap& picture);

// A GROB file of either form, recognised by its content: a binary GROB when it has the binary
// header, otherwise GROB text (an HPG program or a GRO file).
using GrobAnyError = std::variant<GrobReadError, GrobBinaryError>;
std::variant<MonoBitmap, GrobAnyError> read_grob_any(std::string_view bytes,
                                                     const Progress& progress = {});

// The English sentence of either error.
const std::string& message_of(const GrobAnyError& error);

}  // namespace monopx
