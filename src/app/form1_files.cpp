// The file commands of the main window: open (GROB text and images), save as a bitmap with a
// backup, save as an HP 48 graphic, close and exit with the save question.
//
// An open changes the current file name and the caption only once the file's picture is on the
// canvas: a GROB at once, an image when the marking it waits for (or the whole-canvas button)
// has received it. Until then Save asks for a name, so that a canvas that does not hold the
// opened picture is never written over the file. A name that a save refuses or fails on
// changes neither. A bitmap is written directly only onto a name that ends in BMP, so that no
// file of another kind (a photo, a GROB text) is ever replaced by one.

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <system_error>
#include <variant>

#include "app/form1.h"
#include "app/language/file_messages.h"
#include "app/language/ui_text.h"
#include "app/user_dialogs.h"
#include "files/bmp_writer.h"
#include "files/file_kind.h"
#include "files/file_store.h"
#include "files/grob_binary.h"
#include "files/grob_reader.h"
#include "files/hpg_writer.h"
#include "imaging/qt/image_reduction.h"
#include "messages/window_texts.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

QString text(WindowText which, Language language) {
    return ui_text(words(which, language));
}

FileDialogOptions open_dialog(int filter_index, Language language) {  // OpenDialog1
    using T = WindowText;
    return {text(T::OpenTitle, language),
            {text(T::HpgFilter, language), text(T::BitmapFilter, language),
             text(T::GrobFilter, language), text(T::GrobBinaryFilter, language)},
            filter_index,
            QStringLiteral("bmp"),
            false};
}

// The Import item's dialog: every kind of picture Open reads, the bitmaps first.
FileDialogOptions import_dialog(Language language) {
    using T = WindowText;
    FileDialogOptions options = open_dialog(0, language);
    options.filters = {text(T::BitmapFilter, language),
                       QStringLiteral("PNG (*.png *.PNG)"),
                       QStringLiteral("GIF (*.gif *.GIF)"),
                       QStringLiteral("JPEG (*.jpg *.jpeg *.JPG *.JPEG)"),
                       QStringLiteral("Netpbm (*.pbm *.pgm *.ppm *.PBM *.PGM *.PPM)"),
                       text(T::HpgFilter, language),
                       text(T::GrobFilter, language),
                       text(T::GrobBinaryFilter, language)};
    return options;
}

// `offered`: the name the dialog starts with, empty for none.
FileDialogOptions bitmap_save_dialog(const QString& offered, Language language) {  // SaveDialog1
    using T = WindowText;
    return {text(T::SaveAsTitle, language),
            {text(T::BitmapFilter, language), text(T::GrobBinarySaveFilter, language)},
            0,
            QStringLiteral("bmp"),
            true,
            {QStringLiteral("bmp"), QStringLiteral("grb")},
            offered};
}

// SaveDialog2: the name is used exactly as typed.
FileDialogOptions hpg_save_dialog(Language language) {
    using T = WindowText;
    return {
        text(T::SaveHpgTitle, language), {text(T::HpgSaveFilter, language)}, 0, QString(), true};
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

// Whether anything stands under the name, a link that leads nowhere included. A GROB name
// under which nothing stands opens nothing and says nothing; everything else goes to the
// reader, which says why it cannot be read (a folder, a link loop, no permission...).
bool something_named(const QString& name) {
    std::error_code error;
    return std::filesystem::symlink_status(to_path(name), error).type() !=
           std::filesystem::file_type::not_found;
}

bool names_bitmap(const QString& name) {
    return names_bmp_file(name.toStdString());
}

// The name Save offers for a file that is no bitmap: its own name with the ending .bmp.
QString bitmap_name_for(const QString& name) {
    return name.isEmpty() ? QString() : QString::fromStdString(with_bmp_ending(name.toStdString()));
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
    abandon_stroke();
    QString name;
    if (open_from_command_line_ == 0) {
        const auto chosen = dialogs_.open_file_name(this, sender == ui_.ImportierenBMP1
                                                              ? import_dialog(language_)
                                                              : open_dialog(0, language_));
        if (!chosen) {
            return;
        }
        repaint();
        name = *chosen;
    }
    opened_image_.clear();
    session_.take_undo_snapshot();
    if (open_from_command_line_ != 0) {
        name = command_line_parameters().value(0);
        open_from_command_line_ = 0;
    }
    const FileKind kind = file_kind(name.toStdString());
    if (kind == FileKind::Image) {
        import_image(name);
    } else if (kind == FileKind::Grob && something_named(name)) {
        read_grob_file(name);
    }
}

bool TForm1::read_grob_file(const QString& name) {
    auto bytes = read_file(to_path(name));
    if (auto* error = std::get_if<FileError>(&bytes)) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return false;
    }
    if (!open_grob(std::get<std::string>(bytes), name)) {
        return false;
    }
    set_current_file_name(name);
    session_.clear_modified();  // the picture is the file's
    return true;
}

bool TForm1::open_grob(std::string_view bytes, const QString& name) {
    ui_.Prozentanzeige->setValue(0);
    ui_.Prozentanzeige->show();
    BusyCursor busy;
    auto grid = read_grob_any(bytes, progress_on(ui_.Prozentanzeige));
    if (auto* error = std::get_if<GrobAnyError>(&grid)) {
        ui_.Prozentanzeige->hide();
        dialogs_.show_error(this, grob_error_text(name, *error, language_));
        return false;
    }
    session_.replace_picture(std::get<MonoBitmap>(std::move(grid)));
    show_session();
    refresh_canvas();
    ui_.Prozentanzeige->hide();
    setWindowTitle(name);
    return true;
}

void TForm1::import_image(const QString& name) {
    session_.begin_import();
    show_session();
    BusyCursor busy;
    auto image = picture_image_from_file(to_path(name));
    if (auto* error = std::get_if<FileError>(&image)) {
        session_.import_failed();
        show_session();
        dialogs_.show_error(this, file_error_text(*error, language_));
        return;
    }
    opened_image_ = name;
    receive_imported_picture(to_mono(std::get<QImage>(image)));
}

void TForm1::adopt_opened_image() {
    if (opened_image_.isEmpty()) {
        return;
    }
    set_current_file_name(opened_image_);
    opened_image_.clear();
    setWindowTitle(current_file_name());
}

void TForm1::Save1Click() {
    // Any other name (none yet, a photo, a GROB text, an HP 48 graphic) is not replaced by a
    // bitmap: Save acts as Save as and offers the name with the ending .bmp. So it does while
    // an opened image waits to be placed: the canvas then holds neither file's picture for sure.
    if (!opened_image_.isEmpty() || !names_bitmap(current_file_name())) {
        save_bitmap_as(bitmap_name_for(current_file_name()));
        return;
    }
    write_bitmap_file(current_file_name());
}

void TForm1::Saveas1Click() {
    save_bitmap_as(QString());
}

void TForm1::save_bitmap_as(QString offered) {
    // A name that ends neither in BMP nor in GRB (the binary GROB type of the dialog) is
    // refused, as by Save: the dialog comes back, offering that name with the ending .bmp,
    // until such a name is chosen or the user cancels.
    std::optional<QString> name;
    for (;;) {
        name = dialogs_.save_file_name(this, bitmap_save_dialog(offered, language_));
        if (!name) {
            return;
        }
        if (names_bitmap(*name) || names_grb_file(name->toStdString())) {
            break;
        }
        offered = bitmap_name_for(*name);
    }
    const bool written =
        names_grb_file(name->toStdString()) ? write_grb_file(*name) : write_bitmap_file(*name);
    if (written) {
        became_current_file(*name);
    }
}

bool TForm1::write_bitmap_file(const QString& name) {
    if (auto error = save_with_backup(to_path(name), bmp_bytes(picture().Image()))) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return false;
    }
    session_.clear_modified();
    return true;
}

bool TForm1::write_grb_file(const QString& name) {
    BusyCursor busy;
    const std::string bytes = grob_binary_bytes(scan_view(picture().Image()));
    if (auto error = write_file_atomically(to_path(name), bytes)) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return false;
    }
    session_.clear_modified();
    return true;
}

void TForm1::became_current_file(const QString& name) {
    set_current_file_name(name);
    opened_image_.clear();
    setWindowTitle(current_file_name());
}

TForm1::SaveOutcome TForm1::write_hpg_file() {
    const auto name = dialogs_.save_file_name(this, hpg_save_dialog(language_));
    if (!name) {
        return SaveOutcome::Cancelled;
    }
    ui_.Prozentanzeige->setValue(0);
    ui_.Prozentanzeige->show();
    BusyCursor busy;
    const std::string text =
        hpg_text(scan_view(picture().Image(), progress_on(ui_.Prozentanzeige)));
    ui_.Prozentanzeige->hide();
    if (auto error = write_file_atomically(to_path(*name), text)) {
        dialogs_.show_error(this, file_error_text(*error, language_));
        return SaveOutcome::Failed;
    }
    session_.clear_modified();
    became_current_file(*name);
    return SaveOutcome::Written;
}

void TForm1::SpeichernalsHPGrafik1Click() {
    write_hpg_file();
}

void TForm1::Dateischlieen1Click() {
    if (!may_drop_picture()) {
        return;
    }
    // As the delete command: an undo snapshot, then the marking or the whole picture white.
    Cut1Click();
    set_current_file_name(QString());
    opened_image_.clear();
    setWindowTitle(QString());
    session_.clear_modified();
}

void TForm1::Exit1Click() {
    if (!may_drop_picture()) {
        return;
    }
    exit_question_asked_ = true;
    close();
    exit_question_asked_ = false;
}

bool TForm1::ask_to_save_before_closing() {
    return exit_question_asked_ || may_drop_picture();
}

bool TForm1::may_drop_picture() {
    if (!session_.document().changed()) {
        return true;
    }
    switch (dialogs_.ask_save(this, ui_text(text_slots_.msg_save_question))) {
        case SaveAnswer::Yes:
            return write_hpg_file() == SaveOutcome::Written;
        case SaveAnswer::No:
            return true;
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

}  // namespace monopx
