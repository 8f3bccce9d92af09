#pragma once

#include <QApplication>

namespace monopx {

// The hourglass for the life of one long operation, put back however the operation ends
// (also by an exception or an early return).
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The normal arrow for the whole application again, whatever hourglasses were set before
// (the splash's and the language dialog's are never taken back by themselves).
inline void restore_normal_cursor() {
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace monopx
