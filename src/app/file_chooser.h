#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace monopx {

// What a file dialog of the file commands shows and does.
struct FileDialogOptions {
    QString title;
    QStringList filters;      // Qt name filters, e.g. "Bitmap Datei (*.bmp)"
    int selected_filter = 0;  // 0-based index into filters
    QString default_suffix;   // added to a name typed without one; empty: nothing is added
    bool confirm_overwrite = false;
};

// The dialogs and message boxes of the file commands, behind one interface so that tests
// can answer them without a user. The window holds one (QFileDialog and QMessageBox unless a
// test sets another).
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // A file name to open; the file need not exist. nullopt when the user cancels.
    virtual std::optional<QString> open_file_name(QWidget* parent,
                                                  const FileDialogOptions& options) = 0;
    // A file name to save under. nullopt when the user cancels.
    virtual std::optional<QString> save_file_name(QWidget* parent,
                                                  const FileDialogOptions& options) = 0;
    // An information box with Yes and No; true for Yes.
    virtual bool ask_yes_no(QWidget* parent, const QString& text) = 0;
    // An error box with one OK button.
    virtual void show_error(QWidget* parent, const QString& text) = 0;
};

std::shared_ptr<FileChooser> make_dialog_file_chooser();

}  // namespace monopx
