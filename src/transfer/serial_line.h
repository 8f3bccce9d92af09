#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "transfer/kermit_engine.h"
#include "transfer/transfer_error.h"

namespace monopx {

// Opens the serial port (name or device path) at `baud` through the POSIX terminal interface
// and runs the transfers one after the other on it (a GET and then FINISH); a later one runs
// only when the one before completed. Blocks until they end. No value when all completed.
std::optional<TransferError> run_serial_line_transfers(
    const std::vector<kermit::KermitEngine*>& engines, const std::string& port, int baud,
    const std::atomic<bool>* cancel = nullptr);

}  // namespace monopx
