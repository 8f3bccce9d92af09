#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

#include "messages/language.h"
#include "printing/print_geometry.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace monopx {

class PictureBox;
class PrinterDialogs;
class SpinButton;

// The print preview: the picture is placed on an A4 sheet by four whole numbers of
// millimetres (left, top, width, height), shown on a miniature sheet and printed there. Its
// texts follow the main window's language. Created once and kept: the field texts and the
// preview's place last from one opening to the next.
class TForm_Druckvorschau : public QDialog {
    Q_OBJECT

  public:
    // The printer set-up and the errors of printing go through `dialogs`, which outlives
    // the preview.
    explicit TForm_Druckvorschau(PrinterDialogs& dialogs, QWidget* parent = nullptr);
    ~TForm_Druckvorschau() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* x = nullptr;
    QLineEdit* y = nullptr;
    QLineEdit* breite = nullptr;
    QLineEdit* hoehe = nullptr;
    SpinButton* SpinButton1 = nullptr;
    SpinButton* SpinButton2 = nullptr;
    SpinButton* SpinButton3 = nullptr;
    SpinButton* SpinButton4 = nullptr;
    QFrame* Panel1 = nullptr;  // the miniature A4 sheet, 170 x 240 pixels for 210 x 297 mm
    PictureBox* Image = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "&Abbruch"
    QPushButton* BitBtn3 = nullptr;  // "&Drucken"
    QPushButton* BitBtn1 = nullptr;  // "Drucker einrichten"

    // The printer the prints go to, chosen in the printer set-up dialog. Valid until the next
    // print or set-up, which may replace a printer stuck by a failed start.
    QPrinter& printer();
    // Pixels of the miniature sheet per millimetre, fixed at creation.
    PreviewScale scale() const { return scale_; }

    // The texts of the preview and of its printer set-up in `language`; German until then.
    void set_language(Language language);

    // The main window's view for the preview; then the dialog is shown modally.
    void set_picture(const QImage& view);

    void FormCreate();
    // Places the preview from the four fields (also at each activation of the dialog).
    void FormActivate();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void SpinButton3UpClick();
    void SpinButton3DownClick();
    void SpinButton4UpClick();
    void SpinButton4DownClick();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Language language_ = Language::German;
    void build();
    // The buttons' glyphs (the red cross, the printer), painted once before the first showing.
    void paint_glyphs();
    void step(QLineEdit* field, int delta);
    void report(const QString& message);
    // Prints run to their end within one click, so a printer still active outside a print is
    // stuck from a start that failed and would refuse every later print and setting: it is
    // replaced by a fresh printer with the same settings.
    void renew_stuck_printer();

    PrinterDialogs& dialogs_;
    std::unique_ptr<QPrinter> printer_;
    PreviewScale scale_;
};

}  // namespace monopx
