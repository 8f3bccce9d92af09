#include "transfer/kermit_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace monopx::kermit {
namespace {

TEST(KermitPacket, KnownPacketsWithEachBlockCheck) {
    // The ACK of packet 0 without data: LEN '#', SEQ ' ', TYPE 'Y'; sum 35 + 32 + 89 = 156,
    // (156 + 2) & 63 = 30.
    EXPECT_EQ(encode_packet(Packet{0, 'Y', {}}, 1), "\x01# Y>\r");
    // Type 2: LEN counts two check characters; the sum 157 goes as 2 and 29.
    EXPECT_EQ(encode_packet(Packet{0, 'Y', {}}, 2), "\x01$ Y\"=\r");
    // Type 3 over "% Y" with the reflected CRC-CCITT (start 0).
    const std::string crc = block_check("% Y", 3);
    EXPECT_EQ(encode_packet(Packet{0, 'Y', {}}, 3), std::string("\x01% Y") + crc + "\r");
    // CRC of "123456789" in Kermit's form is 0x2189.
    EXPECT_EQ(block_check("123456789", 3), std::string({tochar(0x2), tochar(0x06), tochar(0x09)}));
}

TEST(KermitPacket, FramesDecodeWithTheirCheckAndRefuseDamage) {
    for (int type : {1, 2, 3}) {
        const Packet packet{42, 'D', "Hello#M#J world"};
        // Two 'x' of padding come before the mark; the reader has to pass over them without a
        // result.
        const std::string line = encode_packet(packet, type, '\r', 2, 'x');
        FrameReader reader;
        std::vector<std::string> frames;
        for (char c : line) {
            if (reader.feed(c) == FrameReader::Result::Frame) {
                frames.push_back(reader.frame());
            }
        }
        ASSERT_EQ(frames.size(), 1u) << type;
        EXPECT_EQ(decode_frame(frames[0], type), packet) << type;
        std::string damaged = frames[0];
        damaged[5] = static_cast<char>(damaged[5] ^ 1);
        EXPECT_FALSE(decode_frame(damaged, type)) << type;
        EXPECT_FALSE(decode_frame(frames[0].substr(1), type)) << type;
    }
}

TEST(KermitPacket, FrameReaderRestartsAtMarkAndTakesControlCharactersAsData) {
    FrameReader reader;
    const std::string good = encode_packet(Packet{1, 'Y', {}}, 1);
    std::vector<FrameReader::Result> results;
    // A frame cut short by a MARK, one cut short by the next frame's MARK, a whole one.
    for (char c : std::string("\x01+!D") + "\r" + std::string("\x01+") + good) {
        const auto r = reader.feed(c);
        if (r != FrameReader::Result::None) {
            results.push_back(r);
        }
    }
    EXPECT_EQ(results, (std::vector<FrameReader::Result>{FrameReader::Result::Broken,
                                                         FrameReader::Result::Broken,
                                                         FrameReader::Result::Frame}));
    EXPECT_EQ(decode_frame(reader.frame(), 1), (Packet{1, 'Y', {}}));

    // Control characters a sender left unprefixed belong to the frame.
    const Packet raw{2, 'D', std::string("a\x08\r\n\x00\x7f", 6)};
    std::string frame;
    for (char c : encode_packet(raw, 3)) {
        if (reader.feed(c) == FrameReader::Result::Frame) {
            frame = reader.frame();
        }
    }
    EXPECT_EQ(decode_frame(frame, 3), raw);

    // LEN 95, one more than allowed, as C-Kermit sends it when asked for 94 with check 3.
    const std::string long_body = std::string(1, tochar(95)) + "!D" + std::string(90, 'a');
    std::string long_frame;
    for (char c : std::string("\x01") + long_body + block_check(long_body, 3) + "\r") {
        if (reader.feed(c) == FrameReader::Result::Frame) {
            long_frame = reader.frame();
        }
    }
    EXPECT_EQ(decode_frame(long_frame, 3), (Packet{1, 'D', std::string(90, 'a')}));
    reader.feed('\x01');
    EXPECT_EQ(reader.feed(tochar(96)), FrameReader::Result::Broken);

    // The line falls silent within a frame.
    reader.feed('\x01');
    reader.feed('+');
    EXPECT_TRUE(reader.in_frame());
    EXPECT_EQ(reader.break_off(), FrameReader::Result::Broken);
    EXPECT_FALSE(reader.in_frame());
    EXPECT_EQ(reader.break_off(), FrameReader::Result::None);
}

TEST(KermitPacket, PrefixingOfControlAndPrefixCharacters) {
    const Prefixing plain;
    const Prefixing eight{'#', '&'};
    struct Case {
        std::string bytes;
        Prefixing prefixing;
        std::string data;
    };
    // Control characters go as '#' and the character with bit 6 flipped: CR 0x0D becomes 'M' 0x4D.
    // With '&' agreed, the high bit is taken off first, so 0x8D goes as &#M; without it the bit
    // stays, and 0x8D becomes '#' and 0xCD.
    const std::vector<Case> cases = {
        {"AB", plain, "AB"},
        {"\r\n", plain, "#M#J"},
        {std::string(1, '\0') + "\x7f", plain, "#@#?"},
        {"#", plain, "##"},
        {"&", plain, "&"},
        {"&", eight, "#&"},
        {"\xc1", eight, "&A"},
        {"\x8d", eight, "&#M"},
        {"\xa3", eight, "&##"},
        {"\x8d", plain, "#\xcd"},
    };
    for (const Case& c : cases) {
        std::size_t taken = 0;
        EXPECT_EQ(encode_data(c.bytes, 100, c.prefixing, taken), c.data) << c.data;
        EXPECT_EQ(taken, c.bytes.size());
        EXPECT_EQ(decode_data(c.data, c.prefixing), c.bytes) << c.data;
    }
}

TEST(KermitPacket, RepeatCountsShortenRunsBothWays) {
    const Prefixing rept{'#', std::nullopt, '~'};
    const Prefixing rept_and_eight{'#', '&', '~'};
    struct Case {
        std::string bytes;
        Prefixing prefixing;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"0000000000", rept, "~*0"},  // ten zeros: the count is tochar(10)
        {"00", rept, "00"},           // two plain characters are shorter as they are
        {"000", rept, "~#0"},         // three: as long, but one piece
        {"\r\r", rept, "~\"#M"},      // two prefixed ones are worth a repeat
        {"a~b", rept, "a#~b"},        // the repeat prefix itself is prefixed
        {"~~~~", rept, "~$#~"},       // and repeated
        {"\xc1\xc1\xc1", rept_and_eight, "~#&A"},
        {std::string(100, 'F'), rept, "~~F~&F"},  // runs longer than 94 are cut at 94
    };
    for (const Case& c : cases) {
        std::size_t taken = 0;
        EXPECT_EQ(encode_data(c.bytes, 100, c.prefixing, taken), c.data) << c.data;
        EXPECT_EQ(taken, c.bytes.size()) << c.data;
        EXPECT_EQ(decode_data(c.data, c.prefixing), c.bytes) << c.data;
    }
    // A repeat is never split: it waits for the next packet as a whole.
    std::size_t taken = 0;
    EXPECT_EQ(encode_data("ab00000", 4, rept, taken), "ab");
    EXPECT_EQ(taken, 2u);

    // Agreed only when the receiver answers with the sender's prefix, and not on a clash.
    InitParameters sender;
    sender.rept = '~';
    InitParameters receiver = sender;
    EXPECT_EQ(agree(sender, receiver).rept, '~');
    receiver.rept = ' ';
    EXPECT_FALSE(agree(sender, receiver).rept);
    sender.rept = receiver.rept = '#';
    EXPECT_FALSE(agree(sender, receiver).rept);
}

TEST(KermitPacket, DataIsCutBeforeAPrefixThatDoesNotFit) {
    std::size_t taken = 0;
    // Three characters fit, but #M would need places 4 and 5, so one place stays unused. taken
    // counts bytes of the source, not characters produced.
    EXPECT_EQ(encode_data("abc\r\nd", 4, Prefixing{}, taken), "abc");
    EXPECT_EQ(taken, 3u);
    EXPECT_EQ(encode_data("abc\r\nd", 5, Prefixing{}, taken), "abc#M");
    EXPECT_EQ(taken, 4u);
}

TEST(KermitPacket, InitParametersAndTheirAgreement) {
    InitParameters mine;
    mine.maxl = 94;
    mine.time = 7;
    mine.qbin = 'Y';
    mine.chkt = 3;
    const std::string data = encode_init(mine);
    EXPECT_EQ(data, "~' @-#Y3 ");
    const InitParameters back = decode_init(data);
    EXPECT_EQ(back.maxl, 94);
    EXPECT_EQ(back.time, 7);
    EXPECT_EQ(back.eol, '\r');
    EXPECT_EQ(back.chkt, 3);

    // A short S packet: the missing fields take their defaults.
    const InitParameters old = decode_init("^");
    // '^' is 94, and 94 - 32 = 62.
    EXPECT_EQ(old.maxl, 62);
    EXPECT_EQ(old.chkt, 1);
    EXPECT_EQ(old.qctl, '#');

    EXPECT_EQ(agree(mine, back).check_type, 3);
    EXPECT_EQ(agree(mine, old).check_type, 1);
    // One side asks for the prefix '&' and the other consents with 'Y', in either order of the
    // arguments. Consent on both sides, or '&' against the default, gives no prefix.
    InitParameters asks = old;
    asks.qbin = '&';
    EXPECT_EQ(agree(asks, mine).qbin, '&');
    EXPECT_EQ(agree(mine, asks).qbin, '&');
    EXPECT_FALSE(agree(mine, back).qbin);
    EXPECT_FALSE(agree(asks, old).qbin);
}

}  // namespace
}  // namespace monopx::kermit
