#pragma once

#include <string>
#include <string_view>

#include "messages/language.h"
#include "messages/message_codes.h"

namespace monopx {

// The words of one message in both languages, UTF-8. The English column is what the
// command-line tool prints; the window shows the column of the user's language.
struct Wording {
    std::string_view english;
    std::string_view german;

    std::string_view in(Language language) const {
        return language == Language::German ? german : english;
    }
};

// "%1" in a wording stands for its argument (a picture number, an action).
Wording wording(FileErrorKind kind);  // empty for Other
Wording wording(GrobErrorKind kind);
Wording wording(GrobBinaryErrorKind kind);
Wording wording(BmpProblem kind);
Wording wording(GalleryIndexProblem kind);
Wording wording(GalleryFailure kind);  // empty for None, File and Damaged
Wording wording(SettingsProblem kind);
Wording wording(FolderProblem kind);
Wording wording(PrintLayoutProblem kind);

// A transfer error has two wordings: the words the command line's message starts with (it
// adds the detail and the reason after them) and the sentence the transfer dialog shows, in
// either language, "%1" the detail (the port, the other side's text), "%2" the system's reason.
struct TransferWording {
    std::string_view command_line;
    Wording sentence;
};
TransferWording wording(TransferErrorKind kind);

// What a failed save with a backup kept; the note follows the error's words.
enum class KeptFiles {
    Unsaid,               // nothing to add
    FileAndOldBackup,     // the file and its previous backup are as they were
    FileAndCopyAsBackup,  // the file is as it was; its backup now holds the same picture
};
Wording wording(KeptFiles kept);  // empty for Unsaid

// The words of a code in one language.
template <typename Code>
std::string_view words(Code code, Language language) {
    return wording(code).in(language);
}

// `words` with every "%1" replaced by `value`.
std::string filled_in(std::string_view words, std::string_view value);

}  // namespace monopx
