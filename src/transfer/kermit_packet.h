#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace monopx::kermit {

// Basic Kermit packets: MARK (SOH), LEN, SEQ, TYPE, DATA, CHECK, then the end-of-line
// character. LEN counts the characters from SEQ through CHECK; SEQ is the packet number mod 64.

inline constexpr char kMark = 1;
inline constexpr int kMaxLength = 94;  // the largest LEN without long packets
// The largest LEN a frame is taken with. C-Kermit, asked for 94 with block check 3, sends LEN
// 95 (the character DEL); the block check still guards the frame.
inline constexpr int kMaxLengthTaken = kMaxLength + 1;

constexpr char tochar(int x) {
    return static_cast<char>(x + 32);
}
constexpr int unchar(char c) {
    return static_cast<unsigned char>(c) - 32;
}
constexpr char ctl(char c) {
    return static_cast<char>(static_cast<unsigned char>(c) ^ 64);
}

// Number of characters of block check type 1, 2 or 3.
constexpr int check_length(int type) {
    return type;
}

// The block check of `text` (the packet from LEN through the last DATA character):
// type 1 a 6-bit sum, type 2 a 12-bit sum, type 3 the 16-bit CRC-CCITT, as printable characters.
std::string block_check(std::string_view text, int type);

struct Packet {
    int seq = 0;
    char type = 0;
    std::string data{};  // as on the line, still prefixed
    friend bool operator==(const Packet&, const Packet&) = default;
};

// The characters of a packet from MARK to CHECK, followed by `eol` and preceded by `npad`
// copies of `padc`. Precondition: the data fits, LEN <= kMaxLength.
std::string encode_packet(const Packet& packet, int check_type, char eol = '\r', int npad = 0,
                          char padc = 0);

// A frame is what follows MARK, from LEN through CHECK. No value when the length or the block
// check does not match.
std::optional<Packet> decode_frame(std::string_view frame, int check_type);

// Cuts frames out of the bytes of the line: everything outside MARK ... CHECK is skipped. Inside
// a frame every byte but MARK counts, control characters included: a sender may leave some of
// them unprefixed. A MARK inside a frame ends it early and starts a new one.
class FrameReader {
  public:
    enum class Result { None, Frame, Broken };

    // Takes one byte; Frame when it completed a frame (see frame()), Broken when it ended one
    // that had begun.
    Result feed(char c);
    const std::string& frame() const { return frame_; }
    // True while a frame has begun and not ended.
    bool in_frame() const { return in_frame_; }
    // Ends the frame that has begun (the line fell silent in it): Broken when one had begun.
    Result break_off();

  private:
    bool in_frame_ = false;
    std::size_t wanted_ = 0;
    std::string frame_;
};

// How DATA is prefixed. `qctl` prefixes control characters (ctl applied) and itself; `qbin`,
// when set, prefixes bytes with the 8th bit (the bit removed) and itself; `rept`, when set,
// followed by a count (tochar) stands for that many copies of the byte that follows.
struct Prefixing {
    char qctl = '#';
    std::optional<char> qbin{};
    std::optional<char> rept{};
};

// The prefixed form of one byte.
std::string encode_byte(unsigned char byte, const Prefixing& prefixing);

// Prefixes as many bytes from the front of `bytes` as fit into `room` characters; `taken` is
// set to their number. A prefixed byte is never split. With a repeat prefix a run of three or
// more equal bytes (two when the byte takes two characters) goes as one repeat, up to 94.
std::string encode_data(std::string_view bytes, std::size_t room, const Prefixing& prefixing,
                        std::size_t& taken);

// The bytes of prefixed DATA. A prefix at the very end stands for itself.
std::string decode_data(std::string_view data, const Prefixing& prefixing);

// The send-init parameters, one character each in the DATA of S and its ACK.
struct InitParameters {
    int maxl = 80;    // the longest LEN this side receives
    int time = 5;     // seconds the other side should wait before it times out
    int npad = 0;     // padding characters this side wants before each packet
    char padc = 0;    // the padding character
    char eol = '\r';  // the character this side wants after each packet
    char qctl = '#';  // the prefix this side puts before control characters
    char qbin = 'N';  // 'Y' agrees to 8th-bit prefixing, 'N' refuses, a prefix asks for it
    int chkt = 1;     // the block check type this side wants
    char rept = ' ';  // the repeat prefix this side wants, blank for none
};

std::string encode_init(const InitParameters& parameters);
// Missing or blank fields take the defaults above.
InitParameters decode_init(std::string_view data);

// What both sides agreed on in the S exchange.
struct Agreement {
    int check_type = 1;
    std::optional<char> qbin{};
    std::optional<char> rept{};  // when the receiver answered with the sender's repeat prefix
};
Agreement agree(const InitParameters& sender, const InitParameters& receiver);

}  // namespace monopx::kermit
