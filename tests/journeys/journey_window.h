#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "app/program_paths.h"
#include "app/user_dialogs.h"
#include "edit/qt/marking_layer.h"
#include "edit/qt/qt_clipboard.h"
#include "session/editor_session.h"
#include "support/file_bytes.h"
#include "support/program_folder.h"

namespace monopx::testing_support {

// The main window as a user meets it: over the real dialogs (Qt's message boxes and file
// dialogs), the system clipboard and a program folder of its own, shown on the screen. The
// journeys answer the dialogs with ModalAnswers.
class JourneyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(write_german_settings(folder_));
        // Relative names typed into a dialog land in the test's folder.
        QDir::setCurrent(folder_.path());
        start();
    }
    void TearDown() override {
        form_.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    void start() {
        form_ = std::make_unique<TForm1>(
            session_, *dialogs_, program_paths_in(folder_.path().toStdString()), QStringList{});
        form_->show();
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // A stroke of the pen across the canvas with the left button, from view point `from` to
    // `to`, as the mouse gives it.
    void draw_stroke(QPoint from, QPoint to) {
        QWidget* canvas = form_->ui().Image;
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }
    // A band drawn with the marking tool from `from` to `to`.
    void mark_band(QPoint from, QPoint to) {
        QWidget* layer = form_->ui().PaintBox1;
        QTest::mousePress(layer, Qt::LeftButton, {}, from);
        QTest::mouseMove(layer, to);
        QTest::mouseRelease(layer, Qt::LeftButton, {}, to);
    }
    // A menu item chosen; its dialogs are answered by the ModalAnswers set up before.
    void choose(QAction* item) { item->trigger(); }
    // A key pressed in the main window, which has the keyboard again after a dialog.
    void press(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QApplication::setActiveWindow(form_.get());
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && focus->window() == form_.get() ? focus : form_.get(),
                        k, modifiers);
    }

    QTemporaryDir folder_;
    QtClipboard clipboard_;
    EditorSession session_{clipboard_};
    std::unique_ptr<UserDialogs> dialogs_ = make_qt_user_dialogs();
    std::unique_ptr<TForm1> form_;
};

}  // namespace monopx::testing_support
