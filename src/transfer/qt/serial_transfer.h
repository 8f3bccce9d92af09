#pragma once

#include <QString>
#include <atomic>
#include <optional>
#include <vector>

#include "transfer/kermit_engine.h"
#include "transfer/kermit_link.h"
#include "transfer/serial_setting.h"
#include "transfer/transfer_error.h"

namespace monopx {

// Opens the serial port (name or device path) at `baud` and runs one side of a transfer over
// it; blocks until the transfer ends, so call it off the GUI thread. No value when it completed.
std::optional<TransferError> run_serial_transfer(kermit::KermitEngine& engine, const QString& port,
                                                 int baud,
                                                 const std::atomic<bool>* cancel = nullptr,
                                                 kermit::LineCount* count = nullptr);

// The same for several transfers one after the other on the port opened once (a GET and then
// FINISH); a later one runs only when the one before completed.
std::optional<TransferError> run_serial_transfers(const std::vector<kermit::KermitEngine*>& engines,
                                                  const QString& port, int baud,
                                                  const std::atomic<bool>* cancel = nullptr);

}  // namespace monopx
