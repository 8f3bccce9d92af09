// The file commands of the main window: open (GROB text and images), save as a bitmap with a
// backup, save as an HP 48 graphic, close and exit with the save question.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <variant>

#include "app/file_chooser.h"
#include "app/form1.h"
#include "app/language/file_messages.h"
#include "app/language/ui_text.h"
#include "files/bmp_writer.h"
#include "files/file_kind.h"
#include "files/file_store.h"
#include "files/grob_reader.h"
#include "files/hpg_writer.h"
#include "files/qt/image_import.h"
#include "platform/qt/busy_cursor.h"

namespace monopx {

namespace {

FileDialogOptions open_dialog(int filter_index) {  // OpenDialog1
    return {
        QStringLiteral("Öffnen"),
        {QStringLiteral("HP 48 Grafik  (*.hpg *.HPG)"),
         QStringLiteral("Bitmap files (*.bmp *.BMP)"), QStringLiteral("HP 48 GROB  (*.gro *.GRO)")},
        filter_index,
        QStringLiteral("bmp"),
        false};
}

FileDialogOptions bitmap_save_dialog() {  // SaveDialog1
    return {QStringLiteral("Speichern unter"),
            {QStringLiteral("Bitmap Datei (*.bmp *.BMP)")},
            0,
            QStringLiteral("bmp"),
            true};
}

FileDialogOptions hpg_save_dialog() {  // SaveDialog2: the name is used exactly as typed
    return {QStringLiteral("Speichern als HP-Grafik"),
            {QStringLiteral("HP 48 Grafik  (*.HPG *.hpg)")},
            0,
            QString(),
            true};
}

// Sets the progress bar and repaints it at once, as the operation keeps the event loop busy.
Progress progress_on(QProgressBar* bar) {
    return [bar](int percent) {
        if (bar->value() != percent) {
            bar->setValue(percent);
            bar->repaint();
        }
    };
}

std::filesystem::path to_path(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

}  // namespace

void TForm1::connect_files() {
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(Open1); });
    connect(ImportierenBMP1, &QAction::triggered, this, [this] { Open1Click(ImportierenBMP1); });
    connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(Saveas1, &QAction::triggered, this, [this] { Saveas1Click(); });
    connect(Dateischlieen1, &QAction::triggered, this, [this] { Dateischlieen1Click(); });
    connect(SpeichernalsHPGrafik1, &QAction::triggered, this,
            [this] { SpeichernalsHPGrafik1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    if (!file_chooser_) {
        file_chooser_ = make_dialog_file_chooser();
    }
}

void TForm1::Open1Click(QObject* sender) {
    drawing.abandon_stroke(picture_, stroke_context());
    if (open_from_command_line == 0) {
        const auto name =
            file_chooser_->open_file_name(this, open_dialog(sender == ImportierenBMP1 ? 1 : 0));
        if (!name) {
            return;
        }
        repaint();
        current_file_name = *name;
    }
    undo_.take_snapshot(picture_);
    if (open_from_command_line != 0) {
        current_file_name = command_line_parameters().value(0);
        open_from_command_line = 0;
    }
    const FileKind kind = file_kind(current_file_name.toStdString());
    if (kind == FileKind::Image) {
        import_image();
    } else if (kind == FileKind::Grob && QFileInfo::exists(current_file_name)) {
        read_grob_file();
    }
}

bool TForm1::read_grob_file() {
    Prozentanzeige->setValue(0);
    Prozentanzeige->show();
    BusyCursor busy;
    const auto fail = [this](const QString& message) {
        Prozentanzeige->hide();
        file_chooser_->show_error(this, message);
        return false;
    };
    auto bytes = read_file(to_path(current_file_name));
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return fail(file_error_text(*error, language));
    }
    auto grid = read_grob(std::get<std::string>(bytes), progress_on(Prozentanzeige));
    if (auto* error = std::get_if<GrobReadError>(&grid)) {
        return fail(grob_error_text(current_file_name, *error, language));
    }
    picture_.leer() = std::get<MonoBitmap>(std::move(grid));
    picture_.view_from_leer();
    refresh_canvas();
    Prozentanzeige->hide();
    setWindowTitle(current_file_name);
    return true;
}

void TForm1::import_image() {
    bmp_import_client_button->show();
    BusyCursor busy;
    setWindowTitle(current_file_name);
    auto image = load_image(current_file_name);
    if (auto* error = std::get_if<FileError>(&image)) {
        file_chooser_->show_error(this, file_error_text(*error, language));
        return;
    }
    QGuiApplication::clipboard()->setImage(std::get<QImage>(image));
    Texthint->hide();
    receive_imported_picture();
}

void TForm1::Save1Click() {
    if (current_file_name.isEmpty() || names_hpg_file(current_file_name.toStdString())) {
        Saveas1Click();
        return;
    }
    if (auto error = save_with_backup(to_path(current_file_name), bmp_bytes(picture_.Image()))) {
        file_chooser_->show_error(this, file_error_text(*error, language));
    }
}

void TForm1::Saveas1Click() {
    // Names ending in HPG are refused by Save: the dialog comes back until another name is
    // chosen or the user cancels.
    do {
        const auto name = file_chooser_->save_file_name(this, bitmap_save_dialog());
        if (!name) {
            return;
        }
        current_file_name = *name;
    } while (names_hpg_file(current_file_name.toStdString()));
    if (auto error = save_with_backup(to_path(current_file_name), bmp_bytes(picture_.Image()))) {
        file_chooser_->show_error(this, file_error_text(*error, language));
        return;
    }
    setWindowTitle(current_file_name);
}

TForm1::SaveOutcome TForm1::write_hpg_file() {
    const auto name = file_chooser_->save_file_name(this, hpg_save_dialog());
    if (!name) {
        return SaveOutcome::Cancelled;
    }
    Prozentanzeige->setValue(0);
    Prozentanzeige->show();
    BusyCursor busy;
    const std::string text = hpg_text(scan_view(picture_.Image(), progress_on(Prozentanzeige)));
    current_file_name = *name;
    Prozentanzeige->hide();
    if (auto error = write_file_atomically(to_path(current_file_name), text)) {
        file_chooser_->show_error(this, file_error_text(*error, language));
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Written;
}

void TForm1::SpeichernalsHPGrafik1Click() {
    write_hpg_file();
}

void TForm1::Dateischlieen1Click() {
    if (picture_.picture_modified &&
        file_chooser_->ask_yes_no(this, ui_text(text_slots.msg_save_question)) &&
        write_hpg_file() == SaveOutcome::Failed) {
        return;
    }
    // As the delete command: an undo snapshot, then the marking or the whole picture white.
    Cut1Click();
    current_file_name.clear();
    setWindowTitle(QString());
    picture_.picture_modified = false;
}

void TForm1::Exit1Click() {
    if (picture_.picture_modified &&
        file_chooser_->ask_yes_no(this, ui_text(text_slots.msg_save_question)) &&
        write_hpg_file() == SaveOutcome::Failed) {
        return;
    }
    exit_question_asked_ = true;
    close();
    exit_question_asked_ = false;
}

bool TForm1::ask_to_save_before_closing() {
    if (exit_question_asked_ || !picture_.picture_modified ||
        !file_chooser_->ask_yes_no(this, ui_text(text_slots.msg_save_question))) {
        return true;
    }
    return write_hpg_file() == SaveOutcome::Written;
}

}  // namespace monopx
