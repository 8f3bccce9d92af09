// Software parity over an 8-bit line, and what the first frame that comes tells about the
// other side's parity.
#include "transfer/parity_channel.h"

#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "transfer/kermit_packet.h"

namespace monopx {
namespace {

using namespace std::chrono_literals;

// A line that hands out what the test put in, one piece a read, and keeps what was written.
class ScriptedLine : public ByteChannel {
  public:
    bool write(std::string_view bytes) override {
        written += bytes;
        return true;
    }
    std::optional<std::string> read(std::chrono::milliseconds) override {
        if (pieces.empty()) {
            return std::string();
        }
        std::string piece = pieces.front();
        pieces.pop_front();
        return piece;
    }
    std::deque<std::string> pieces;
    std::string written;
};

std::string with_parity_all(std::string_view bytes, Parity parity) {
    std::string out(bytes);
    for (char& c : out) {
        c = static_cast<char>(with_parity(static_cast<unsigned char>(c), parity));
    }
    return out;
}

// The S packet a calculator sends, as it leaves it: block check 1, asking for '&'.
std::string send_init() {
    return kermit::encode_packet(kermit::Packet{0, 'S', "~* @-#&1~"}, 1);
}

TEST(Parity, TheParityBitMakesTheCountOfOnesAsTheParitySays) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_EQ(with_parity(b, Parity::None), b);
        EXPECT_EQ(with_parity(b, Parity::Mark), b | 0x80);
        EXPECT_EQ(with_parity(b, Parity::Space), b & 0x7F);
        EXPECT_EQ(std::popcount(with_parity(b, Parity::Odd)) % 2, 1) << byte;
        EXPECT_EQ(std::popcount(with_parity(b, Parity::Even)) % 2, 0) << byte;
        for (Parity parity : kParities) {
            EXPECT_EQ(with_parity(b, parity) & 0x7F, b & 0x7F);
        }
    }
    // As a line analyser shows them: SOH, 'S' and CR.
    EXPECT_EQ(with_parity(0x01, Parity::Even), 0x81);
    EXPECT_EQ(with_parity(0x01, Parity::Odd), 0x01);
    EXPECT_EQ(with_parity('S', Parity::Odd), 'S' | 0x80);
    EXPECT_EQ(with_parity('\r', Parity::Even), '\r' | 0x80);
}

TEST(Parity, WordsReadBackAndOthersAreRefused) {
    for (Parity parity : kParities) {
        EXPECT_EQ(parity_of_word(parity_word(parity)), parity);
    }
    for (const char* word : {"", "Even", "e", "none ", "1"}) {
        EXPECT_FALSE(parity_of_word(word)) << word;
    }
}

TEST(Parity, AFrameShowsThePatternOfItsParity) {
    const std::string frame = send_init();
    // Only the right one: S, SOH and the rest tell even, odd, mark and space apart.
    for (Parity parity : {Parity::Odd, Parity::Even, Parity::Mark, Parity::Space}) {
        EXPECT_EQ(consistent_parities(with_parity_all(frame, parity)), parity_bit(parity));
    }
    // One flipped bit fits none.
    std::string damaged = with_parity_all(frame, Parity::Even);
    damaged[4] = static_cast<char>(damaged[4] ^ 0x04);
    EXPECT_EQ(consistent_parities(damaged), 0u);
}

TEST(ParityChannel, WritesTheParityBitAndReadsWithoutIt) {
    const std::string all = [] {
        std::string bytes;
        for (int i = 0; i < 256; ++i) {
            bytes.push_back(static_cast<char>(i));
        }
        return bytes;
    }();
    for (Parity parity : kParities) {
        ScriptedLine line;
        ParityChannel channel(line, parity);
        ASSERT_TRUE(channel.write(all));
        EXPECT_EQ(line.written, with_parity_all(all, parity)) << parity_word(parity);
        // The first frame settles the parity; from then on whatever comes passes stripped
        // (with None: as it is).
        line.pieces = {
            with_parity_all(send_init(), parity == Parity::None ? Parity::Space : parity), all};
        ASSERT_TRUE(channel.read(10ms));
        const std::optional<std::string> after = channel.read(10ms);
        ASSERT_TRUE(after);
        EXPECT_EQ(*after, parity == Parity::None ? all : with_parity_all(all, Parity::Space))
            << parity_word(parity);
    }
}

struct Meeting {
    const char* name;
    Parity chosen;
    Parity theirs;                // None: 7-bit frames without parity bits
    bool adopt;                   // a receiver: with None chosen the line takes what it sees
    std::optional<Parity> wrong;  // the parity a WrongParity names
    Parity in_use;                // the parity in use afterwards
};

void PrintTo(const Meeting& m, std::ostream* out) {
    *out << m.name;
}

class ParityMeeting : public ::testing::TestWithParam<Meeting> {};

TEST_P(ParityMeeting, TheFirstFrameSettlesIt) {
    const Meeting& m = GetParam();
    ScriptedLine line;
    std::vector<Parity> adopted;
    ParityChannel channel(
        line, m.chosen,
        m.adopt ? std::function<void(Parity)>([&](Parity parity) { adopted.push_back(parity); })
                : nullptr);
    const std::string frame = send_init();
    // Noise before it, and the frame cut in two by the reads.
    const std::string raw = "\xF3\x81" + with_parity_all(frame, m.theirs) + "\r";
    line.pieces = {raw.substr(0, 7), raw.substr(7)};
    const std::optional<std::string> first = channel.read(10ms);
    const std::optional<std::string> second = channel.read(10ms);
    if (m.wrong) {
        // The frame is whole only with the second read: that one fails.
        EXPECT_TRUE(first);
        EXPECT_FALSE(second);
        ASSERT_TRUE(channel.line_error());
        EXPECT_EQ(channel.line_error()->kind, TransferErrorKind::WrongParity);
        EXPECT_EQ(channel.line_error()->detail, parity_word(*m.wrong));
        // It stays failed.
        line.pieces = {frame};
        EXPECT_FALSE(channel.read(10ms));
    } else {
        ASSERT_TRUE(first && second);
        EXPECT_FALSE(channel.line_error());
        // What the Kermit link sees is the frame without bit 8.
        EXPECT_EQ((*first + *second).substr(2), frame + "\r");
    }
    EXPECT_EQ(channel.parity(), m.in_use);
    if (m.adopt && m.chosen == Parity::None && m.theirs != Parity::None) {
        EXPECT_EQ(adopted, std::vector<Parity>{m.theirs});
    } else {
        EXPECT_TRUE(adopted.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParityMeeting,
    ::testing::Values(
        Meeting{"EvenMeetsEven", Parity::Even, Parity::Even, false, {}, Parity::Even},
        Meeting{"OddMeetsOdd", Parity::Odd, Parity::Odd, true, {}, Parity::Odd},
        Meeting{"MarkMeetsMark", Parity::Mark, Parity::Mark, false, {}, Parity::Mark},
        Meeting{"SpaceMeetsSpace", Parity::Space, Parity::Space, false, {}, Parity::Space},
        // Space and none look alike and work together: bit 8 is always clear.
        Meeting{"SpaceMeetsNone", Parity::Space, Parity::None, false, {}, Parity::Space},
        Meeting{"NoneMeetsNone", Parity::None, Parity::None, true, {}, Parity::None},
        Meeting{"NoneReceivingAdoptsEven", Parity::None, Parity::Even, true, {}, Parity::Even},
        Meeting{"NoneReceivingAdoptsOdd", Parity::None, Parity::Odd, true, {}, Parity::Odd},
        Meeting{"NoneReceivingAdoptsMark", Parity::None, Parity::Mark, true, {}, Parity::Mark},
        Meeting{"NoneSendingMeetsEven", Parity::None, Parity::Even, false, Parity::Even,
                Parity::None},
        Meeting{"EvenMeetsNone", Parity::Even, Parity::None, false, Parity::None, Parity::Even},
        Meeting{"OddMeetsEven", Parity::Odd, Parity::Even, true, Parity::Even, Parity::Odd},
        Meeting{"MarkMeetsOdd", Parity::Mark, Parity::Odd, false, Parity::Odd, Parity::Mark},
        Meeting{"EvenMeetsMark", Parity::Even, Parity::Mark, false, Parity::Mark, Parity::Even}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParityChannel, ADamagedFirstFrameSettlesNothing) {
    ScriptedLine line;
    ParityChannel channel(line, Parity::Odd);
    std::string damaged = with_parity_all(send_init(), Parity::Even);
    damaged[5] = static_cast<char>(damaged[5] ^ 0x01);
    line.pieces = {damaged, with_parity_all(send_init(), Parity::Even)};
    EXPECT_TRUE(channel.read(10ms));
    // The next frame, whole, tells.
    EXPECT_FALSE(channel.read(10ms));
    ASSERT_TRUE(channel.line_error());
    EXPECT_EQ(channel.line_error()->detail, "even");
}

TEST(ParityChannel, WithNoneEightBitDataAfterTheFirstFramePassesAsItIs) {
    ScriptedLine line;
    ParityChannel channel(line, Parity::None, [](Parity) { FAIL() << "nothing to adopt"; });
    // A D packet of unprefixed 8-bit bytes whose every byte happens to have even parity.
    const std::string data = "\xC3\xC3\xC3\xC3\xC3";
    const std::string d = kermit::encode_packet(kermit::Packet{1, 'D', data}, 1);
    line.pieces = {send_init() + d};
    const std::optional<std::string> read = channel.read(10ms);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, send_init() + d);
}

}  // namespace
}  // namespace monopx
