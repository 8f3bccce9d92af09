// The print command of the main window: the preview dialog, made once, shows the current
// picture and prints it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/form1.h"
#include "platform/qt/qt_image.h"
#include "printing/qt/druckvorschau.h"
#include "printing/qt/picture_box.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

// Triggers the print command through the menu action and looks at what the preview shows and
// prints, with recording dialogs standing in for the user. SetUp starts the window in a temporary
// folder, has it make the preview and sends the preview's printer to a PDF file there. Tests hand
// their clicks to print_command, which queues them for the preview and checks that one more
// preview was shown and closed. Print errors gather in the recording dialogs, and TearDown turns
// those still there into failures.
class PrintingWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = testing_support::start_window(folder_, setting_);
        // A fatal failure in SetUp keeps the test body from running, so the tests use form_
        // without checking it.
        ASSERT_NE(form_, nullptr);
        form_->create_print_preview();
        dialog_ = form_->ui().Form_Druckvorschau;
        dialog_->printer().setOutputFormat(QPrinter::PdfFormat);
        dialog_->printer().setOutputFileName(pdf_path());
    }
    void TearDown() override {
        for (const QString& text : setting_.dialogs.printing.print_errors) {
            ADD_FAILURE() << text.toStdString();
        }
    }

    QString pdf_path() const { return folder_.filePath(QStringLiteral("bild.pdf")); }

    // Runs `while_open` while the print command shows the window's preview, then returns.
    void print_command(const std::function<void()>& while_open) {
        const std::size_t before = setting_.dialogs.print_previews_shown.size();
        bool seen = false;
        // Queued before the trigger, which returns only when the preview is closed. If the visit
        // does not run, `seen` stays false and the check below fails.
        setting_.dialogs.print_preview_visits.push_back([&](TForm_Druckvorschau& preview) {
            seen = &preview == dialog_;
            while_open();
        });
        form_->ui().Print1->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(setting_.dialogs.print_previews_shown.size(), before + 1);
        EXPECT_FALSE(dialog_->isVisible());
    }

    // Members go in reverse order: the window first, then the dialogs it was started with, then
    // the folder holding the files.
    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
    TForm_Druckvorschau* dialog_ = nullptr;
};

TEST_F(PrintingWindowTest, OpeningShowsTheCurrentPictureInTheDefaultPlace) {
    SessionTestAccess::picture(WindowTestAccess::session(*form_))
        .leer()
        .set_pixel(4, 2, Colour::Black);
    SessionTestAccess::picture(WindowTestAccess::session(*form_)).view_from_leer();
    print_command([&] {
        EXPECT_EQ(dialog_->Image->picture(), to_qimage(form_->picture().Image()));
        EXPECT_EQ(dialog_->Image->geometry(), QRect(16, 16, 138, 67));
    });

    // Drawn afterwards: the next opening takes the new picture.
    SessionTestAccess::picture(WindowTestAccess::session(*form_))
        .leer()
        .set_pixel(100, 50, Colour::Black);
    SessionTestAccess::picture(WindowTestAccess::session(*form_)).view_from_leer();
    print_command(
        [&] { EXPECT_EQ(dialog_->Image->picture(), to_qimage(form_->picture().Image())); });
}

TEST_F(PrintingWindowTest, TheDialogIsMadeOnceAndKeepsItsTexts) {
    // SetUp has made the dialog already, so this second call must leave that one in place.
    form_->create_print_preview();
    EXPECT_EQ(form_->ui().Form_Druckvorschau, dialog_);
    EXPECT_EQ(dialog_->parent(), form_.get());
    print_command([&] {
        dialog_->x->setText(QStringLiteral("5 mm"));
        dialog_->BitBtn2->click();
    });
    EXPECT_FALSE(QFile::exists(pdf_path()));
    print_command([&] { EXPECT_EQ(dialog_->x->text(), QStringLiteral("5 mm")); });
}

TEST_F(PrintingWindowTest, DruckenPrintsOnePageAndReturnsToTheMainWindow) {
    print_command([&] { dialog_->BitBtn3->click(); });
    EXPECT_FALSE(dialog_->isVisible());
    QFile pdf(pdf_path());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // An override cursor left behind would cover every window of the program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintingWindowTest, ThePrinterSetUpAndPrintErrorsGoThroughTheWindowsDialogs) {
    testing_support::RecordingPrinterDialogs& printing = setting_.dialogs.printing;
    const QString elsewhere = folder_.filePath(QStringLiteral("anders.pdf"));
    printing.setups.push_back([&](QPrinter& printer) { printer.setOutputFileName(elsewhere); });
    print_command([&] {
        dialog_->BitBtn1->click();
        dialog_->BitBtn3->click();
    });
    ASSERT_EQ(printing.set_up.size(), 1u);
    // Compared by address: the set-up must change the very printer that BitBtn3 prints with, or
    // `elsewhere` would not be written.
    EXPECT_EQ(printing.set_up[0], &dialog_->printer());
    EXPECT_TRUE(QFile::exists(elsewhere));

    // No folder `missing` exists, so the PDF file cannot be opened and printing has to report one
    // error.
    dialog_->printer().setOutputFileName(folder_.filePath(QStringLiteral("missing/bild.pdf")));
    print_command([&] { dialog_->BitBtn3->click(); });
    EXPECT_EQ(printing.print_errors.size(), 1u);
    printing.print_errors.clear();  // expected here; TearDown fails on any other
}

}  // namespace
}  // namespace monopx
