// The import with a preview: an image file, chosen in the file dialog or dropped on the window,
// is shown as it will land; OK puts it into the marked area or the whole picture.

#include <QAction>
#include <QImageReader>
#include <QStringList>
#include <variant>

#include "app/form1.h"
#include "app/image_file_drop.h"
#include "app/language/file_messages.h"
#include "app/language/ui_text.h"
#include "app/settings/import_choices_setting.h"
#include "app/settings/settings_access.h"
#include "app/user_dialogs.h"
#include "session/imported_picture.h"

namespace monopx {

namespace {

// Like the program's other file dialogs it speaks the window's language.
FileDialogOptions picture_file_dialog(Language language) {
    const auto text = [language](WindowText which) { return ui_text(words(which, language)); };
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    }
    return {text(WindowText::ImportPictureTitle),
            {text(WindowText::PicturesFilter).arg(patterns.join(QLatin1Char(' '))),
             text(WindowText::AllFilesFilter)},
            0,
            QString(),
            false};
}

}  // namespace

void TForm1::connect_import_preview() {
    connect(ui_.ImportierenVorschau1, &QAction::triggered, this,
            [this] { ImportierenVorschau1Click(); });
    new ImageFileDrop(this, [this](const QString& file) { import_with_preview(file); });
}

void TForm1::ImportierenVorschau1Click() {
    abandon_stroke();
    const auto name = dialogs_.open_file_name(this, picture_file_dialog(language_));
    if (!name) {
        return;
    }
    import_with_preview(*name);
}

void TForm1::import_with_preview(const QString& file) {
    abandon_stroke();
    const ImportArea area = import_area(session_);
    const ImportPreviewRequest request{file, PixelSize{area.width, area.height},
                                       read_import_choices(paths_.program_dir), language_};
    const ImportPreviewOutcome outcome = dialogs_.preview_import(this, request);
    if (const auto* error = std::get_if<FileError>(&outcome)) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return;
    }
    const auto* accepted = std::get_if<ImportPreviewAccepted>(&outcome);
    if (accepted == nullptr) {
        return;
    }
    session_.place_imported_picture(accepted->picture);
    show_session();
    refresh_canvas();
    // Without a settings file nothing is kept, as with the other settings.
    const auto written = write_import_choices(paths_.program_dir, accepted->choices);
    if (const auto* error = std::get_if<SettingsWriteError>(&written)) {
        report_settings_error(*error);
    }
}

}  // namespace monopx
