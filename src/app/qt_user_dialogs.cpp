#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

#include "app/dialogs/info_dialog.h"
#include "app/dialogs/sprachauswahl.h"
#include "app/user_dialogs.h"
#include "imaging/qt/import_preview_dialog.h"
#include "printing/qt/druckvorschau.h"

namespace monopx {

namespace {

class QtUserDialogs : public UserDialogs {
  public:
    std::optional<QString> open_file_name(QWidget* parent,
                                          const FileDialogOptions& options) override {
        // Any name is accepted, also one of a file that does not exist. An open has no
        // reason to change the disk: the file list offers no delete, rename or new folder.
        return run(parent, options, QFileDialog::AcceptOpen, QFileDialog::AnyFile,
                   QFileDialog::ReadOnly);
    }
    std::optional<QString> save_file_name(QWidget* parent,
                                          const FileDialogOptions& options) override {
        return run(parent, options, QFileDialog::AcceptSave, QFileDialog::AnyFile, {});
    }
    SaveAnswer ask_save(QWidget* parent, const QString& text) override {
        // With a Cancel button Qt makes it the escape button: Escape and the box's close
        // button answer Cancel, never No.
        switch (QMessageBox::information(parent, QApplication::applicationName(), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Yes)) {
            case QMessageBox::Yes:
                return SaveAnswer::Yes;
            case QMessageBox::No:
                return SaveAnswer::No;
            default:
                return SaveAnswer::Cancel;
        }
    }
    void show_error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, QApplication::applicationName(), text);
    }
    void warn(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::warning(parent, title, text);
    }
    void inform(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::information(parent, title, text);
    }
    QFont choose_font(QWidget* parent, const QFont& initial) override {
        return QFontDialog::getFont(nullptr, initial, parent);
    }
    Language choose_language() override { return ask_language(); }
    TransferOutcome transfer(QWidget* parent, TransferRequest request) override {
        return TransferDialog::run(std::move(request), parent);
    }

    ImportPreviewOutcome preview_import(QWidget* parent,
                                        const ImportPreviewRequest& request) override {
        ImportPreviewDialog dialog(import_preview_texts(request.language == Language::English),
                                   request.target, request.initial, parent);
        // The source is loaded before exec(), so a file that fails to load returns its error
        // without the preview appearing.
        if (std::optional<FileError> error = dialog.set_source_file(request.file)) {
            return std::move(*error);
        }
        if (dialog.exec() != QDialog::Accepted) {
            return ImportPreviewCancelled{};
        }
        return ImportPreviewAccepted{dialog.result(), dialog.choices()};
    }

    void show_info(TINFO& info) override { info.exec(); }
    // The preview's result is not looked at: it prints (or not) by itself.
    void show_print_preview(TForm_Druckvorschau& preview) override { preview.exec(); }

    void set_up_printer(QWidget* parent, QPrinter& printer, const QString& title) override {
        printing_.set_up_printer(parent, printer, title);
    }
    void show_print_error(QWidget* parent, const QString& text) override {
        printing_.show_print_error(parent, text);
    }

  private:
    static std::optional<QString> run(QWidget* parent, const FileDialogOptions& options,
                                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                                      QFileDialog::Options extra) {
        QFileDialog dialog(parent, options.title);
        dialog.setOptions(dialog.options() | extra);
        dialog.setAcceptMode(accept);
        dialog.setFileMode(mode);
        dialog.setNameFilters(options.filters);
        if (options.selected_filter >= 0 && options.selected_filter < options.filters.size()) {
            dialog.selectNameFilter(options.filters.at(options.selected_filter));
        }
        const auto suffix_for = [&options](const QString& filter) {
            const qsizetype at = options.filters.indexOf(filter);
            return at >= 0 && at < options.filter_suffixes.size() ? options.filter_suffixes.at(at)
                                                                  : options.default_suffix;
        };
        dialog.setDefaultSuffix(suffix_for(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffix_for](const QString& filter) {
                             dialog.setDefaultSuffix(suffix_for(filter));
                         });
        if (!options.offered_name.isEmpty()) {
            dialog.selectFile(options.offered_name);
        }
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirm_overwrite);
        keep_only_the_typed_file_selected(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    }

    // While a path is typed, Qt's dialog selects in its list what each prefix names (the folder
    // "/tmp/bilder" on the way to "/tmp/bilder/foto.png"), and drops the earlier selection only
    // while the name field has the keyboard; when its completion list has it, the folder stays
    // selected, becomes the first name the dialog answers and greys out Open. Each change of
    // the text leaves selected only the file it names.
    static void keep_only_the_typed_file_selected(QFileDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        if (edit == nullptr || list == nullptr || list->selectionModel() == nullptr) {
            return;
        }
        QObject::connect(
            edit, &QLineEdit::textChanged, &dialog, [&dialog, list](const QString& text) {
                const auto* model = qobject_cast<const QFileSystemModel*>(list->model());
                if (model == nullptr || text.contains(QLatin1Char('"'))) {
                    return;  // several names in quotes: the dialog's own way
                }
                const QString typed = QDir::cleanPath(dialog.directory().absoluteFilePath(text));
                QItemSelectionModel* selection = list->selectionModel();
                for (const QModelIndex& row : selection->selectedRows()) {
                    if (QDir::cleanPath(model->filePath(row)) != typed) {
                        selection->select(
                            row, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
                    }
                }
            });
    }

    QtPrinterDialogs printing_;
};

}  // namespace

// The caller owns the returned object.
std::unique_ptr<UserDialogs> make_qt_user_dialogs() {
    return std::make_unique<QtUserDialogs>();
}

}  // namespace monopx
