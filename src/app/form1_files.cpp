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

#include "app/form1.h"
#include "app/language/file_messages.h"
#include "app/language/ui_text.h"
#include "app/user_dialogs.h"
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

// The Import item's dialog: every kind of picture Open reads, the bitmaps first.
FileDialogOptions import_dialog() {
    FileDialogOptions options = open_dialog(0);
    options.filters = {QStringLiteral("Bitmap files (*.bmp *.BMP)"),
                       QStringLiteral("PNG (*.png *.PNG)"),
                       QStringLiteral("GIF (*.gif *.GIF)"),
                       QStringLiteral("JPEG (*.jpg *.jpeg *.JPG *.JPEG)"),
                       QStringLiteral("Netpbm (*.pbm *.pgm *.ppm *.PBM *.PGM *.PPM)"),
                       QStringLiteral("HP 48 Grafik  (*.hpg *.HPG)"),
                       QStringLiteral("HP 48 GROB  (*.gro *.GRO)")};
    return options;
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
    connect(ui_.Open1, &QAction::triggered, this, [this] { Open1Click(ui_.Open1); });
    connect(ui_.ImportierenBMP1, &QAction::triggered, this,
            [this] { Open1Click(ui_.ImportierenBMP1); });
    connect(ui_.Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(ui_.Saveas1, &QAction::triggered, this, [this] { Saveas1Click(); });
    connect(ui_.Dateischlieen1, &QAction::triggered, this, [this] { Dateischlieen1Click(); });
    connect(ui_.SpeichernalsHPGrafik1, &QAction::triggered, this,
            [this] { SpeichernalsHPGrafik1Click(); });
    connect(ui_.Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
}

void TForm1::Open1Click(QObject* sender) {
    session_.abandon_stroke();
    if (open_from_command_line_ == 0) {
        const auto name = dialogs_.open_file_name(
            this, sender == ui_.ImportierenBMP1 ? import_dialog() : open_dialog(0));
        if (!name) {
            return;
        }
        repaint();
        current_file_name_ = *name;
    }
    undo().take_snapshot(picture());
    if (open_from_command_line_ != 0) {
        current_file_name_ = command_line_parameters().value(0);
        open_from_command_line_ = 0;
    }
    const FileKind kind = file_kind(current_file_name_.toStdString());
    if (kind == FileKind::Image) {
        import_image();
    } else if (kind == FileKind::Grob && QFileInfo::exists(current_file_name_)) {
        read_grob_file();
    }
}

bool TForm1::read_grob_file() {
    ui_.Prozentanzeige->setValue(0);
    ui_.Prozentanzeige->show();
    BusyCursor busy;
    const auto fail = [this](const QString& message) {
        ui_.Prozentanzeige->hide();
        dialogs_.show_error(this, message);
        return false;
    };
    auto bytes = read_file(to_path(current_file_name_));
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return fail(file_error_text(*error, language_));
    }
    auto grid = read_grob(std::get<std::string>(bytes), progress_on(ui_.Prozentanzeige));
    if (auto* error = std::get_if<GrobReadError>(&grid)) {
        return fail(grob_error_text(current_file_name_, *error, language_));
    }
    picture().leer() = std::get<MonoBitmap>(std::move(grid));
    picture().view_from_leer();
    // An imported picture not yet placed is given up with the picture it was meant for.
    session_.drop_pending_import();
    show_session();
    refresh_canvas();
    session_.clear_modified();  // the picture is the file's
    ui_.Prozentanzeige->hide();
    setWindowTitle(current_file_name_);
    return true;
}

void TForm1::import_image() {
    session_.begin_import();
    show_session();
    BusyCursor busy;
    setWindowTitle(current_file_name_);
    auto image = load_image(current_file_name_);
    if (auto* error = std::get_if<FileError>(&image)) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return;
    }
    QGuiApplication::clipboard()->setImage(std::get<QImage>(image));
    receive_imported_picture();
}

void TForm1::Save1Click() {
    if (current_file_name_.isEmpty() || names_hpg_file(current_file_name_.toStdString())) {
        Saveas1Click();
        return;
    }
    if (auto error = save_with_backup(to_path(current_file_name_), bmp_bytes(picture().Image()))) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return;
    }
    session_.clear_modified();
}

void TForm1::Saveas1Click() {
    // Names ending in HPG are refused by Save: the dialog comes back until another name is
    // chosen or the user cancels.
    do {
        const auto name = dialogs_.save_file_name(this, bitmap_save_dialog());
        if (!name) {
            return;
        }
        current_file_name_ = *name;
    } while (names_hpg_file(current_file_name_.toStdString()));
    if (auto error = save_with_backup(to_path(current_file_name_), bmp_bytes(picture().Image()))) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return;
    }
    session_.clear_modified();
    setWindowTitle(current_file_name_);
}

TForm1::SaveOutcome TForm1::write_hpg_file() {
    const auto name = dialogs_.save_file_name(this, hpg_save_dialog());
    if (!name) {
        return SaveOutcome::Cancelled;
    }
    ui_.Prozentanzeige->setValue(0);
    ui_.Prozentanzeige->show();
    BusyCursor busy;
    const std::string text =
        hpg_text(scan_view(picture().Image(), progress_on(ui_.Prozentanzeige)));
    current_file_name_ = *name;
    ui_.Prozentanzeige->hide();
    if (auto error = write_file_atomically(to_path(current_file_name_), text)) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return SaveOutcome::Failed;
    }
    session_.clear_modified();
    return SaveOutcome::Written;
}

void TForm1::SpeichernalsHPGrafik1Click() {
    write_hpg_file();
}

void TForm1::Dateischlieen1Click() {
    if (picture().picture_modified &&
        dialogs_.ask_yes_no(this, ui_text(text_slots_.msg_save_question)) &&
        write_hpg_file() == SaveOutcome::Failed) {
        return;
    }
    // As the delete command: an undo snapshot, then the marking or the whole picture white.
    Cut1Click();
    current_file_name_.clear();
    setWindowTitle(QString());
    session_.clear_modified();
}

void TForm1::Exit1Click() {
    if (picture().picture_modified &&
        dialogs_.ask_yes_no(this, ui_text(text_slots_.msg_save_question)) &&
        write_hpg_file() == SaveOutcome::Failed) {
        return;
    }
    exit_question_asked_ = true;
    close();
    exit_question_asked_ = false;
}

bool TForm1::ask_to_save_before_closing() {
    if (exit_question_asked_ || !picture().picture_modified ||
        !dialogs_.ask_yes_no(this, ui_text(text_slots_.msg_save_question))) {
        return true;
    }
    return write_hpg_file() == SaveOutcome::Written;
}

}  // namespace monopx
