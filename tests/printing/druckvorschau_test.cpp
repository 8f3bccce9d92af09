// The print preview dialog driven through its handlers and buttons, printing to a PDF file.

#include "printing/qt/druckvorschau.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "printing/pdf_probe.h"
#include "printing/qt/picture_box.h"
#include "printing/qt/printer_dialogs.h"
#include "printing/qt/spin_button.h"
#include "support/recording_printer_dialogs.h"

namespace monopx {
namespace {

// Each test gets a fresh dialog whose print errors and printer set-ups go to a recorder instead of
// the screen. Prints go to a PDF file in a temporary folder, so a test can measure the page
// afterwards or check that no file was written.
class DruckvorschauTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps GoogleTest from running the test body, so no test prints into
        // a folder that was not created.
        ASSERT_TRUE(folder_.isValid());
        prepare(dialog_);
    }

    // Prints to a PDF file in the test's folder, of a white picture.
    void prepare(TForm_Druckvorschau& dialog) {
        dialog.printer().setOutputFormat(QPrinter::PdfFormat);
        // With the full page the origin is the corner of the sheet and not of the printable area,
        // so the positions read from the PDF compare directly with the millimetres typed.
        dialog.printer().setFullPage(true);
        dialog.printer().setOutputFileName(pdf_path());
        QImage view(393, 192, QImage::Format_Mono);
        // One bit a pixel, an index into this table: 0 is black and 1 is white, so fill(1) below
        // makes every pixel white.
        view.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        view.fill(1);
        dialog.set_picture(view);
    }

    QString pdf_path() const { return folder_.filePath(QStringLiteral("vorschau.pdf")); }
    // The geometry is relative to the parent, Panel1, so (0, 0) is the top-left corner of the
    // miniature sheet and not of the dialog.
    QRect preview() const { return dialog_.Image->geometry(); }

    QTemporaryDir folder_;
    // The order of these members matters: dialog_ is constructed from dialogs_ and errors_ refers
    // into it, so dialogs_ has to come before both. They are destroyed in reverse, the dialog
    // first and the folder with its files last.
    testing_support::RecordingPrinterDialogs dialogs_;
    TForm_Druckvorschau dialog_{dialogs_};
    // Another name for the recorder's own list, not a copy: errors_.clear() empties what the
    // recorder has collected.
    std::vector<QString>& errors_ = dialogs_.print_errors;
};

TEST_F(DruckvorschauTest, CreatedWithItsControlsAndTheDefaultPreview) {
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Druckvorschau"));
    EXPECT_EQ(dialog_.size(), QSize(351, 308));
    EXPECT_EQ(dialog_.x->text(), QStringLiteral("20 mm"));
    EXPECT_EQ(dialog_.y->text(), QStringLiteral("20 mm"));
    EXPECT_EQ(dialog_.breite->text(), QStringLiteral("170 mm"));
    EXPECT_EQ(dialog_.hoehe->text(), QStringLiteral("83 mm"));
    EXPECT_EQ(dialog_.Label4->text(), QStringLiteral("Höhe :"));
    EXPECT_EQ(dialog_.BitBtn2->text(), QStringLiteral("&Abbruch"));
    EXPECT_EQ(dialog_.BitBtn3->text(), QStringLiteral("&Drucken"));
    EXPECT_EQ(dialog_.BitBtn1->text(), QStringLiteral("Drucker einrichten"));
    EXPECT_EQ(dialog_.Panel1->geometry(), QRect(162, 8, 170, 240));
    EXPECT_EQ(dialog_.Image->parentWidget(), dialog_.Panel1);
    // Pixels of the miniature per millimetre of paper: the panel's 170 x 240 pixels stand for an
    // A4 sheet of 210 x 297 mm. The two factors differ slightly, about 0.8095 across and 0.8081
    // down.
    EXPECT_NEAR(dialog_.scale().fx, 170.0 / 210, 1e-12);
    EXPECT_NEAR(dialog_.scale().fy, 240.0 / 297, 1e-12);
    // The default millimetres times the scale, rounded to nearest: 20 mm gives 16.2 and so 16 both
    // ways, 170 mm gives 137.6 and so 138, 83 mm gives 67.1 and so 67.
    EXPECT_EQ(preview(), QRect(16, 16, 138, 67));
    EXPECT_EQ(dialog_.printer().pageLayout().pageSize().id(), QPageSize::A4);
}

// The buttons' glyphs are there from the first opening on, at every opening the same: a red
// cross on "Abbruch", the printer beside "Drucker einrichten", none on "Drucken".
TEST_F(DruckvorschauTest, EveryOpeningShowsTheButtonGlyphs) {
    QImage first_cross;
    for (int opening = 0; opening < 2; ++opening) {
        dialog_.show();
        ASSERT_FALSE(dialog_.BitBtn2->icon().isNull()) << opening;
        ASSERT_FALSE(dialog_.BitBtn1->icon().isNull()) << opening;
        EXPECT_TRUE(dialog_.BitBtn3->icon().isNull());
        // In the 16 x 16 glyph (8, 8) is where the arms of the cross meet, and (8, 1) lies between
        // their upper ends, where the button must show through.
        const QImage cross = dialog_.BitBtn2->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(cross.pixelColor(8, 8), QColor(176, 0, 0)) << opening;
        EXPECT_EQ(cross.pixelColor(8, 1).alpha(), 0) << opening;
        EXPECT_EQ(dialog_.BitBtn1->iconSize(), QSize(20, 20));
        if (opening == 0) {
            // The grab takes the whole button as drawn, so the second opening is also compared in
            // the glyph's place and the text beside it, not only in the icon.
            first_cross = dialog_.BitBtn2->grab().toImage();
        } else {
            EXPECT_EQ(dialog_.BitBtn2->grab().toImage(), first_cross);
        }
        // Closes the dialog, which makes the next show() an opening of its own.
        dialog_.BitBtn2->click();
    }
}

TEST_F(DruckvorschauTest, SpinArrowsStepTheirFieldAndMoveThePreview) {
    // The cases build on each other, since a click moves the preview by all four fields and only
    // one of them is set per case. The x put back to 0 mm after a case shows in the rectangle of
    // the next one: the third case has left 0, not -1.
    struct Case {
        SpinButton* spin;
        bool up;
        QLineEdit* field;
        const char* before;
        const char* after;
        QRect preview;
    };
    // The number is read leniently: "abc" counts as 0, and "7,5 mm" as 75, the comma being
    // skipped, so one step up gives 76. The preview then follows, 76 * 0.8095 = 61.5 and so 62
    // pixels. Positions may go negative, -20 mm being -16 pixels, but a height of -1 mm leaves a
    // preview 0 pixels high.
    const Case cases[] = {
        {dialog_.SpinButton1, true, dialog_.x, "20 mm", "21 mm", QRect(17, 16, 138, 67)},
        {dialog_.SpinButton1, false, dialog_.x, "0 mm", "-1 mm", QRect(-1, 16, 138, 67)},
        {dialog_.SpinButton2, true, dialog_.y, "abc", "1 mm", QRect(0, 1, 138, 67)},
        {dialog_.SpinButton2, false, dialog_.y, "-19", "-20 mm", QRect(0, -16, 138, 67)},
        {dialog_.SpinButton3, true, dialog_.breite, "7,5 mm", "76 mm", QRect(0, -16, 62, 67)},
        {dialog_.SpinButton3, false, dialog_.breite, "1 mm", "0 mm", QRect(0, -16, 0, 67)},
        {dialog_.SpinButton4, true, dialog_.hoehe, "99 mm", "100 mm", QRect(0, -16, 0, 81)},
        {dialog_.SpinButton4, false, dialog_.hoehe, "0", "-1 mm", QRect(0, -16, 0, 0)},
    };
    dialog_.x->setText(QStringLiteral("20 mm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        c.field->setText(QString::fromUtf8(c.before));
        (c.up ? c.spin->up_button() : c.spin->down_button())->click();
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.after));
        EXPECT_EQ(preview(), c.preview);
        if (c.field == dialog_.x) {
            dialog_.x->setText(QStringLiteral("0 mm"));  // for the next case
        }
    }
}

TEST_F(DruckvorschauTest, PrintsAtTheTypedValuesEvenBeforeThePreviewFollows) {
    dialog_.show();
    dialog_.x->setText(QStringLiteral("100 mm"));
    EXPECT_EQ(preview(), QRect(16, 16, 138, 67));  // typing does not move it
    dialog_.BitBtn3->click();

    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    // A null override cursor means that every busy cursor set during the print was taken off
    // again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const PdfProbe pdf = probe_pdf(pdf_path());
    EXPECT_EQ(pdf.pages, 1);
    ASSERT_EQ(pdf.images_mm.size(), 1u);
    // The print goes by the texts and not by the miniature, which still stands at 20 mm. The
    // tolerance is narrow enough to tell: the preview's 138 pixels turned back into millimetres
    // would be 170.5, outside 170 +- 0.2.
    EXPECT_NEAR(pdf.images_mm[0].left, 100.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].top, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].width, 170.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].height, 83.0, 0.2);
}

// The message box of a failed print gives the activation back, which empties the preview for
// a width of 0 mm; a width typed after that is printed all the same.
TEST_F(DruckvorschauTest, AWidthTypedWhileThePreviewIsEmptyIsPrinted) {
    dialog_.show();
    dialog_.breite->setText(QStringLiteral("0 mm"));
    // Called directly in place of a real activation, which would depend on the window system. It
    // recomputes the preview from the fields, here to a width of 0.
    dialog_.FormActivate();
    ASSERT_EQ(preview().width(), 0);
    dialog_.breite->setText(QStringLiteral("100 mm"));
    dialog_.BitBtn3->click();

    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(dialog_.isVisible());
    const PdfProbe pdf = probe_pdf(pdf_path());
    EXPECT_EQ(pdf.pages, 1);
    ASSERT_EQ(pdf.images_mm.size(), 1u);
    EXPECT_NEAR(pdf.images_mm[0].left, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].width, 100.0, 0.2);
    // The height keeps its own field's value: a new width does not scale it along.
    EXPECT_NEAR(pdf.images_mm[0].height, 83.0, 0.2);
}

TEST_F(DruckvorschauTest, AFailedPrintIsReportedAndTheDialogStaysOpen) {
    struct Case {
        const char* what;
        const char* breite;
        QString output;
    };
    // The first case fails in the printer, as the folder "missing" does not exist and the file
    // cannot be opened. The second has a usable file but nothing to lay out, its width being 0 mm.
    const Case cases[] = {
        {"no printer", "170 mm", folder_.filePath(QStringLiteral("missing/vorschau.pdf"))},
        {"empty preview", "0 mm", pdf_path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives through both cases, so without this the count below would include the
        // error of the case before.
        errors_.clear();
        dialog_.show();
        dialog_.printer().setOutputFileName(c.output);
        dialog_.breite->setText(QString::fromUtf8(c.breite));
        dialog_.FormActivate();
        dialog_.BitBtn3Click();
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_FALSE(errors_[0].isEmpty());
        EXPECT_FALSE(dialogs_.busy_at_error.back());  // restored before the message
        EXPECT_TRUE(dialog_.isVisible());
        // A printer left active would refuse settings and further prints, and the dialog stays
        // open precisely so that the user can try again.
        EXPECT_NE(dialog_.printer().printerState(), QPrinter::Active);
        EXPECT_FALSE(QFile::exists(pdf_path()));
    }
}

// A print that cannot begin, or cannot be laid out, says so in the preview's language.
TEST_F(DruckvorschauTest, APrintThatCannotStartIsReportedInThePreviewsLanguage) {
    struct Case {
        Language language;
        const char* breite;
        QString output;
        const char* message;
    };
    // The languages alternate on one dialog, so a message must be chosen by the language set at
    // the time of the print. Both a width of 0 and a negative one are refused.
    const Case cases[] = {
        {Language::German, "170 mm", QString(),
         "Es ist kein Drucker eingerichtet. Bitte wählen Sie unter \"Drucker "
         "einrichten\" einen Drucker oder eine Ausgabedatei."},
        {Language::English, "170 mm", QString(),
         "No printer is set up. Please choose a printer or an output file "
         "under \"Printer setup\"."},
        {Language::German, "0 mm", pdf_path(), "Breite und Höhe müssen größer als 0 mm sein."},
        {Language::English, "-5 mm", pdf_path(), "Width and height must be greater than 0 mm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        errors_.clear();
        dialog_.set_language(c.language);
        // Unlike the test above, no FormActivate() follows, so the bad width has to be found from
        // the typed text.
        dialog_.breite->setText(QString::fromUtf8(c.breite));
        dialog_.printer().setOutputFileName(c.output);
        dialog_.BitBtn3Click();
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], QString::fromUtf8(c.message));
        EXPECT_FALSE(QFile::exists(pdf_path()));
    }
}

TEST_F(DruckvorschauTest, CancelAndEscapeCloseWithoutPrintingAndKeepTheTexts) {
    for (int way = 0; way < 2; ++way) {
        dialog_.show();
        dialog_.x->setText(QStringLiteral("33 mm"));
        if (way == 0) {
            dialog_.BitBtn2->click();
        } else {
            // Sent straight to the dialog, so the test does not depend on which window has the
            // keyboard focus. sendEvent() returns only after the key has been handled.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog_, &escape);
        }
        EXPECT_FALSE(dialog_.isVisible()) << way;
        EXPECT_EQ(dialog_.result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(pdf_path()));
        EXPECT_EQ(dialog_.x->text(), QStringLiteral("33 mm"));
    }
}

TEST_F(DruckvorschauTest, PrinterSetUpGetsThePrinterThePrintsGoTo) {
    QPrinter* chosen = nullptr;
    const QString other = folder_.filePath(QStringLiteral("anders.pdf"));
    // Plays the user's part in the set-up: the recorder runs it with the printer it was given. The
    // locals are captured by reference, which holds because the set-up is opened within this test.
    dialogs_.setups.push_back([&](QPrinter& printer) {
        chosen = &printer;
        printer.setOutputFileName(other);
    });
    dialog_.BitBtn1->click();
    EXPECT_EQ(chosen, &dialog_.printer());
    dialog_.BitBtn3Click();
    // The page arriving in the other file shows that the choice made in the set-up took effect on
    // the printer that prints.
    EXPECT_EQ(probe_pdf(other).pages, 1);
}

// The texts follow the window's language and back; the fields keep what was typed. The
// printer set-up is titled like its button.
TEST_F(DruckvorschauTest, TextsFollowTheLanguageAndTheFieldsStay) {
    dialog_.breite->setText(QStringLiteral("120 mm"));
    const QRect german_width = dialog_.Label3->geometry();
    const QRect german_height = dialog_.Label4->geometry();
    struct Case {
        Language language;
        const char* title;
        const char* width;
        const char* height;
        const char* cancel;
        const char* print;
        const char* set_up;
    };
    // German comes second, so that the way back from English is tested and not just the state the
    // dialog starts in.
    const Case cases[] = {
        {Language::English, "Print preview", "Width :", "Height :", "&Cancel", "&Print",
         "Printer setup"},
        {Language::German, "Druckvorschau", "Breite :", "Höhe :", "&Abbruch", "&Drucken",
         "Drucker einrichten"},
    };
    for (const Case& c : cases) {
        dialog_.set_language(c.language);
        // Each label shows whole and ends where the German one ends.
        for (const auto& [label, german] :
             {std::pair{dialog_.Label3, german_width}, std::pair{dialog_.Label4, german_height}}) {
            EXPECT_EQ(label->geometry().right(), german.right());
            EXPECT_GE(label->width(), label->sizeHint().width());
            // With the right edge fixed, a longer text can only grow to the left, and must not run
            // out over the edge there.
            EXPECT_GE(label->x(), 0);
        }
        EXPECT_EQ(dialog_.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(dialog_.Label1->text(), QStringLiteral("X :"));
        EXPECT_EQ(dialog_.Label3->text(), QString::fromUtf8(c.width));
        EXPECT_EQ(dialog_.Label4->text(), QString::fromUtf8(c.height));
        EXPECT_EQ(dialog_.BitBtn2->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(dialog_.BitBtn3->text(), QString::fromUtf8(c.print));
        EXPECT_EQ(dialog_.BitBtn1->text(), QString::fromUtf8(c.set_up));
        dialog_.BitBtn1->click();
        EXPECT_EQ(dialogs_.set_up_titles.back(), QString::fromUtf8(c.set_up));
        EXPECT_EQ(dialog_.breite->text(), QStringLiteral("120 mm"));
    }
}

TEST_F(DruckvorschauTest, LandscapeChosenInTheSetUpPrintsWhatTheMiniatureShows) {
    dialogs_.setups.push_back(
        [](QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); });
    dialog_.BitBtn1->click();
    // The miniature: an upright sheet, the picture 20 mm from its left and top edges.
    EXPECT_EQ(preview(), QRect(16, 16, 138, 67));
    dialog_.BitBtn3Click();
    ASSERT_TRUE(errors_.empty());
    const PdfProbe pdf = probe_pdf(pdf_path());
    // A sheet printed in landscape would measure 297 x 210 mm. The upright size shows that the
    // orientation chosen in the set-up does not turn the page away from the miniature.
    EXPECT_NEAR(pdf.media_width_mm, 210.0, 0.5);
    EXPECT_NEAR(pdf.media_height_mm, 297.0, 0.5);
    ASSERT_EQ(pdf.images_mm.size(), 1u);
    EXPECT_NEAR(pdf.images_mm[0].left, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].top, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].width, 170.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].height, 83.0, 0.2);
}

TEST_F(DruckvorschauTest, PrinterSetUpConfirmsWithOkNotPrint) {
    // Qt's own set-up dialog, as the program shows it.
    QtPrinterDialogs qt_dialogs;
    // The fixture's dialog is tied to the recorder, so this test needs one of its own. The name
    // hides the fixture's preview() within this body.
    TForm_Druckvorschau preview(qt_dialogs);
    prepare(preview);
    QStringList buttons;
    QString title;
    // Queued before the click because the click returns only once the modal set-up has closed: the
    // timer fires in the event loop of that dialog. If no print dialog is found, title stays empty
    // and the check after the click fails.
    QTimer::singleShot(0, [&] {
        auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (setup == nullptr) {
            return;
        }
        title = setup->windowTitle();
        for (QPushButton* button : setup->findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                // The ampersand marks the shortcut letter and is removed, so "&OK" and "OK"
                // compare alike.
                buttons << button->text().remove(QLatin1Char('&'));
            }
        }
        // Ends the set-up's event loop; without it the click below would never return.
        setup->reject();
    });
    preview.BitBtn1->click();
    EXPECT_EQ(title, QStringLiteral("Drucker einrichten"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(u',').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Print"))) << buttons.join(u',').toStdString();
    EXPECT_FALSE(QFile::exists(pdf_path())) << "the set-up prints nothing";
}

TEST_F(DruckvorschauTest, APrinterStuckByAFailedStartIsReplaced) {
    // Qt leaves a PDF printer without a file active after its start failed.
    dialog_.printer().setOutputFileName(QString());
    {
        // The inner block ends the painter's life before the dialog uses the printer again.
        QPainter painter;
        ASSERT_FALSE(painter.begin(&dialog_.printer()));
    }
    // Makes sure the printer really is stuck, as otherwise the rest would pass without testing the
    // recovery.
    ASSERT_EQ(dialog_.printer().printerState(), QPrinter::Active);

    dialog_.BitBtn3Click();  // still without a file: a message, and the printer usable again
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(dialog_.printer().printerState(), QPrinter::Active);
    EXPECT_TRUE(dialog_.printer().fullPage());  // its settings carried over

    // The printer is asked for anew after the failed print, since the dialog may have put another
    // object in its place and a reference from before could dangle.
    dialog_.printer().setOutputFileName(pdf_path());
    EXPECT_EQ(dialog_.printer().outputFileName(), pdf_path());
    dialog_.BitBtn3Click();
    // Still the one error from the first attempt, as the list was not cleared: the second print
    // added none.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(probe_pdf(pdf_path()).pages, 1);
}

}  // namespace
}  // namespace monopx
