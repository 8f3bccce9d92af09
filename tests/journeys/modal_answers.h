#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace monopx::testing_support {

// Answers the program's real modal dialogs (message boxes, file dialogs, the transfer dialog,
// INFO, the print preview) in order, with key events as a user gives them. Each dialog that comes
// up is recorded; one that comes up with no answer left, or is not of the kind expected, fails the
// test and is closed with Escape, so that a journey never hangs.
class ModalAnswers {
  public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;
    ~ModalAnswers() {
        for (const Step& step : steps_) {
            ADD_FAILURE() << "no " << step.kind << " came up";
        }
    }

    // The next modal dialog must be a `kind` (a class name: "QMessageBox", "QFileDialog",
    // "monopx::TransferDialog", "monopx::TINFO", "monopx::TForm_Druckvorschau"); `answer`
    // answers it.
    ModalAnswers& then(std::string kind, Answer answer) {
        steps_.push_back({std::move(kind), std::move(answer)});
        return *this;
    }
    // Shortcuts for the usual answers.
    ModalAnswers& box(Answer answer) { return then("QMessageBox", std::move(answer)); }
    ModalAnswers& file_dialog(Answer answer) { return then("QFileDialog", std::move(answer)); }

    // What came up, in order: "QMessageBox: <text>" or "<class>: <title>".
    const std::vector<std::string>& seen() const { return seen_; }
    bool all_answered() const { return steps_.empty(); }

  private:
    struct Step {
        std::string kind;
        Answer answer;
    };

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last_ || !modal->isVisible()) {
            return;
        }
        last_ = modal;
        const std::string kind = modal->metaObject()->className();
        const auto* box = qobject_cast<QMessageBox*>(modal);
        seen_.push_back(kind + ": " + (box ? box->text() : modal->windowTitle()).toStdString());
        if (steps_.empty() || steps_.front().kind != kind) {
            ADD_FAILURE() << "unexpected " << seen_.back()
                          << (steps_.empty() ? std::string()
                                             : ", expected a " + steps_.front().kind);
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        const Answer answer = std::move(steps_.front().answer);
        steps_.pop_front();
        // As a window manager gives a new dialog the keyboard.
        QApplication::setActiveWindow(modal);
        answer(modal);
    }

    QTimer timer_;
    QPointer<QWidget> last_;
    std::deque<Step> steps_;
    std::vector<std::string> seen_;
};

// --- answers ---

// A key pressed in the dialog, where its keyboard focus is.
inline ModalAnswers::Answer key(Qt::Key k) {
    return [k](QWidget* dialog) {
        QWidget* focus = dialog->focusWidget();
        QTest::keyClick(focus != nullptr ? focus : dialog, k);
    };
}

// A message box's button reached with Tab and pressed with the space bar.
inline ModalAnswers::Answer button(QMessageBox::StandardButton which) {
    return [which](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QAbstractButton* b = box ? box->button(which) : nullptr;
        if (b == nullptr) {
            ADD_FAILURE() << "the box has no such button";
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        for (int tab = 0; tab < 8 && QApplication::focusWidget() != b; ++tab) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                            Qt::Key_Tab);
        }
        if (QApplication::focusWidget() != b) {
            b->setFocus();  // the offscreen platform may keep no focus
        }
        QTest::keyClick(b, Qt::Key_Space);
    };
}

// The dialog's window closed (its title bar's close button).
inline ModalAnswers::Answer close_window() {
    return [](QWidget* dialog) { dialog->close(); };
}

// A file dialog answered with a name typed into its name field and Return.
inline ModalAnswers::Answer type_name(QString name) {
    return [name](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr) {
            ADD_FAILURE() << "the file dialog has no name field";
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, name);
        // The name is typed whole: the completion list that typing opened goes away, as it
        // does when the user types on past it.
        if (edit->completer() != nullptr && edit->completer()->popup() != nullptr) {
            edit->completer()->popup()->hide();
        }
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

}  // namespace monopx::testing_support
