#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "imaging/import_choices.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The usage lines and the explanation of `convert`, for the program's usage text.
extern const char* const kConvertUsage;

// `monopx-cli convert ...`: `arguments` are the words after "convert". Returns the exit status
// (kCliOk, kCliFailed when a file could not be read or written, kCliUsage); messages go to
// `err`, one line per failed file.
int run_convert(const std::vector<std::string>& arguments, std::ostream& err);

// The 131 x 64 picture of an input file: GROB text for names ending in HPG or GRO, a binary
// GROB (known by its first bytes) whatever its name, any other file an image converted with
// the choices. The error is one English sentence naming the file.
std::variant<MonoBitmap, std::string> read_input(const std::string& name,
                                                 const ImportChoices& choices = {});

// The bytes of `picture` in the format that OUTPUT's extension names (.hpg .gro .grb .bmp
// .png); nullopt for any other extension, an empty string when it cannot be encoded.
std::optional<std::string> output_bytes_for(const std::string& output, const MonoBitmap& picture);

}  // namespace monopx
