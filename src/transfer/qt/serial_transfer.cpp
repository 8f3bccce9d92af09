/*
 * Opens a serial port as a local SerialChannel and runs one Kermit engine, or several in turn,
 * over it, returning either the error from opening or whatever the link code returns.
 */
#include "transfer/qt/serial_transfer.h"

#include "transfer/qt/serial_channel.h"

namespace monopx {

std::optional<TransferError> run_serial_transfer(kermit::KermitEngine& engine, const QString& port,
                                                 int baud, const std::atomic<bool>* cancel,
                                                 kermit::LineCount* count) {
    SerialChannel line;
    // If the port does not open, its error is the result and the engine is never run.
    if (auto error = line.open(port, baud)) {
        return error;
    }
    return kermit::run_transfer(engine, line, cancel, count);
}

std::optional<TransferError> run_serial_transfers(const std::vector<kermit::KermitEngine*>& engines,
                                                  const QString& port, int baud,
                                                  const std::atomic<bool>* cancel) {
    SerialChannel line;
    if (auto error = line.open(port, baud)) {
        return error;
    }
    // The one channel serves the whole list and lives until this call returns.
    return kermit::run_transfers(engines, line, cancel);
}

}  // namespace monopx
