// The file, GROB, gallery and settings messages as the window shows them, worded from the one
// message table in the user's language.

#include "app/language/file_messages.h"

#include "app/language/ui_text.h"
#include "messages/message_table.h"

namespace monopx {

namespace {

// The common start of the messages about a file: a.bmp becomes "a.bmp": with a trailing blank, so
// the words can be appended directly.
QString quoted(const QString& file) {
    return QLatin1Char('"') + file + QStringLiteral("\": ");
}

}  // namespace

std::string_view settings_read_only_words(Language language) {
    return words(SettingsProblem::ReadOnly, language);
}

QString file_error_text(const FileError& error, Language language) {
    return QString::fromStdString(error_text(error, language));
}

QString grob_error_text(const QString& file, const GrobReadError& error, Language language) {
    return quoted(file) + ui_text(words(error.kind, language));
}

QString grob_error_text(const QString& file, const GrobAnyError& error, Language language) {
    // A text error goes to the overload above. Otherwise the variant has to hold a
    // GrobBinaryError, because std::get throws for another alternative.
    if (const auto* text_error = std::get_if<GrobReadError>(&error)) {
        return grob_error_text(file, *text_error, language);
    }
    return quoted(file) + ui_text(words(std::get<GrobBinaryError>(error).kind, language));
}

QString gallery_message_text(const GalleryOutcome& outcome, Language language) {
    // Tested before the status, so this refusal is worded in the user's language even when the
    // outcome is not marked Failed; the next test would return the store's own message.
    if (outcome.failure == GalleryFailure::SlotChanged) {
        return ui_text(words(outcome.failure, language));
    }
    if (outcome.status != GalleryOutcome::Status::Failed) {
        return QString::fromStdString(outcome.message);
    }
    const QString file = quoted(QString::fromStdString(outcome.file));
    const std::string_view failure_words = words(outcome.failure, language);
    switch (outcome.failure) {
        // SlotChanged has already returned above and is listed only to complete the switch. None
        // falls through to the store's message at the end.
        case GalleryFailure::None:
        case GalleryFailure::SlotChanged:
            break;
        case GalleryFailure::File:
            // This text already begins with the quoted file name, so adding the prefix here would
            // show it twice.
            return file_error_text(outcome.file_error, language);
        case GalleryFailure::Damaged:
            // The words come from the kind of index error, not from the general failure.
            return file + ui_text(filled_in(words(outcome.index_error.kind, language),
                                            std::to_string(outcome.index_error.picture)));
        case GalleryFailure::Picture:
            return file + ui_text(filled_in(failure_words, std::to_string(outcome.picture))) +
                   ui_text(words(outcome.bmp_problem, language));
        case GalleryFailure::EmptyPicture:
        case GalleryFailure::WouldGrowLarge:
            return file + ui_text(failure_words);
        case GalleryFailure::UnknownAction:
            return file + ui_text(filled_in(failure_words, outcome.action));
    }
    return QString::fromStdString(outcome.message);
}

}  // namespace monopx
