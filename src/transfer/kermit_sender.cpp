/*
 * Runs the sending side of a Kermit transfer as a state machine whose handlers return the next
 * frame to transmit, or an empty string when nothing is to go out. After start has produced S, a
 * frame that confirms the current packet goes to acknowledged, which advances seq_ and state_ and
 * builds the next packet. A NAK, a damaged frame or silence usually goes to again, which repeats
 * the current one. Only one packet is outstanding at a time, so sent_ and pending_ suffice to tell
 * where the file continues.
 */
#include "transfer/kermit_sender.h"

#include <algorithm>

namespace monopx::kermit {

KermitSender::KermitSender(std::string file_name, std::string bytes, TransferOptions options,
                           TransferProgress progress)
    : KermitEngine(options),
      file_name_(std::move(file_name)),
      bytes_(std::move(bytes)),
      progress_(std::move(progress)) {}

std::string KermitSender::start() {
    state_ = State::Init;
    seq_ = 0;
    // S goes out with check type 1 because the type for the later packets is agreed only when its
    // ACK comes.
    return send_with_check('S', own_init(options_.check_type), seq_, 1);
}

std::string KermitSender::on_frame(std::string_view frame) {
    const std::optional<Packet> packet = decode(frame);
    if (!packet) {
        return again(true, false);
    }
    if (packet->type == 'E') {
        remote_error(*packet);
        return {};
    }
    // seq_ counts on without wrapping while packet numbers wrap at 64: with seq_ at 64, current is
    // 0 and the packet before it is (0 + 63) % 64 = 63.
    const int current = seq_ % 64;
    if (packet->type == 'Y' && packet->seq == current) {
        return acknowledged(*packet);
    }
    // A NAK for the next packet means the current one arrived.
    if (packet->type == 'N' && packet->seq == (current + 1) % 64 && state_ != State::Init) {
        // The ACK made up here has no data, so Data cannot take it for a cancel. Init is excluded
        // above because the real ACK of S carries the receiver's parameters.
        return acknowledged(Packet{current, 'Y', {}});
    }
    if (packet->type == 'N') {
        return again(true, false);
    }
    if (packet->type == 'Y' && packet->seq == (current + 63) % 64 && state_ != State::Init) {
        if (late_acks_ > 0) {
            --late_acks_;
            return {};
        }
        // The receiver repeats its last ACK when the current packet came damaged.
        return again(true, false);
    }
    return {};
}

std::string KermitSender::on_broken_frame() {
    return again(true, false);
}

std::string KermitSender::on_timeout() {
    if (state_ == State::Break) {
        // Z was acknowledged: the receiver has the file and may have gone already.
        finish();
        return {};
    }
    // The packet or its ACK may only be late: the copy sent now may be acknowledged too.
    return again(false, true);
}

std::string KermitSender::again(bool noisy, bool may_be_acknowledged_twice) {
    if (over_limit(options_.max_retries, noisy)) {
        if (state_ == State::Break) {
            finish();
            return {};
        }
        return give_up();
    }
    if (may_be_acknowledged_twice) {
        ++extra_copies_;
    }
    return resend();
}

std::string KermitSender::acknowledged(const Packet& ack) {
    // Two timeouts on one packet leave extra_copies_ at 2: its first ACK moves on, and the next
    // two with that number are swallowed instead of each causing another resend.
    late_acks_ = extra_copies_;
    extra_copies_ = 0;
    reset_retries();
    ++seq_;
    switch (state_) {
        case State::Init: {
            theirs_ = decode_init(ack.data);
            InitParameters ours = decode_init(own_init(options_.check_type));
            const Agreement agreement = agree(ours, theirs_);
            check_type_ = agreement.check_type;
            outgoing_.qbin = agreement.qbin;
            outgoing_.rept = agreement.rept;
            incoming_ = Prefixing{theirs_.qctl, agreement.qbin, agreement.rept};
            if (options_.parity != Parity::None && !agreement.qbin && has_eight_bit_byte()) {
                // The line would overwrite bit 8 with the parity: the file would arrive wrong.
                return fail(make_transfer_error(TransferErrorKind::EightBitRefused),
                            "8th-bit prefixing is needed");
            }
            state_ = State::FileHeader;
            std::size_t taken = 0;
            // The packet length covers sequence number, type, data and check, so a maxl of 94 with
            // a 1-character check leaves 91 characters of encoded data.
            const auto room = static_cast<std::size_t>(theirs_.maxl - 2 - check_type_);
            return send('F', encode_data(file_name_, room, outgoing_, taken), seq_);
        }
        case State::FileHeader:
            state_ = State::Data;
            if (progress_) {
                progress_(0, static_cast<std::int64_t>(bytes_.size()));
            }
            return next_data_or_end();
        case State::Data:
            if (ack.data == "X" || ack.data == "Z") {
                return fail(make_transfer_error(TransferErrorKind::RemoteCancelled),
                            "Cancelled by the receiver");
            }
            // pending_ counts file bytes, not encoded characters, and is added only on the ACK, so
            // sent_ never runs ahead of what the receiver has confirmed.
            sent_ += pending_;
            pending_ = 0;
            if (progress_) {
                progress_(static_cast<std::int64_t>(sent_),
                          static_cast<std::int64_t>(bytes_.size()));
            }
            return next_data_or_end();
        case State::EndOfFile:
            state_ = State::Break;
            return send('B', {}, seq_);
        case State::Break:
            finish();
            return {};
    }
    return {};
}

bool KermitSender::has_eight_bit_byte() const {
    const auto high = [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; };
    return std::any_of(bytes_.begin(), bytes_.end(), high) ||
           std::any_of(file_name_.begin(), file_name_.end(), high);
}

std::string KermitSender::next_data_or_end() {
    // An empty file meets this at once and goes from F straight to Z without a D packet.
    if (sent_ >= bytes_.size()) {
        state_ = State::EndOfFile;
        return send('Z', {}, seq_);
    }
    const auto room = static_cast<std::size_t>(theirs_.maxl - 2 - check_type_);
    std::string data =
        encode_data(std::string_view(bytes_).substr(sent_), room, outgoing_, pending_);
    return send('D', std::move(data), seq_);
}

}  // namespace monopx::kermit
