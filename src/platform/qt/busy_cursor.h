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

}  // namespace monopx
