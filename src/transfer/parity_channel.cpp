#include "transfer/parity_channel.h"

#include "transfer/kermit_packet.h"

namespace monopx {

namespace {

// The parity a frame with parity bits shows, among those it is consistent with: an S packet
// or its ACK (the characters 'S' and 'Y' have an even number of ones, SOH an odd one) always
// tells even, odd and mark apart; for anything else even is the likeliest.
Parity parity_shown(unsigned consistent) {
    for (Parity parity : {Parity::Even, Parity::Odd, Parity::Mark}) {
        if (consistent & parity_bit(parity)) {
            return parity;
        }
    }
    return Parity::None;
}

}  // namespace

bool ParityChannel::write(std::string_view bytes) {
    if (parity_ == Parity::None) {
        return line_.write(bytes);
    }
    std::string out(bytes);
    for (char& c : out) {
        c = static_cast<char>(with_parity(static_cast<unsigned char>(c), parity_));
    }
    return line_.write(out);
}

std::optional<std::string> ParityChannel::read(std::chrono::milliseconds wait) {
    if (wrong_) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = line_.read(wait);
    if (!bytes) {
        return bytes;
    }
    for (char& c : *bytes) {
        // Until the first frame settled it, bit 8 is dropped with None too: the packets of the
        // S exchange are 7-bit on any line.
        const bool strip = parity_ != Parity::None || watching_;
        const char raw = c;
        if (strip) {
            c = static_cast<char>(c & 0x7F);
        }
        if (watching_) {
            watch(raw);
            if (wrong_) {
                return std::nullopt;
            }
        }
    }
    return bytes;
}

void ParityChannel::watch(char raw) {
    const auto low = static_cast<char>(raw & 0x7F);
    if (low == kermit::kMark) {
        in_frame_ = true;
        frame_.assign(1, raw);
        return;
    }
    if (!in_frame_) {
        return;
    }
    if (frame_.size() == 1) {
        const int length = kermit::unchar(low);
        if (length < 3 || length > kermit::kMaxLengthTaken) {
            in_frame_ = false;
            return;
        }
        wanted_ = static_cast<std::size_t>(length) + 2;
    }
    frame_.push_back(raw);
    if (frame_.size() == wanted_) {
        in_frame_ = false;
        judge(consistent_parities(frame_));
    }
}

void ParityChannel::judge(unsigned consistent) {
    if (consistent == 0) {
        return;
    }
    const bool seven_bit = (consistent & parity_bit(Parity::Space)) != 0;
    if (parity_ == Parity::None) {
        watching_ = false;
        if (seven_bit) {
            return;
        }
        const Parity seen = parity_shown(consistent);
        if (adopt_) {
            parity_ = seen;
            adopt_(seen);
        } else {
            wrong_ =
                make_transfer_error(TransferErrorKind::WrongParity, std::string(parity_word(seen)));
        }
        return;
    }
    if (consistent & parity_bit(parity_)) {
        watching_ = false;
        return;
    }
    // 7-bit characters without the parity chosen: the other side uses none (or space, which
    // works with none alike).
    const Parity seen = seven_bit ? Parity::None : parity_shown(consistent);
    wrong_ = make_transfer_error(TransferErrorKind::WrongParity, std::string(parity_word(seen)));
}

}  // namespace monopx
