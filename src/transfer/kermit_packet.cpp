/*
 * Turns packets into line characters and back, and settles what two sides agree on. Outgoing bytes
 * are prefixed by encode_data, then encode_packet wraps them with LEN, SEQ, TYPE and the block
 * check. Incoming characters pass one at a time through FrameReader, whose finished frame
 * decode_frame verifies before decode_data undoes the prefixes. Check type and prefixing are
 * arguments throughout, so both ends must use the values that agree derives from the two sets of
 * init parameters. Only FrameReader keeps state between calls.
 */
#include "transfer/kermit_packet.h"

#include <algorithm>

namespace monopx::kermit {

namespace {

std::uint16_t crc_ccitt(std::string_view text) {
    // The reflected CCITT polynomial, as Kermit computes it: start 0, low bit first.
    std::uint16_t crc = 0;
    for (char ch : text) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408)
                            : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

// The 8th bit is ignored, so 0x80 to 0x9F and 0xFF count as control characters too.
bool is_control(unsigned char c) {
    const unsigned char low = c & 0x7F;
    return low < 32 || low == 127;
}

// Leaves out 63 to 95: after qctl, decode_data turns those into control characters, so a quoted
// prefix from that range would not come back as itself. It also keeps the answers 'Y' and 'N' from
// passing as prefixes.
bool is_prefix_character(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 33 && u <= 62) || (u >= 96 && u <= 126);
}

}  // namespace

std::string block_check(std::string_view text, int type) {
    if (type == 3) {
        const std::uint16_t crc = crc_ccitt(text);
        // The 16 bits are split 4, 6 and 6: 0xABCD gives 10, 47 and 13, sent as "*O-".
        return {tochar((crc >> 12) & 0x0F), tochar((crc >> 6) & 0x3F), tochar(crc & 0x3F)};
    }
    unsigned sum = 0;
    for (char ch : text) {
        sum += static_cast<unsigned char>(ch);
    }
    if (type == 2) {
        sum &= 07777;
        return {tochar(static_cast<int>((sum >> 6) & 0x3F)), tochar(static_cast<int>(sum & 0x3F))};
    }
    // Bits 6 and 7 are folded into the low six so that they still count: a sum of 200 gives 200 +
    // 3 = 203, and 203 & 63 = 11, sent as '+'.
    return {tochar(static_cast<int>((sum + ((sum & 192) / 64)) & 63))};
}

std::string encode_packet(const Packet& packet, int check_type, char eol, int npad, char padc) {
    std::string body;
    body.push_back(tochar(static_cast<int>(2 + packet.data.size()) + check_length(check_type)));
    body.push_back(tochar(packet.seq % 64));
    body.push_back(packet.type);
    body += packet.data;
    std::string line(static_cast<std::size_t>(std::max(npad, 0)), padc);
    line.push_back(kMark);
    line += body;
    line += block_check(body, check_type);
    line.push_back(eol);
    return line;
}

std::optional<Packet> decode_frame(std::string_view frame, int check_type) {
    const std::size_t check_size = static_cast<std::size_t>(check_length(check_type));
    // The size test comes first: it makes the reads of frame[0] to frame[2] and the substr(3)
    // below valid.
    if (frame.size() < 3 + check_size || unchar(frame[0]) != static_cast<int>(frame.size()) - 1) {
        return std::nullopt;
    }
    const std::string_view body = frame.substr(0, frame.size() - check_size);
    if (block_check(body, check_type) != frame.substr(body.size())) {
        return std::nullopt;
    }
    const int seq = unchar(frame[1]);
    if (seq < 0 || seq > 63) {
        return std::nullopt;
    }
    return Packet{seq, frame[2], std::string(body.substr(3))};
}

FrameReader::Result FrameReader::feed(char c) {
    // Tested before everything else, so a MARK resynchronises at once. Even when Broken is
    // returned, the new frame is already open.
    if (c == kMark) {
        const bool broken = in_frame_;
        in_frame_ = true;
        wanted_ = 0;
        frame_.clear();
        return broken ? Result::Broken : Result::None;
    }
    if (!in_frame_) {
        return Result::None;
    }
    if (frame_.empty()) {
        const int length = unchar(c);
        // LEN must cover at least SEQ, TYPE and one check character. After a refusal everything is
        // skipped until the next MARK.
        if (length < 3 || length > kMaxLengthTaken) {
            in_frame_ = false;
            return Result::Broken;
        }
        // LEN does not count itself, hence the extra one. frame_ keeps its text after completion
        // until the next MARK or break_off.
        wanted_ = static_cast<std::size_t>(length) + 1;
    }
    frame_.push_back(c);
    if (frame_.size() == wanted_) {
        in_frame_ = false;
        return Result::Frame;
    }
    return Result::None;
}

FrameReader::Result FrameReader::break_off() {
    const bool broken = in_frame_;
    in_frame_ = false;
    frame_.clear();
    return broken ? Result::Broken : Result::None;
}

std::string encode_byte(unsigned char byte, const Prefixing& prefixing) {
    std::string out;
    // The 8th bit goes first so that the tests below see the 7-bit byte: with '&' and '#', 0x81
    // becomes "&#A".
    if (prefixing.qbin && (byte & 0x80)) {
        out.push_back(*prefixing.qbin);
        byte &= 0x7F;
    }
    const char low = static_cast<char>(byte & 0x7F);
    if (is_control(byte)) {
        out.push_back(prefixing.qctl);
        out.push_back(ctl(static_cast<char>(byte)));
    } else if (low == prefixing.qctl || (prefixing.qbin && low == *prefixing.qbin) ||
               (prefixing.rept && low == *prefixing.rept)) {
        out.push_back(prefixing.qctl);
        out.push_back(static_cast<char>(byte));
    } else {
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

std::string encode_data(std::string_view bytes, std::size_t room, const Prefixing& prefixing,
                        std::size_t& taken) {
    std::string out;
    taken = 0;
    while (taken < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[taken]);
        std::string piece = encode_byte(byte, prefixing);
        std::size_t run = 1;
        if (prefixing.rept) {
            while (taken + run < bytes.size() && run < static_cast<std::size_t>(kMaxLength) &&
                   bytes[taken + run] == bytes[taken]) {
                ++run;
            }
            // A repeat costs two extra characters, so two plain bytes are cheaper unprefixed. Five
            // 'A' with '~' become "~%A".
            if (run >= 3 || (run == 2 && piece.size() >= 2)) {
                piece = std::string{*prefixing.rept, tochar(static_cast<int>(run))} + piece;
            } else {
                run = 1;
            }
        }
        // A piece that does not fit leaves its bytes for the next call. The longest piece is five
        // characters (repeat, count, 8th bit, control, byte); with less room `taken` can stay 0,
        // and a caller's loop would not advance.
        if (out.size() + piece.size() > room) {
            break;
        }
        out += piece;
        taken += run;
    }
    return out;
}

std::string decode_data(std::string_view data, const Prefixing& prefixing) {
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::size_t copies = 1;
        // Prefixes are undone in the order encode_data writes them: repeat, 8th bit, control. A
        // count of zero yields no copies, so the byte is dropped.
        if (prefixing.rept && data[i] == *prefixing.rept && i + 2 < data.size()) {
            copies = static_cast<std::size_t>(std::max(unchar(data[i + 1]), 0));
            i += 2;
        }
        unsigned char high = 0;
        if (prefixing.qbin && data[i] == *prefixing.qbin && i + 1 < data.size()) {
            high = 0x80;
            ++i;
        }
        auto c = static_cast<unsigned char>(data[i]);
        if (data[i] == prefixing.qctl && i + 1 < data.size()) {
            c = static_cast<unsigned char>(data[++i]);
            const unsigned char low = c & 0x7F;
            // Only '?' to '_' are images of control characters ('?' is DEL, '@' is NUL); anything
            // else after qctl, such as a quoted prefix, stands for itself.
            if ((low >= 63 && low <= 95)) {
                c = static_cast<unsigned char>(ctl(static_cast<char>(c)));
            }
        }
        out.append(copies, static_cast<char>(c | high));
    }
    return out;
}

std::string encode_init(const InitParameters& p) {
    return {tochar(p.maxl), tochar(p.time), tochar(p.npad), ctl(p.padc),
            tochar(p.eol),  p.qctl,         p.qbin,         static_cast<char>('0' + p.chkt),
            p.rept};
}

InitParameters decode_init(std::string_view data) {
    InitParameters p;
    auto field = [&](std::size_t i) -> std::optional<char> {
        if (i < data.size() && data[i] != ' ') {
            return data[i];
        }
        return std::nullopt;
    };
    if (auto c = field(0)) {
        p.maxl = std::clamp(unchar(*c), 10, kMaxLength);
    }
    if (auto c = field(1)) {
        p.time = std::max(unchar(*c), 0);
    }
    if (auto c = field(2)) {
        p.npad = std::clamp(unchar(*c), 0, 94);
    }
    if (auto c = field(3)) {
        p.padc = ctl(*c);
    }
    if (auto c = field(4)) {
        p.eol = static_cast<char>(std::clamp(unchar(*c), 0, 31));
    }
    if (auto c = field(5)) {
        p.qctl = *c;
    }
    if (auto c = field(6)) {
        p.qbin = *c;
    }
    // Any other check type keeps the default 1, so check_length is not given a type that
    // block_check cannot produce.
    if (auto c = field(7); c && *c >= '1' && *c <= '3') {
        p.chkt = *c - '0';
    }
    if (auto c = field(8)) {
        p.rept = *c;
    }
    return p;
}

Agreement agree(const InitParameters& sender, const InitParameters& receiver) {
    Agreement a;
    a.check_type = sender.chkt == receiver.chkt ? sender.chkt : 1;
    const char s = sender.qbin;
    const char r = receiver.qbin;
    // One side must name a prefix and the other accept it: '&' with 'Y' gives '&', while 'Y' with
    // 'Y' gives none.
    if (is_prefix_character(s) && (r == 'Y' || r == s)) {
        a.qbin = s;
    } else if (is_prefix_character(r) && s == 'Y') {
        a.qbin = r;
    }
    const char rept = sender.rept;
    // A repeat prefix equal to another prefix in use would make the data ambiguous to decode, so
    // repeats are then left off.
    const bool clash = rept == sender.qctl || rept == receiver.qctl || (a.qbin && *a.qbin == rept);
    if (is_prefix_character(rept) && receiver.rept == rept && !clash) {
        a.rept = rept;
    }
    return a;
}

}  // namespace monopx::kermit
