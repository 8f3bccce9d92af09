/*
 * Answers the file commands' questions with Qt's own modal dialogs. Opening and saving differ only
 * in the accept mode they pass to run(), which sets up a QFileDialog from the options, waits for
 * the user and returns one name or nothing. The message boxes take the application's name as their
 * title. Callers get the object through the factory at the end and see only the interface.
 */
#include "app/file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace monopx {

namespace {

class DialogFileChooser : public FileChooser {
  public:
    std::optional<QString> open_file_name(QWidget* parent,
                                          const FileDialogOptions& options) override {
        // Any name is accepted, also one of a file that does not exist.
        return run(parent, options, QFileDialog::AcceptOpen, QFileDialog::AnyFile);
    }
    std::optional<QString> save_file_name(QWidget* parent,
                                          const FileDialogOptions& options) override {
        // AnyFile is needed here too, since the name to save under usually does not exist yet.
        return run(parent, options, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }
    // Anything but Yes, including closing the box with Escape, counts as No.
    bool ask_yes_no(QWidget* parent, const QString& text) override {
        return QMessageBox::information(parent, QApplication::applicationName(), text,
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void show_error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, QApplication::applicationName(), text);
    }

  private:
    static std::optional<QString> run(QWidget* parent, const FileDialogOptions& options,
                                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
        QFileDialog dialog(parent, options.title);
        dialog.setAcceptMode(accept);
        dialog.setFileMode(mode);
        dialog.setNameFilters(options.filters);
        // Must follow setNameFilters(), as the filter is picked from that list. An index outside
        // it, such as 0 with no filters, leaves the dialog's own choice.
        if (options.selected_filter >= 0 && options.selected_filter < options.filters.size()) {
            dialog.selectNameFilter(options.filters.at(options.selected_filter));
        }
        dialog.setDefaultSuffix(options.default_suffix);
        // Qt's option is the negative one, so the flag is inverted.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirm_overwrite);
        // The second test keeps constFirst() below from reading an empty list.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    }
};

}  // namespace

std::shared_ptr<FileChooser> make_dialog_file_chooser() {
    return std::make_shared<DialogFileChooser>();
}

}  // namespace monopx
