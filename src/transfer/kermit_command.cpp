/*
 * Sends one G packet as sequence 0 and repeats it until an ACK of 0, an error packet or too many
 * retries end the exchange.
 */
#include "transfer/kermit_command.h"

namespace monopx::kermit {

KermitCommand::KermitCommand(std::string command, TransferOptions options)
    : KermitEngine(options), command_(std::move(command)) {}

std::string KermitCommand::start() {
    // Without an S exchange both sides use block check 1.
    return send_with_check('G', command_, 0, 1);
}

std::string KermitCommand::on_frame(std::string_view frame) {
    const std::optional<Packet> packet = decode(frame);
    if (!packet) {
        return retry(options_.max_retries, true);
    }
    if (packet->type == 'E') {
        remote_error(*packet);
        return {};
    }
    if (packet->type == 'Y' && packet->seq == 0) {
        finish();
        return {};
    }
    // A NAK counts as noise; other packets, such as an ACK of 3, cost a retry without blaming the
    // line.
    return retry(options_.max_retries, packet->type == 'N');
}

std::string KermitCommand::on_broken_frame() {
    return retry(options_.max_retries, true);
}

std::string KermitCommand::on_timeout() {
    return retry(options_.max_retries, false);
}

}  // namespace monopx::kermit
