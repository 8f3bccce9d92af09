// The file error messages in German and English. The English words stay the ones the file code
// and the command-line tool use; the German ones are this window's own.

#include "app/language/file_messages.h"

#include "app/language/ui_text.h"
#include "app/settings/settings_access.h"

namespace monopx {

namespace {

std::string_view german_file_error(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::Other:
            return {};
        case FileErrorKind::IsFolder:
            return "ist ein Ordner und keine Datei";
        case FileErrorKind::CannotOpen:
            return "kann nicht zum Lesen geöffnet werden";
        case FileErrorKind::CannotRead:
            return "kann nicht gelesen werden";
        case FileErrorKind::TooLarge:
            return "ist zu groß für eine Bilddatei";
        case FileErrorKind::NoFileName:
            return "ist kein Dateiname";
        case FileErrorKind::CannotCreate:
            return "kann nicht angelegt werden";
        case FileErrorKind::CannotWrite:
            return "kann nicht geschrieben werden";
        case FileErrorKind::CannotFlush:
            return "kann nicht vollständig auf den Datenträger geschrieben werden";
        case FileErrorKind::CannotReplace:
            return "kann nicht ersetzt werden";
        case FileErrorKind::OldBackupNotDeleted:
            return "die alte Sicherungskopie kann nicht gelöscht werden";
        case FileErrorKind::CannotRenameToBackup:
            return "kann nicht in die Sicherungskopie umbenannt werden";
        case FileErrorKind::NotAnImage:
            return "ist kein Bild, das gelesen werden kann";
    }
    return {};
}

std::string_view german_grob_error(GrobErrorKind kind) {
    switch (kind) {
        case GrobErrorKind::NoKeyword:
            return "die Datei endet vor dem Schlüsselwort GROB";
        case GrobErrorKind::NoSize:
            return "die Datei endet vor der Breite und Höhe des GROB";
        case GrobErrorKind::DigitsMissing:
            return "die Datei endet, bevor alle Ziffern des GROB gelesen wurden";
    }
    return {};
}

std::string_view german_bmp_problem(BmpProblem kind) {
    switch (kind) {
        case BmpProblem::NotBitmap:
            return "es ist keine Bitmap-Datei";
        case BmpProblem::UnknownHeader:
            return "sein Bitmap-Kopf ist von unbekannter Art";
        case BmpProblem::CutShort:
            return "die Bitmap-Datei ist unvollständig";
        case BmpProblem::UnsupportedSize:
            return "seine Bildgröße wird nicht unterstützt";
        case BmpProblem::Compressed:
            return "es ist eine komprimierte Bitmap";
        case BmpProblem::UnsupportedDepth:
            return "seine Farbtiefe wird nicht unterstützt";
    }
    return {};
}

std::string_view german_gallery_index(GalleryIndexProblem kind) {
    switch (kind) {
        case GalleryIndexProblem::ShorterThanDirectory:
            return "die Galeriedatei ist beschädigt: sie ist kürzer als ihr Verzeichnis";
        case GalleryIndexProblem::TooLarge:
            return "die Galeriedatei ist zu groß";
        case GalleryIndexProblem::EntryOutside:
            return "die Galeriedatei ist beschädigt: der Verzeichniseintrag von Bild %1 zeigt "
                   "außerhalb ihrer Bilder";
        case GalleryIndexProblem::NoFreeEntry:
            return "die Galeriedatei ist beschädigt: ihr Verzeichnis hat keinen freien Eintrag";
    }
    return {};
}

std::string_view german_gallery_failure(GalleryFailure kind) {
    switch (kind) {
        case GalleryFailure::None:
        case GalleryFailure::File:
        case GalleryFailure::Damaged:
            return {};
        case GalleryFailure::Picture:
            return "Bild %1 der Galerie kann nicht gelesen werden: ";
        case GalleryFailure::EmptyPicture:
            return "ein leeres Bild kann nicht in die Galerie aufgenommen werden";
        case GalleryFailure::WouldGrowLarge:
            return "die Galeriedatei würde zu groß werden";
        case GalleryFailure::UnknownAction:
            return "die Galerie kennt keine Aktion \"%1\"";
    }
    return {};
}

QString quoted(const QString& file) {
    return QLatin1Char('"') + file + QStringLiteral("\": ");
}

}  // namespace

std::string_view file_error_words(FileErrorKind kind, Language language) {
    return language == Language::German ? german_file_error(kind) : english_file_error(kind);
}

std::string_view grob_error_words(GrobErrorKind kind, Language language) {
    return language == Language::German ? german_grob_error(kind) : english_grob_error(kind);
}

std::string_view bmp_problem_words(BmpProblem kind, Language language) {
    return language == Language::German ? german_bmp_problem(kind) : english_bmp_problem(kind);
}

std::string_view gallery_index_words(GalleryIndexProblem kind, Language language) {
    return language == Language::German ? german_gallery_index(kind)
                                        : english_gallery_index_words(kind);
}

std::string_view gallery_failure_words(GalleryFailure kind, Language language) {
    return language == Language::German ? german_gallery_failure(kind)
                                        : english_gallery_failure_words(kind);
}

std::string_view settings_read_only_words(Language language) {
    return language == Language::German ? std::string_view("die Datei ist schreibgeschützt")
                                        : kSettingsReadOnly;
}

QString file_error_text(const FileError& error, Language language) {
    if (error.kind == FileErrorKind::Other) {
        return QString::fromStdString(error.message);
    }
    QString text = quoted(QString::fromStdString(error.file)) +
                   ui_text(file_error_words(error.kind, language));
    if (!error.reason.empty()) {
        text += QStringLiteral(" (") + QString::fromStdString(error.reason) + QLatin1Char(')');
    }
    return text;
}

QString grob_error_text(const QString& file, const GrobReadError& error, Language language) {
    return quoted(file) + ui_text(grob_error_words(error.kind, language));
}

}  // namespace monopx

namespace monopx {

QString gallery_message_text(const GalleryOutcome& outcome, Language language) {
    if (outcome.status != GalleryOutcome::Status::Failed) {
        return QString::fromStdString(outcome.message);
    }
    const QString file = QString::fromStdString(outcome.file);
    const QString words = ui_text(gallery_failure_words(outcome.failure, language));
    switch (outcome.failure) {
        case GalleryFailure::None:
            break;
        case GalleryFailure::File:
            return file_error_text(outcome.file_error, language);
        case GalleryFailure::Damaged:
            return quoted(file) +
                   ui_text(gallery_index_words(outcome.index_error.kind, language))
                       .replace(QStringLiteral("%1"), QString::number(outcome.index_error.picture));
        case GalleryFailure::Picture:
            return quoted(file) +
                   QString(words).replace(QStringLiteral("%1"), QString::number(outcome.picture)) +
                   ui_text(bmp_problem_words(outcome.bmp_problem, language));
        case GalleryFailure::EmptyPicture:
        case GalleryFailure::WouldGrowLarge:
            return quoted(file) + words;
        case GalleryFailure::UnknownAction:
            return quoted(file) + QString(words).replace(QStringLiteral("%1"),
                                                         QString::fromStdString(outcome.action));
    }
    return QString::fromStdString(outcome.message);
}

}  // namespace monopx
