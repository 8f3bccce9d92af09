#include "transfer/kermit_receiver.h"

#include <string_view>

namespace monopx::kermit {

namespace {

// Packets a server or a client sends; a receiver that waits for a file cannot answer them.
constexpr std::string_view kCommandTypes = "RGCKI";

// How much longer than its own time-out the receiver stays after B: the sender waits the time
// we asked it for before it sends B again.
constexpr int kStayAfterBreakSeconds = 1;

}  // namespace

KermitReceiver::KermitReceiver(TransferOptions options, TransferProgress progress)
    : KermitEngine(options), progress_(std::move(progress)) {}

KermitReceiver::KermitReceiver(std::string name, TransferOptions options, TransferProgress progress)
    : KermitEngine(options), progress_(std::move(progress)), get_(std::move(name)) {}

std::string KermitReceiver::start() {
    if (get_.empty()) {
        return {};
    }
    // The server answers with its S packet, number 0 again.
    std::size_t taken = 0;
    return send_with_check('R', encode_data(get_, kMaxLength - 3, outgoing_, taken), 0, 1);
}

int KermitReceiver::wait_seconds() const {
    return state_ == State::Done ? options_.timeout_seconds + kStayAfterBreakSeconds
                                 : options_.timeout_seconds;
}

std::string KermitReceiver::cancel() {
    if (state_ == State::Done) {
        // Everything has arrived: there is nothing left to cancel.
        finish();
        return {};
    }
    return KermitEngine::cancel();
}

std::string KermitReceiver::nak(bool noisy) {
    const int limit = state_ == State::Init ? options_.first_packet_retries : options_.max_retries;
    if (over_limit(limit, noisy)) {
        return give_up();
    }
    if (state_ == State::Init && !get_.empty()) {
        // The server has not begun: the request again.
        return resend();
    }
    return send('N', {}, seq_);
}

std::string KermitReceiver::ack(std::string data) {
    reset_retries();
    last_ack_ = send('Y', std::move(data), seq_);
    seq_ = (seq_ + 1) % 64;
    return last_ack_;
}

std::string KermitReceiver::on_broken_frame() {
    if (state_ == State::Done) {
        return {};
    }
    return nak(true);
}

std::string KermitReceiver::on_timeout() {
    if (state_ == State::Done) {
        finish();
        return {};
    }
    return nak(false);
}

std::string KermitReceiver::on_frame(std::string_view frame) {
    const std::optional<Packet> packet = decode(frame);
    if (state_ == State::Done) {
        // Only a B sent again (our ACK got lost) is answered.
        if (packet && packet->type == 'B' && packet->seq == (seq_ + 63) % 64) {
            return last_ack_;
        }
        return {};
    }
    if (!packet) {
        return nak(true);
    }
    if (packet->type == 'E') {
        remote_error(*packet);
        return {};
    }
    if (packet->seq == seq_) {
        return take(*packet);
    }
    // The sender did not get our last ACK and sent its packet again.
    if (!last_ack_.empty() && packet->seq == (seq_ + 63) % 64) {
        return last_ack_;
    }
    return nak(true);
}

std::string KermitReceiver::take_init(const Packet& packet) {
    if (kCommandTypes.find(packet.type) != std::string_view::npos) {
        return fail(
            make_transfer_error(TransferErrorKind::Unsupported, std::string(1, packet.type)),
            "Unimplemented packet type");
    }
    if (packet.type != 'S') {
        return nak(true);
    }
    theirs_ = decode_init(packet.data);
    // The check the sender asked for is answered with the same: both then use it. The
    // calculator asks for the checksum set in its IOPAR (1, 2 or 3).
    const int check = theirs_.chkt;
    // Repeat counts are taken whenever the sender offers them: its prefix is answered.
    const std::string own = own_init(check, theirs_.rept);
    const Agreement agreement = agree(theirs_, decode_init(own));
    incoming_ = Prefixing{theirs_.qctl, agreement.qbin, agreement.rept};
    outgoing_.qbin = agreement.qbin;
    outgoing_.rept = agreement.rept;
    // The ACK of S still has block check 1; from the next packet on the agreed one.
    reset_retries();
    last_ack_ = send_with_check('Y', own, seq_, 1);
    seq_ = (seq_ + 1) % 64;
    check_type_ = agreement.check_type;
    state_ = State::FileHeader;
    return last_ack_;
}

std::string KermitReceiver::take(const Packet& packet) {
    switch (state_) {
        case State::Init:
            return take_init(packet);
        case State::FileHeader:
            if (packet.type == 'F' || packet.type == 'X') {
                current_ = ReceivedFile{decode_data(packet.data, incoming_), {}};
                state_ = State::Data;
                if (progress_) {
                    progress_(0, -1);
                }
                return ack();
            }
            if (packet.type == 'B') {
                std::string answer = ack();
                if (files_.empty()) {
                    finish_with(make_transfer_error(TransferErrorKind::NothingReceived));
                } else {
                    state_ = State::Done;
                    if (on_complete_) {
                        on_complete_();
                    }
                }
                return answer;
            }
            return ack();
        case State::Data:
            if (packet.type == 'D') {
                const std::string bytes = decode_data(packet.data, incoming_);
                if (static_cast<std::int64_t>(current_.bytes.size() + bytes.size()) >
                    options_.max_file_bytes) {
                    current_ = {};
                    return fail(make_transfer_error(TransferErrorKind::TooLarge), "File too large");
                }
                current_.bytes += bytes;
                if (progress_) {
                    progress_(static_cast<std::int64_t>(current_.bytes.size()), -1);
                }
                return ack();
            }
            if (packet.type == 'Z') {
                // "D" in the Z packet means the sender discards the file.
                if (decode_data(packet.data, incoming_) != "D") {
                    files_.push_back(std::move(current_));
                }
                current_ = {};
                state_ = State::FileHeader;
                return ack();
            }
            // Attributes and whatever else is acknowledged and not used.
            return ack();
        case State::Done:
            break;
    }
    return {};
}

}  // namespace monopx::kermit
