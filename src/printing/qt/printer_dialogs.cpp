#include "printing/qt/printer_dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace monopx {

void QtPrinterDialogs::set_up_printer(QWidget* parent, QPrinter& printer, const QString& title) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The set-up only chooses the printer; "&Drucken" prints. Its confirming button says so
    // with Qt's own OK text, not Qt's "Print".
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
            ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
        }
    }
    dialog.exec();
}

void QtPrinterDialogs::show_print_error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, parent != nullptr ? parent->windowTitle() : QString(), text);
}

}  // namespace monopx
