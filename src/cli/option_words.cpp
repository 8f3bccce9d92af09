/*
 * Walks the words with a single cursor, at_, shared by next_option() and value(), so a word taken
 * as a value is not read again as a name or option.
 */
#include "cli/option_words.h"

namespace monopx {

bool OptionWords::next_option() {
    while (at_ < args_.size()) {
        const std::string& word = args_[at_++];
        if (only_names_ || word.size() < 2 || word[0] != '-') {
            names_.push_back(word);
            continue;
        }
        if (word == "--") {
            only_names_ = true;
            continue;
        }
        // at_ has already moved past this word, hence the minus one.
        written_at_ = at_ - 1;
        inline_value_.reset();
        option_ = word;
        if (const auto eq = word.find('='); eq != std::string::npos) {
            inline_value_ = word.substr(eq + 1);
            option_ = word.substr(0, eq);
        }
        return true;
    }
    return false;
}

std::optional<std::string> OptionWords::value(std::string& problem) {
    if (inline_value_) {
        return inline_value_;
    }
    // The word is taken even if it begins with "-", so "--brightness -20" works.
    if (at_ < args_.size()) {
        return args_[at_++];
    }
    problem = option_ + " needs a value";
    return std::nullopt;
}

}  // namespace monopx
