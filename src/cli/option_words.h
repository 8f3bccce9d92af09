#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace monopx {

// The words of a command after its name, read as file names and options: a word that begins
// with "-" (and is more than "-") is an option until "--", after which every word is a name.
// An option's value is the text after "=" in the same word (--fit=cover) or the next word
// (--fit cover).
class OptionWords {
  public:
    // `args` must outlive this object; reading starts at args[first].
    OptionWords(const std::vector<std::string>& args, std::size_t first)
        : args_(args), at_(first) {}

    // Moves to the next option, collecting the names on the way; false after the last word.
    bool next_option();
    // The current option's name, without a value written after "=".
    const std::string& option() const { return option_; }
    // The current option as the user wrote it.
    const std::string& written() const { return args_[written_at_]; }
    bool has_inline_value() const { return inline_value_.has_value(); }
    // The current option's value, taking the next word when it was not written after "=";
    // nullopt, with "<option> needs a value" in `problem`, when there is none.
    std::optional<std::string> value(std::string& problem);

    const std::vector<std::string>& names() const { return names_; }

  private:
    const std::vector<std::string>& args_;
    std::size_t at_;
    std::size_t written_at_ = 0;
    bool only_names_ = false;
    std::string option_;
    std::optional<std::string> inline_value_;
    std::vector<std::string> names_;
};

}  // namespace monopx
