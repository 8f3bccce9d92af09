/*
 * Runs Kermit engines in turn over a byte line wrapped in a software parity layer, after opening
 * the port if needed, and keeps the engines' parity in step with the line's.
 */
#include "transfer/serial_line.h"

#include "transfer/kermit_link.h"
#include "transfer/parity_channel.h"
#include "transfer/termios_channel.h"

namespace monopx {

std::optional<TransferError> run_line_transfers(const std::vector<kermit::KermitEngine*>& engines,
                                                ByteChannel& line, Parity parity,
                                                const std::atomic<bool>* cancel,
                                                const std::function<void(Parity)>& adopted) {
    for (kermit::KermitEngine* engine : engines) {
        engine->set_parity(parity);
    }
    std::function<void(Parity)> adopt;
    // Adoption is limited to "none" with a first engine that answers the other side's first frame;
    // otherwise `adopt` stays empty.
    if (parity == Parity::None && !engines.empty() && engines.front()->answers_first_frame()) {
        adopt = [&](Parity seen) {
            for (kermit::KermitEngine* engine : engines) {
                engine->set_parity(seen);
            }
            // Calling an empty std::function would throw, and `adopted` is empty by default.
            if (adopted) {
                adopted(seen);
            }
        };
    }
    ParityChannel with_parity(line, parity, adopt);
    return kermit::run_transfers(engines, with_parity, cancel);
}

std::optional<TransferError> run_serial_line_transfers(
    const std::vector<kermit::KermitEngine*>& engines, const SerialLineSettings& settings,
    const std::atomic<bool>* cancel, const std::function<void(Parity)>& adopted) {
    TermiosChannel line;
    if (auto error = line.open(settings.port, settings.baud)) {
        return error;
    }
    return run_line_transfers(engines, line, settings.parity, cancel, adopted);
}

}  // namespace monopx
