// Journeys through the window's own dialogs: Hilfe > Info and the print preview of Drucken,
// shown modally by the real dialogs and answered with the keys a user presses.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include "app/dialogs/info_dialog.h"
#include "journeys/journey_window.h"
#include "journeys/modal_answers.h"
#include "printing/qt/druckvorschau.h"

namespace monopx {
namespace {

using namespace testing_support;

class InfoAndPrintJourney : public JourneyTest {
  protected:
    // The preview prints into a PDF file in the test's folder, as a chosen printer would.
    TForm_Druckvorschau& preview_printing_to(const QString& pdf) {
        form_->create_print_preview();
        TForm_Druckvorschau& preview = *form_->ui().Form_Druckvorschau;
        preview.printer().setOutputFormat(QPrinter::PdfFormat);
        preview.printer().setOutputFileName(pdf);
        return preview;
    }
};

TEST_F(InfoAndPrintJourney, HilfeInfoComesUpAndGoesWithEscapeOrReturn) {
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(closing == Qt::Key_Escape ? "Escape" : "Return");
        ModalAnswers answers;
        answers.then("monopx::TINFO", key(closing));
        choose(form_->ui().Info1);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0], "monopx::TINFO: Programm INFO");
        EXPECT_TRUE(answers.all_answered());
        EXPECT_FALSE(form_->ui().INFO->isVisible());
    }
    // The window goes on as before: the next key reaches it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(InfoAndPrintJourney, ThePreviewClosedWithEscapePrintsNothing) {
    draw_stroke({30, 30}, {120, 90});
    const QString pdf = path("druck.pdf");
    TForm_Druckvorschau& preview = preview_printing_to(pdf);
    {
        ModalAnswers answers;
        answers.then("monopx::TForm_Druckvorschau", [](QWidget* dialog) {
            // A field changed first: Escape still prints nothing.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("x"));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("30 mm"));
            QTest::keyClick(field, Qt::Key_Escape);
        });
        choose(form_->ui().Print1);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0], "monopx::TForm_Druckvorschau: Druckvorschau");
    }
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(form_->session().document().changed());  // the picture is as it was
}

TEST_F(InfoAndPrintJourney, DruckenReachedWithTabAndSpacePrintsOnePage) {
    draw_stroke({30, 30}, {120, 90});
    const QString pdf = path("druck.pdf");
    TForm_Druckvorschau& preview = preview_printing_to(pdf);
    {
        ModalAnswers answers;
        answers.then("monopx::TForm_Druckvorschau", [](QWidget* dialog) {
            auto* print = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn3"));
            ASSERT_NE(print, nullptr);
            for (int tab = 0; tab < 16 && QApplication::focusWidget() != print; ++tab) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : dialog, Qt::Key_Tab);
            }
            if (QApplication::focusWidget() != print) {
                print->setFocus();  // the offscreen platform may keep no focus
            }
            QTest::keyClick(print, Qt::Key_Space);
        });
        choose(form_->ui().Print1);
        EXPECT_TRUE(answers.all_answered());
    }
    EXPECT_FALSE(preview.isVisible());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}

}  // namespace
}  // namespace monopx
