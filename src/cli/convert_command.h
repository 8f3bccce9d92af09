#pragma once

#include <functional>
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

// Whether a word on the command line was one of the conversion options (--method, --threshold,
// --fit, --position X,Y, --brightness, --contrast, --gamma, --invert, --dither, ...), which
// `convert` and `show` share.
enum class OptionTaken { No, Yes, Bad };

// Takes `word` (an option name without "=value") into `choices`. `value()` gives the option's
// value (the text after "=", else the next word) or sets `problem` when there is none. Bad sets
// `problem` to the usage error.
OptionTaken take_conversion_option(const std::string& word, bool has_inline_value,
                                   const std::function<std::optional<std::string>()>& value,
                                   ImportChoices& choices, std::string& problem);

// The 131 x 64 picture of an input file: GROB text for names ending in HPG or GRO, a binary
// GROB (known by its first bytes) whatever its name, any other file an image converted with
// the choices. The error is one English sentence naming the file.
std::variant<MonoBitmap, std::string> read_input(const std::string& name,
                                                 const ImportChoices& choices = {});

// The bytes of `picture` in the format that OUTPUT's extension names (.hpg .gro .grb .bmp
// .png); nullopt for any other extension, an empty string when it cannot be encoded.
std::optional<std::string> output_bytes_for(const std::string& output, const MonoBitmap& picture);

}  // namespace monopx
