#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/dialogs/info_dialog.h"
#include "app/dialogs/sprachauswahl.h"
#include "app/user_dialogs.h"
#include "edit/qt/qt_clipboard.h"
#include "printing/qt/druckvorschau.h"
#include "session/editor_session.h"
#include "support/recording_printer_dialogs.h"

namespace monopx::testing_support {

// The main window's dialogs for tests: answers come from queues, and everything asked or
// shown is recorded. With `strict`, a dialog or question that finds its queue empty fails the
// test; otherwise it is cancelled (No for the save question).
class RecordingDialogs : public UserDialogs {
  public:
    bool strict = false;
    std::deque<std::optional<QString>> names;  // answers to open and save dialogs, in order
    std::deque<SaveAnswer> answers;            // answers to the save questions
    // The font dialog's answer; without one the dialog is cancelled (the initial font).
    std::optional<QFont> font;
    // Answers to the first run's language dialog; without one the program's own language
    // dialog comes up (for the tests that answer it).
    std::deque<Language> languages;
    // How the transfer dialogs end, in order; without one the dialog is closed as cancelled.
    // A completed receive hands its bytes to the request's on_received, as the dialog does.
    std::deque<TransferOutcome> transfers;
    // Answers to the import preview, in order; without one it is cancelled.
    std::deque<ImportPreviewOutcome> previews;

    // What the user does in each showing of INFO and of the print preview, in order, while
    // the dialog is up (shown, not modally); without one the dialog is closed at once, as
    // with Escape.
    std::deque<std::function<void(TINFO&)>> info_visits;
    std::deque<std::function<void(TForm_Druckvorschau&)>> print_preview_visits;

    // The print preview's printer set-up and errors.
    RecordingPrinterDialogs printing;

    std::vector<FileDialogOptions> dialogs;
    std::vector<QString> questions;
    std::vector<QString> errors;
    QStringList warnings;
    QStringList information;
    std::vector<TransferRequest> transfer_requests;
    std::vector<ImportPreviewRequest> preview_requests;
    std::vector<TINFO*> infos_shown;
    std::vector<TForm_Druckvorschau*> print_previews_shown;

    std::optional<QString> open_file_name(QWidget*, const FileDialogOptions& options) override {
        return next(options);
    }
    std::optional<QString> save_file_name(QWidget*, const FileDialogOptions& options) override {
        return next(options);
    }
    SaveAnswer ask_save(QWidget*, const QString& text) override {
        questions.push_back(text);
        if (answers.empty()) {
            if (strict) {
                ADD_FAILURE() << "unexpected question";
            }
            return SaveAnswer::No;
        }
        const SaveAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void show_error(QWidget*, const QString& text) override { errors.push_back(text); }
    void warn(QWidget*, const QString&, const QString& text) override { warnings << text; }
    void inform(QWidget*, const QString&, const QString& text) override { information << text; }
    QFont choose_font(QWidget*, const QFont& initial) override { return font.value_or(initial); }
    Language choose_language() override {
        if (languages.empty()) {
            return ask_language();
        }
        const Language l = languages.front();
        languages.pop_front();
        return l;
    }
    void set_up_printer(QWidget* parent, QPrinter& printer, const QString& title) override {
        printing.set_up_printer(parent, printer, title);
    }
    void show_print_error(QWidget* parent, const QString& text) override {
        printing.show_print_error(parent, text);
    }

    TransferOutcome transfer(QWidget*, TransferRequest request) override {
        transfer_requests.push_back(request);
        if (transfers.empty()) {
            if (strict) {
                ADD_FAILURE() << "unexpected transfer dialog";
            }
            TransferOutcome cancelled;
            cancelled.port = request.port;
            cancelled.baud = request.baud;
            cancelled.error = make_transfer_error(TransferErrorKind::Cancelled);
            return cancelled;
        }
        TransferOutcome outcome = transfers.front();
        transfers.pop_front();
        if (outcome.completed && request.direction == TransferDirection::Receive &&
            request.on_received) {
            request.on_received(outcome.received, outcome.file_name);
        }
        return outcome;
    }

    ImportPreviewOutcome preview_import(QWidget*, const ImportPreviewRequest& request) override {
        preview_requests.push_back(request);
        if (previews.empty()) {
            if (strict) {
                ADD_FAILURE() << "unexpected import preview";
            }
            return ImportPreviewCancelled{};
        }
        ImportPreviewOutcome outcome = std::move(previews.front());
        previews.pop_front();
        return outcome;
    }

    void show_info(TINFO& info) override {
        infos_shown.push_back(&info);
        visit(info, info_visits, "INFO");
    }
    void show_print_preview(TForm_Druckvorschau& preview) override {
        print_previews_shown.push_back(&preview);
        visit(preview, print_preview_visits, "print preview");
    }

  private:
    // Shows `dialog`, lets the next visit act on it, and closes it if the visit left it up.
    template <typename Dialog>
    void visit(Dialog& dialog, std::deque<std::function<void(Dialog&)>>& visits, const char* what) {
        dialog.show();
        if (visits.empty()) {
            if (strict) {
                ADD_FAILURE() << "unexpected " << what;
            }
        } else {
            const std::function<void(Dialog&)> act = std::move(visits.front());
            visits.pop_front();
            act(dialog);
        }
        if (dialog.isVisible()) {
            dialog.reject();
        }
    }

    std::optional<QString> next(const FileDialogOptions& options) {
        dialogs.push_back(options);
        if (names.empty()) {
            if (strict) {
                ADD_FAILURE() << "unexpected dialog " << options.title.toStdString();
            }
            return std::nullopt;
        }
        auto n = names.front();
        names.pop_front();
        return n;
    }
};

// What a main window needs from outside it. A fixture declares it before the window, so that
// it is made first and goes last.
struct WindowSetting {
    QtClipboard clipboard;
    EditorSession session{clipboard};
    RecordingDialogs dialogs;
};

}  // namespace monopx::testing_support
