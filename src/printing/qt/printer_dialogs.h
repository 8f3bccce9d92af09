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
    // printer and its settings, and its result is not looked at. `title`: the dialog's title
    // in the preview's language.
    virtual void set_up_printer(QWidget* parent, QPrinter& printer, const QString& title) = 0;
    // An error of printing, with one OK button, titled like the preview.
    virtual void show_print_error(QWidget* parent, const QString& text) = 0;
};

// Qt's print dialog and a critical message box titled like the preview.
class QtPrinterDialogs final : public PrinterDialogs {
  public:
    void set_up_printer(QWidget* parent, QPrinter& printer, const QString& title) override;
    void show_print_error(QWidget* parent, const QString& text) override;
};

}  // namespace monopx
