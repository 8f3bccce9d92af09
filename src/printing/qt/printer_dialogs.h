#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace monopx {

// The dialogs the print preview puts before the user. The main window's UserDialogs include
// them, so the window hands its own to the preview; tests pass a recording fake. `parent` is
// the preview.
class PrinterDialogs {
  public:
    virtual ~PrinterDialogs() = default;
    // The printer set-up on `printer`, the printer the prints go to; it only chooses the
    // printer and its settings, and its result is not looked at.
    virtual void set_up_printer(QWidget* parent, QPrinter& printer) = 0;
    // An error of printing, with one OK button.
    virtual void show_print_error(QWidget* parent, const QString& text) = 0;
};

// Qt's print dialog titled "Drucker einrichten" and a critical message box titled
// "Druckvorschau" (the preview's texts are German in both languages).
class QtPrinterDialogs final : public PrinterDialogs {
  public:
    void set_up_printer(QWidget* parent, QPrinter& printer) override;
    void show_print_error(QWidget* parent, const QString& text) override;
};

}  // namespace monopx
