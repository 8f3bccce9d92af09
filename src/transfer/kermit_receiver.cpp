/*
 * Takes in the files of a batch and hands back, for each event on the line, the characters to send
 * in answer. on_frame() sorts out unreadable, repeated and misnumbered packets and passes only the
 * packet numbered seq_ to take(). There state_ goes from Init to FileHeader, then to Data and back
 * for each file. An accepted packet moves seq_ forward and leaves its ACK in last_ack_, from which
 * a repeat is answered.
 */
#include "transfer/kermit_receiver.h"

namespace monopx::kermit {

KermitReceiver::KermitReceiver(TransferOptions options, TransferProgress progress)
    : KermitEngine(options), progress_(std::move(progress)) {}

std::string KermitReceiver::start() {
    return {};
}

std::string KermitReceiver::nak() {
    // Waiting for S has a limit of its own. The count has to exceed the limit: with a limit of 5,
    // the sixth NAK since the last accepted packet ends the transfer instead.
    const int limit = state_ == State::Init ? options_.first_packet_retries : options_.max_retries;
    if (++retries_ > limit) {
        return fail(make_transfer_error(TransferErrorKind::TooManyRetries), "Too many retries");
    }
    return send('N', {}, seq_);
}

std::string KermitReceiver::ack(std::string data) {
    // An accepted packet clears the retry count, so the limits apply to one packet and not to the
    // whole transfer. The ACK must be built before seq_ moves on, because it carries the number of
    // the packet it answers.
    retries_ = 0;
    last_ack_ = send('Y', std::move(data), seq_);
    seq_ = (seq_ + 1) % 64;
    return last_ack_;
}

std::string KermitReceiver::on_broken_frame() {
    return nak();
}

std::string KermitReceiver::on_timeout() {
    return nak();
}

std::string KermitReceiver::on_frame(std::string_view frame) {
    const std::optional<Packet> packet = decode(frame);
    if (!packet) {
        return nak();
    }
    // An E packet is acted on whatever its number, and nothing is sent back.
    if (packet->type == 'E') {
        remote_error(*packet);
        return {};
    }
    if (packet->seq == seq_) {
        return take(*packet);
    }
    // The sender did not get our last ACK and sent its packet again.
    if (!last_ack_.empty() && packet->seq == (seq_ + 63) % 64) {
        // Adding 63 is one step back mod 64: while 0 is expected, a repeat carries 63. It bypasses
        // take(), so the bytes of a repeated D are not appended twice.
        return last_ack_;
    }
    return nak();
}

std::string KermitReceiver::take(const Packet& packet) {
    switch (state_) {
        case State::Init: {
            if (packet.type != 'S') {
                return nak();
            }
            theirs_ = decode_init(packet.data);
            // Our own parameters take the same way through decode_init() as theirs, so agree()
            // compares two sets read by the same rules.
            const InitParameters ours = decode_init(own_init());
            const Agreement agreement = agree(theirs_, ours);
            incoming_ = Prefixing{theirs_.qctl, agreement.qbin};
            outgoing_.qbin = agreement.qbin;
            // The ACK of S still has block check 1; from the next packet on the agreed one.
            retries_ = 0;
            last_ack_ = send_with_check('Y', own_init(), seq_, 1);
            seq_ = (seq_ + 1) % 64;
            check_type_ = agreement.check_type;
            state_ = State::FileHeader;
            return last_ack_;
        }
        case State::FileHeader:
            if (packet.type == 'F' || packet.type == 'X') {
                // Starting from a fresh ReceivedFile drops whatever an earlier file left in
                // current_.
                current_ = ReceivedFile{decode_data(packet.data, incoming_), {}};
                state_ = State::Data;
                if (progress_) {
                    progress_(0, -1);
                }
                return ack();
            }
            if (packet.type == 'B') {
                // The answer is built before the engine finishes and is returned in both cases, so
                // the sender gets its ACK of B even when no file was kept.
                std::string answer = ack();
                if (files_.empty()) {
                    finish_with(make_transfer_error(TransferErrorKind::NothingReceived));
                } else {
                    finish();
                }
                return answer;
            }
            return ack();
        case State::Data:
            if (packet.type == 'D') {
                current_.bytes += decode_data(packet.data, incoming_);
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
                // Reset for a kept file as well as a discarded one, since a moved-from string has
                // no specified content.
                current_ = {};
                state_ = State::FileHeader;
                return ack();
            }
            // Attributes and whatever else is acknowledged and not used.
            return ack();
    }
    return {};
}

}  // namespace monopx::kermit
