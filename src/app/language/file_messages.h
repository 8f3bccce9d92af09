#pragma once

#include <QString>
#include <string_view>

#include "app/language/language.h"
#include "files/file_store.h"
#include "files/grob_binary.h"
#include "files/grob_reader.h"
#include "gallery/gallery_store.h"

namespace monopx {

// The reason of a settings file that is read-only, in a language.
std::string_view settings_read_only_words(Language language);

// A file error as the window shows it: "\"<file>\": <words> (<reason>)<kept>", the reason
// left out when there is none. An error of kind Other shows its own message.
QString file_error_text(const FileError& error, Language language);

// A GROB text of `file` that could not be read: "\"<file>\": <words>".
QString grob_error_text(const QString& file, const GrobReadError& error, Language language);
// A GROB of either form (text or binary) of `file` that could not be read: "\"<file>\": <words>".
QString grob_error_text(const QString& file, const GrobAnyError& error, Language language);

// A gallery outcome as the window shows it: a failure in the language, a refusal as the store
// words it (its messages are German in both languages).
QString gallery_message_text(const GalleryOutcome& outcome, Language language);

}  // namespace monopx
