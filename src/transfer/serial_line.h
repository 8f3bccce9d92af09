#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "transfer/byte_channel.h"
#include "transfer/kermit_engine.h"
#include "transfer/parity.h"
#include "transfer/transfer_error.h"

namespace monopx {

// How a serial line is set up: the port (name or device path), its speed and the character
// parity the calculator's IOPAR has.
struct SerialLineSettings {
    std::string port;
    int baud = 9600;
    Parity parity = Parity::None;
};

// Opens the serial port through the POSIX terminal interface, with the parity in software,
// and runs the transfers one after the other on it (a GET and then FINISH); a later one runs
// only when the one before completed. Blocks until they end. No value when all completed.
// The engines are told the parity; with None and a receiver first, a first frame that comes
// with parity sets it for the line and every engine (`adopted` is told, on this thread).
std::optional<TransferError> run_serial_line_transfers(
    const std::vector<kermit::KermitEngine*>& engines, const SerialLineSettings& settings,
    const std::atomic<bool>* cancel = nullptr, const std::function<void(Parity)>& adopted = {});

// The same over a line already open (a pseudo-terminal in a test).
std::optional<TransferError> run_line_transfers(const std::vector<kermit::KermitEngine*>& engines,
                                                ByteChannel& line, Parity parity,
                                                const std::atomic<bool>* cancel = nullptr,
                                                const std::function<void(Parity)>& adopted = {});

}  // namespace monopx
