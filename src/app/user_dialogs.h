#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

#include "app/language/language.h"
#include "files/file_store.h"
#include "imaging/grey_image.h"
#include "imaging/import_choices.h"
#include "platform/mono_bitmap.h"
#include "printing/qt/printer_dialogs.h"
#include "transfer/qt/transfer_dialog.h"

class QWidget;

namespace monopx {

class TForm_Druckvorschau;
class TINFO;

// What a file dialog shows and does.
struct FileDialogOptions {
    QString title;
    QStringList filters;      // Qt name filters, e.g. "Bitmap Datei (*.bmp)"
    int selected_filter = 0;  // 0-based index into filters
    QString default_suffix;   // added to a name typed without one; empty: nothing is added
    bool confirm_overwrite = false;
    // The suffix added while the filter of the same index is chosen; empty (or shorter than
    // filters): default_suffix for every filter.
    QStringList filter_suffixes{};
    QString offered_name{};  // the file name the dialog starts with (a path); empty: none
};

// The answer to the save question asked before a changed picture is dropped. Escape and the
// box's close button answer Cancel.
enum class SaveAnswer { Yes, No, Cancel };

// What the import preview shows: an image file, converted to the size it lands on (picture
// pixels), starting from the choices kept from last time; its texts in `language`.
struct ImportPreviewRequest {
    QString file;
    PixelSize target;
    ImportChoices initial;
    Language language = Language::German;
};

// How the import preview ended: Cancel, OK with the picture at the target's size and the
// choices that made it, or the file could not be read as an image (nothing was shown).
struct ImportPreviewCancelled {};
struct ImportPreviewAccepted {
    MonoBitmap picture;
    ImportChoices choices;
};
using ImportPreviewOutcome = std::variant<ImportPreviewCancelled, ImportPreviewAccepted, FileError>;

// Every dialog and message box the main window puts before the user, behind one interface:
// the start-up code passes the one that shows Qt's dialogs, tests pass one that answers from
// a script and records what was asked. `parent` is the window the dialog belongs to. The
// print preview's printer set-up and errors (PrinterDialogs) are among them: the window hands
// these dialogs to the preview.
class UserDialogs : public PrinterDialogs {
  public:
    virtual ~UserDialogs() = default;
    // A file name to open; the file need not exist. nullopt when the user cancels. The
    // dialog changes nothing on the disk: no delete, rename or new folder.
    virtual std::optional<QString> open_file_name(QWidget* parent,
                                                  const FileDialogOptions& options) = 0;
    // A file name to save under. nullopt when the user cancels.
    virtual std::optional<QString> save_file_name(QWidget* parent,
                                                  const FileDialogOptions& options) = 0;
    // The save question `text` with Yes, No and Cancel.
    virtual SaveAnswer ask_save(QWidget* parent, const QString& text) = 0;
    // An error with one OK button: a file or the gallery could not be read or written.
    virtual void show_error(QWidget* parent, const QString& text) = 0;
    // A warning with one OK button.
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // An information with one OK button.
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    // The font dialog from `initial`; the initial font when the user cancels.
    virtual QFont choose_font(QWidget* parent, const QFont& initial) = 0;
    // The language dialog of a first run.
    virtual Language choose_language() = 0;
    // The dialog of one Kermit transfer over a serial port (send `request.bytes`, or wait for
    // a file): it returns when the transfer completed or the user closed it, with the port and
    // speed last chosen in it.
    virtual TransferOutcome transfer(QWidget* parent, TransferRequest request) = 0;
    // The import preview dialog on an image file, shown modally.
    virtual ImportPreviewOutcome preview_import(QWidget* parent,
                                                const ImportPreviewRequest& request) = 0;
    // The window's information dialog, shown modally until it is closed (OK, Return or
    // Escape). The window keeps it, with the texts of its language.
    virtual void show_info(TINFO& info) = 0;
    // The window's print preview, shown modally on the picture already set in it. It prints
    // by itself ("&Drucken") and closes; closing it otherwise prints nothing. The window
    // keeps it, so that its fields last from one opening to the next.
    virtual void show_print_preview(TForm_Druckvorschau& preview) = 0;
};

// Qt's file dialogs and message boxes, the font dialog, the language dialog, the transfer
// dialog, and the window's own INFO and print preview run modally.
std::unique_ptr<UserDialogs> make_qt_user_dialogs();

}  // namespace monopx
