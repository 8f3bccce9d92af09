// The engine on a PDF printer: one A4 page with the picture at its rectangle in millimetres,
// and no job left open when a print cannot be laid out or begun.

#include "printing/qt/print_engine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include "printing/pdf_probe.h"
#include "printing/qt/picture_box.h"

namespace monopx {
namespace {

class PrintEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setOutputFileName(pdf_path());
        container_.resize(351, 308);
        box_ = new PictureBox(&container_);
        box_->setGeometry(178, 24, 138, 67);
        QImage picture(393, 192, QImage::Format_Mono);
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        picture.fill(0);
        box_->set_picture(picture);
    }

    QString pdf_path() const { return folder_.filePath(QStringLiteral("druck.pdf")); }

    Rect print(Rect paper) {
        return drucke_steuerelement(&container_, Rect{178, 24, 316, 91}, paper, *box_, printer_);
    }

    QTemporaryDir folder_;
    QPrinter printer_{QPrinter::HighResolution};
    QWidget container_;
    PictureBox* box_ = nullptr;
};

TEST_F(PrintEngineTest, PrintsOneA4PageWithThePictureAtItsMillimetres) {
    printer_.setFullPage(true);  // printable area = the whole A4 sheet, margins 0
    const PrinterMetrics metrics = printer_metrics(printer_);
    EXPECT_EQ(metrics.horz_size, 210);
    EXPECT_EQ(metrics.vert_size, 297);

    const Rect target = print(Rect{20, 20, 190, 103});
    const double ppmm_x = static_cast<double>(metrics.horz_res) / metrics.horz_size;
    const double ppmm_y = static_cast<double>(metrics.vert_res) / metrics.vert_size;
    EXPECT_NEAR(target.left / ppmm_x, 20.0, 0.1);
    EXPECT_NEAR(target.top / ppmm_y, 20.0, 0.1);
    EXPECT_NEAR(target.width(), 170 * ppmm_x, 1.0);
    EXPECT_NEAR(target.height(), 83 * ppmm_y, 1.0);
    EXPECT_EQ(printer_.printerState(), QPrinter::Idle);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const PdfProbe pdf = probe_pdf(pdf_path());
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_NEAR(pdf.media_width_mm, 210.0, 0.5);
    EXPECT_NEAR(pdf.media_height_mm, 297.0, 0.5);
    // The picture is drawn once, 170 x 83 mm at 20, 20 mm from the sheet's top-left corner.
    ASSERT_EQ(pdf.images_mm.size(), 1u);
    EXPECT_NEAR(pdf.images_mm[0].left, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].top, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].width, 170.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].height, 83.0, 0.2);
}

TEST_F(PrintEngineTest, PageMarginsMoveThePictureAsOnACentredA4Sheet) {
    // A printable area 10 mm smaller on every side: the picture still lands 20 mm from the
    // sheet's edge, since the area is centred on the sheet.
    printer_.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const PrinterMetrics metrics = printer_metrics(printer_);
    EXPECT_EQ(metrics.horz_size, 190);
    EXPECT_EQ(metrics.vert_size, 277);
    print(Rect{20, 20, 190, 103});
    const PdfProbe pdf = probe_pdf(pdf_path());
    ASSERT_EQ(pdf.images_mm.size(), 1u);
    EXPECT_NEAR(pdf.images_mm[0].left, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].top, 20.0, 0.2);
    EXPECT_NEAR(pdf.images_mm[0].width, 170.0, 0.2);
}

TEST_F(PrintEngineTest, ALandscapePageChosenForThePrinterStillPrintsThePortraitSheet) {
    // What the miniature shows: the sheet upright, the picture 20 mm from its top-left corner.
    for (bool full_page : {true, false}) {
        printer_.setFullPage(full_page);
        printer_.setPageMargins(QMarginsF(10, 5, 10, 5), QPageLayout::Millimeter);
        printer_.setPageOrientation(QPageLayout::Landscape);
        print(Rect{20, 20, 190, 103});
        const PdfProbe pdf = probe_pdf(pdf_path());
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_NEAR(pdf.media_width_mm, 210.0, 0.5) << full_page;
        EXPECT_NEAR(pdf.media_height_mm, 297.0, 0.5) << full_page;
        ASSERT_EQ(pdf.images_mm.size(), 1u);
        EXPECT_NEAR(pdf.images_mm[0].left, 20.0, 0.2) << full_page;
        EXPECT_NEAR(pdf.images_mm[0].top, 20.0, 0.2) << full_page;
        EXPECT_NEAR(pdf.images_mm[0].width, 170.0, 0.2) << full_page;
        EXPECT_NEAR(pdf.images_mm[0].height, 83.0, 0.2) << full_page;
    }
}

TEST_F(PrintEngineTest, ACallThatCannotBeLaidOutOrBegunLeavesNoJobOpen) {
    EXPECT_THROW(drucke_steuerelement(&container_, Rect{178, 24, 178, 91}, Rect{20, 20, 190, 103},
                                      *box_, printer_),
                 PrintGeometryError);
    EXPECT_FALSE(QFile::exists(pdf_path()));

    printer_.setOutputFileName(folder_.filePath(QStringLiteral("no/such/folder/druck.pdf")));
    EXPECT_THROW(print(Rect{20, 20, 190, 103}), PrintError);
    EXPECT_NE(printer_.printerState(), QPrinter::Active);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Without a printer Qt offers a PDF printer without a file, whose start would fail and
    // leave it stuck: refused before it begins.
    printer_.setOutputFileName(QString());
    EXPECT_THROW(print(Rect{20, 20, 190, 103}), PrintError);
    EXPECT_NE(printer_.printerState(), QPrinter::Active);

    // The next print goes through.
    printer_.setOutputFileName(pdf_path());
    print(Rect{20, 20, 190, 103});
    EXPECT_EQ(probe_pdf(pdf_path()).pages, 1);
}

}  // namespace
}  // namespace monopx
