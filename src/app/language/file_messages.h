#pragma once

#include <QString>
#include <string_view>

#include "app/language/language.h"
#include "files/file_store.h"
#include "files/grob_reader.h"
#include "gallery/gallery_store.h"

namespace monopx {

// The words of the file errors in each language; the English words are the ones the file code
// itself uses (english_file_error, english_grob_error). UTF-8. Empty for FileErrorKind::Other.
std::string_view file_error_words(FileErrorKind kind, Language language);
std::string_view grob_error_words(GrobErrorKind kind, Language language);
std::string_view bmp_problem_words(BmpProblem kind, Language language);
// "%1" stands for the picture number of EntryOutside.
std::string_view gallery_index_words(GalleryIndexProblem kind, Language language);
// The failures the store words itself (not File, Damaged or None); "%1" stands for the
// picture number of Picture and for the action of UnknownAction, and Picture's words are
// followed by the picture's problem.
std::string_view gallery_failure_words(GalleryFailure kind, Language language);
// The reason of a settings file that is read-only.
std::string_view settings_read_only_words(Language language);

// A file error as the window shows it: "\"<file>\": <words> (<reason>)", the reason left out
// when there is none. An error of kind Other shows its own message.
QString file_error_text(const FileError& error, Language language);

// A GROB text of `file` that could not be read: "\"<file>\": <words>".
QString grob_error_text(const QString& file, const GrobReadError& error, Language language);

// A gallery outcome as the window shows it: a failure in the language, a refusal as the store
// words it (its messages are German in both languages).
QString gallery_message_text(const GalleryOutcome& outcome, Language language);

}  // namespace monopx
