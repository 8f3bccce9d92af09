#include "app/file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace monopx {

namespace {

class DialogFileChooser : public FileChooser {
  public:
    std::optional<QString> open_file_name(QWidget* parent, const FileDialogSpec& spec) override {
        // Any name is accepted, also one of a file that does not exist.
        return run(parent, spec, QFileDialog::AcceptOpen, QFileDialog::AnyFile);
    }
    std::optional<QString> save_file_name(QWidget* parent, const FileDialogSpec& spec) override {
        return run(parent, spec, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }
    bool ask_yes_no(QWidget* parent, const QString& text) override {
        return QMessageBox::information(parent, QApplication::applicationName(), text,
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void show_error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, QApplication::applicationName(), text);
    }

  private:
    static std::optional<QString> run(QWidget* parent, const FileDialogSpec& spec,
                                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
        QFileDialog dialog(parent, spec.title);
        dialog.setAcceptMode(accept);
        dialog.setFileMode(mode);
        dialog.setNameFilters(spec.filters);
        if (spec.selected_filter >= 0 && spec.selected_filter < spec.filters.size()) {
            dialog.selectNameFilter(spec.filters.at(spec.selected_filter));
        }
        dialog.setDefaultSuffix(spec.default_suffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirm_overwrite);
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
