#pragma once

#include <QApplication>
#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "printing/qt/printer_dialogs.h"

namespace monopx::testing_support {

// The print preview's dialogs for tests: each printer set-up applies the next queued change
// to the printer it is given (none left: the set-up changes nothing), and every error of
// printing is recorded.
class RecordingPrinterDialogs : public PrinterDialogs {
  public:
    std::deque<std::function<void(QPrinter&)>> setups;  // what each set-up does, in order

    std::vector<QPrinter*> set_up;       // the printer each set-up was given
    std::vector<QString> set_up_titles;  // the title each set-up was given
    std::vector<QString> print_errors;
    // For each error: whether a busy cursor was still up when it was shown.
    std::vector<bool> busy_at_error;

    void set_up_printer(QWidget*, QPrinter& printer, const QString& title) override {
        set_up.push_back(&printer);
        set_up_titles.push_back(title);
        if (setups.empty()) {
            return;
        }
        const auto change = std::move(setups.front());
        setups.pop_front();
        change(printer);
    }
    void show_print_error(QWidget*, const QString& text) override {
        print_errors.push_back(text);
        busy_at_error.push_back(QApplication::overrideCursor() != nullptr);
    }
};

}  // namespace monopx::testing_support
