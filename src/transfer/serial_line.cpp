#include "transfer/serial_line.h"

#include "transfer/kermit_link.h"
#include "transfer/termios_channel.h"

namespace monopx {

std::optional<TransferError> run_serial_line_transfers(
    const std::vector<kermit::KermitEngine*>& engines, const std::string& port, int baud,
    const std::atomic<bool>* cancel) {
    TermiosChannel line;
    if (auto error = line.open(port, baud)) {
        return error;
    }
    return kermit::run_transfers(engines, line, cancel);
}

}  // namespace monopx
