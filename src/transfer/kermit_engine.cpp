/*
 * Common ground of the Kermit exchanges: it encodes packets, keeps the last one for repeats,
 * counts retries and ends the exchange with an error. Methods that answer return the bytes for the
 * caller to send, and an empty string means there is nothing to send. Once finished_ is set,
 * feed_frames passes no more frames to the engine.
 */
#include "transfer/kermit_engine.h"

#include <algorithm>

#include "transfer/peer_text.h"

namespace monopx::kermit {

std::string KermitEngine::cancel() {
    return fail(make_transfer_error(TransferErrorKind::Cancelled), "Cancelled by the user");
}

std::string KermitEngine::send(char type, std::string data, int seq) {
    return send_with_check(type, std::move(data), seq, check_type_);
}

std::string KermitEngine::send_with_check(char type, std::string data, int seq, int check_type) {
    // Sequence numbers wrap at 64, so 64 goes out as 0. The encoded bytes are kept, so a repeat is
    // identical to the first sending.
    last_sent_ = encode_packet(Packet{seq % 64, type, std::move(data)}, check_type, theirs_.eol,
                               theirs_.npad, theirs_.padc);
    return last_sent_;
}

std::string KermitEngine::resend() {
    return last_sent_;
}

// With limit 3 and retries_ at 0, three calls allow a repeat and the fourth gives up. One noisy
// call is enough to make give_up() report a noisy line.
bool KermitEngine::over_limit(int limit, bool noisy) {
    noisy_ = noisy_ || noisy;
    return ++retries_ > limit;
}

std::string KermitEngine::give_up() {
    return fail(make_transfer_error(noisy_ ? TransferErrorKind::NoisyLine
                                           : TransferErrorKind::TooManyRetries),
                "Too many retries");
}

std::string KermitEngine::retry(int limit, bool noisy) {
    if (over_limit(limit, noisy)) {
        return give_up();
    }
    return resend();
}

std::string KermitEngine::fail(TransferError error, std::string_view text_for_other_side) {
    // The first ending stands: a cancel after it neither replaces the error nor sends a second
    // packet.
    if (finished_) {
        return {};
    }
    std::size_t taken = 0;
    // Sequence, type and check count towards the packet length: maxl 94 with a one-character check
    // leaves 91 for the text.
    const std::size_t room = static_cast<std::size_t>(theirs_.maxl - 2 - check_length(check_type_));
    error_data_ = encode_data(text_for_other_side, room, outgoing_, taken);
    std::string packet = send('E', error_data_, error_seq());
    error_ = std::move(error);
    finished_ = true;
    return packet;
}

// Answers a side that missed the error packet, under the number it now waits for: an ACK of 63
// gets 0. An E packet gets no answer, or two failed sides could keep answering each other.
std::string KermitEngine::error_again(std::string_view frame) const {
    const std::optional<Packet> packet = decode(frame);
    if (!finished_ || error_data_.empty() || !packet || packet->type == 'E') {
        return {};
    }
    // A receiver's ACK of n waits for n + 1, its NAK of n for n; a sender's packet n for the
    // answer to n.
    const int seq = packet->type == 'Y' ? (packet->seq + 1) % 64 : packet->seq;
    return encode_packet(Packet{seq, 'E', error_data_}, check_type_, theirs_.eol, theirs_.npad,
                         theirs_.padc);
}

void KermitEngine::remote_error(const Packet& packet) {
    // The text is the other side's: it is shown, so its control characters are written out.
    error_ = make_transfer_error(TransferErrorKind::RemoteError,
                                 printable_text(decode_data(packet.data, incoming_)));
    finished_ = true;
}

std::optional<Packet> KermitEngine::decode(std::string_view frame) const {
    if (auto packet = decode_frame(frame, check_type_)) {
        return packet;
    }
    // S packets always carry block check 1, so a sender repeating its S after a stronger check was
    // agreed is still understood. Other types must pass the agreed check.
    if (check_type_ != 1) {
        if (auto packet = decode_frame(frame, 1); packet && packet->type == 'S') {
            return packet;
        }
    }
    return std::nullopt;
}

std::string KermitEngine::own_init(int check_type, char repeat_prefix) const {
    InitParameters own;
    own.maxl = std::clamp(options_.packet_length, 20, kMaxLength);
    own.time = options_.timeout_seconds;
    own.qctl = outgoing_.qctl;
    // Over a 7-bit line 8-bit bytes need the prefix; over an 8-bit one it is only agreed to.
    own.qbin = options_.parity == Parity::None ? 'Y' : kEightBitPrefix;
    own.chkt = check_type;
    own.rept = repeat_prefix;
    return encode_init(own);
}

void feed_frames(KermitEngine& engine, FrameReader& reader, std::string_view bytes,
                 const std::function<void(const std::string&)>& answer) {
    for (char c : bytes) {
        // Asked before each byte, because the frame just handled may have ended the exchange; the
        // remaining bytes are then dropped.
        if (engine.finished()) {
            break;
        }
        switch (reader.feed(c)) {
            case FrameReader::Result::Frame:
                answer(engine.on_frame(reader.frame()));
                break;
            case FrameReader::Result::Broken:
                answer(engine.on_broken_frame());
                break;
            case FrameReader::Result::None:
                break;
        }
    }
}

std::string answers_to(KermitEngine& engine, FrameReader& reader, std::string_view bytes) {
    std::string answers;
    feed_frames(engine, reader, bytes, [&](const std::string& answer) { answers += answer; });
    return answers;
}

}  // namespace monopx::kermit
