// Transfers with the Kermit programs of the system (gkermit, C-Kermit) over pseudo-terminal
// pairs at 9600 bits per second; the calculator speaks the same basic Kermit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "files/grob_binary.h"
#include "files/hpg_writer.h"
#include "picture/picture.h"
#include "support/kermit_peer.h"
#include "transfer/kermit_link.h"
#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"
#include "transfer/qt/serial_channel.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;
using kermit::KermitReceiver;
using kermit::KermitSender;
using kermit::TransferOptions;

enum class Peer { GKermit, CKermit };

const char* program_of(Peer peer) {
    return peer == Peer::GKermit ? "gkermit" : "kermit";
}

// The same seed gives the same picture in every run. About four in ten pixels of rows 3 to 59 and
// columns 2 to 127 turn black; pixels outside that area are not set here.
MonoBitmap random_picture(unsigned seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution black(0.4);
    MonoBitmap p(Picture::kWidth, Picture::kHeight);
    for (int y = 3; y < 60; ++y) {
        for (int x = 2; x < 128; ++x) {
            p.set_pixel(x, y, black(random) ? Colour::Black : Colour::White);
        }
    }
    return p;
}

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string, so
// the comparison with the expected text fails.
std::string content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Case {
    Peer peer;
    int check;
    bool damage;
};

// Names both the test and its folder, so the text has to differ between the cases of one suite:
// {GKermit, 3, true} gives GKermitCheck3OnePacketDamaged.
std::string name_of(const Case& c) {
    return std::string(c.peer == Peer::GKermit ? "GKermit" : "CKermit") + "Check" +
           std::to_string(c.check) + (c.damage ? "OnePacketDamaged" : "");
}

// GoogleTest finds this function by argument lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << name_of(c);
}

class KermitInterop : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // Both suites can arrive at the same folder name within one process, so what an earlier
        // test left must go first.
        dir_ = fs::temp_directory_path() /
               ("monopx_kermit_" + std::to_string(::getpid()) + "_" + name_of(GetParam()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "in");
    }
    void TearDown() override { fs::remove_all(dir_); }

    bool have(Peer peer) {
        return test::program_exists("socat") && test::program_exists(program_of(peer));
    }

    // The command line that makes the peer receive into dir_/in or send `file`, on `line`.
    std::string peer_command(Peer peer, const std::string& line, int check,
                             const std::string& file = {}) const {
        // The parts are joined with &&, so a failing step keeps the Kermit program from starting.
        // Received files land in dir_/in, away from the file that is sent.
        const std::string in =
            test::wait_for_file_command(line) + "cd '" + (dir_ / "in").string() + "'";
        if (peer == Peer::GKermit) {
            // gkermit talks over its standard input and output; -i keeps the bytes as they are.
            const std::string action = file.empty() ? "-r -i -w -P" : "-T -s '" + file + "'";
            // exec makes the program's exit status that of the shell. check is not used for
            // gkermit: the block check comes from what the two sides agree on.
            return in + " && exec gkermit -q " + action + " <'" + line + "' >'" + line +
                   "' 2>/dev/null";
        }
        // Binary type keeps a received HPG byte for byte; text type makes C-Kermit send each LF as
        // CR LF.
        const std::string action =
            file.empty() ? "set file type binary, receive" : "set file type text, send " + file;
        // A pseudo-terminal has no carrier signal, so carrier watching is off. With /dev/null as
        // input the program cannot wait for a keyboard, and exit ends it after the transfer.
        return in + " && exec kermit -Y -B -C \"set carrier-watch off, set line " + line +
               ", set speed 9600, set flow none, set block-check " + std::to_string(check) +
               ", set file collision overwrite, set file names literal, " + action +
               ", exit\" </dev/null >/dev/null 2>&1";
    }

    fs::path dir_;
};

// Short times and few retries keep a transfer that goes wrong from holding up the tests for long.
TransferOptions options_with(int check) {
    TransferOptions options;
    options.check_type = check;
    options.timeout_seconds = 3;
    options.max_retries = 5;
    options.first_packet_retries = 5;
    return options;
}

// Our side on `ours` of a pair (through a relay that may damage a packet), the peer on the
// other end.
struct Line {
    // With damage the path is near.first, near.second, relay, far.first, far.second; without it
    // both sides share the near pair. damage_from_us decides which of the relay's last two
    // arguments gets the 6 and which the 0.
    Line(const fs::path& dir, bool damage, bool damage_from_us) : near(dir, "near") {
        if (damage) {
            far = std::make_unique<test::PtyPair>(dir, "far");
            relay = std::make_unique<test::Relay>(near.second(), far->first(),
                                                  damage_from_us ? 6 : 0, damage_from_us ? 0 : 6);
        }
    }
    std::string ours() const { return near.first(); }
    std::string theirs() const { return relay ? far->second() : near.second(); }
    bool ready() const { return near.ready() && (!relay || (far->ready() && relay->ready())); }

    test::PtyPair near;
    std::unique_ptr<test::PtyPair> far;
    // Declared last, so it is destroyed before the two pairs it connects.
    std::unique_ptr<test::Relay> relay;
};

using SendToKermit = KermitInterop;
using ReceiveFromKermit = KermitInterop;

TEST_P(SendToKermit, AnHpgArrivesByteForByte) {
    {
        const Case c = GetParam();
        if (!have(c.peer)) {
            GTEST_SKIP() << "socat or " << program_of(c.peer) << " is not installed";
        }
        const std::string hpg = hpg_text(random_picture(static_cast<unsigned>(c.check)));
        Line line(dir_ / "", c.damage, true);
        ASSERT_TRUE(line.ready());
        SerialChannel ours;
        ASSERT_FALSE(ours.open(QString::fromStdString(line.ours()), 9600));
        test::ChildProcess peer(peer_command(c.peer, line.theirs(), c.check));
        KermitSender sender("PICT.HPG", hpg, options_with(c.check));
        kermit::LineCount count;
        const auto error = kermit::run_transfer(sender, ours, nullptr, &count);
        // The protocol's overhead on a real line: characters both ways per file byte.
        RecordProperty("line_per_file_byte",
                       std::to_string(static_cast<double>(count.written + count.read) /
                                      static_cast<double>(hpg.size())));
        EXPECT_FALSE(error) << error->message;
        EXPECT_EQ(sender.check_type(), c.check);
        // The peer must have ended before its file is read, as it may still be writing when our
        // side is done.
        EXPECT_EQ(peer.wait(15), 0);
        EXPECT_EQ(content_of(dir_ / "in" / "PICT.HPG"), hpg);
        if (c.damage) {
            // Shows that the relay did its damage; without this a case whose packet was left alone
            // would pass too.
            EXPECT_EQ(line.relay->damaged(), 1);
        }
    }
}

TEST_P(ReceiveFromKermit, GrobTextSentInTextModeReadsAsThePicture) {
    {
        const Case c = GetParam();
        if (!have(c.peer)) {
            GTEST_SKIP() << "socat or " << program_of(c.peer) << " is not installed";
        }
        // Seeds 11 and 13, so the pictures differ from those of the sending tests, which use 1 and
        // 3.
        const MonoBitmap picture = random_picture(10 + static_cast<unsigned>(c.check));
        // A GROB text file as a Unix program writes it: line ends LF; text mode sends CR LF.
        const fs::path file = dir_ / "PICT.GRO";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the peer starts to read it.
        std::ofstream(file, std::ios::binary) << "%%HP: T(3)A(D)F(.);\n"
                                              << grob_text(picture) << "\n";
        Line line(dir_ / "", c.damage, false);
        ASSERT_TRUE(line.ready());
        SerialChannel ours;
        ASSERT_FALSE(ours.open(QString::fromStdString(line.ours()), 9600));
        test::ChildProcess peer(peer_command(c.peer, line.theirs(), c.check, file.string()));
        KermitReceiver receiver(options_with(c.check));
        const auto error = kermit::run_transfer(receiver, ours);
        EXPECT_FALSE(error) << error->message;
        EXPECT_EQ(receiver.check_type(), c.check);
        EXPECT_EQ(peer.wait(15), 0);
        ASSERT_EQ(receiver.files().size(), 1u);
        const std::string& bytes = receiver.files()[0].bytes;
        // The header has 19 characters; the other two are the CR LF that text mode made of the LF.
        EXPECT_EQ(bytes.substr(0, 21), "%%HP: T(3)A(D)F(.);\r\n");
        auto read = read_grob_any(bytes);
        ASSERT_TRUE(std::holds_alternative<MonoBitmap>(read));
        EXPECT_EQ(std::get<MonoBitmap>(read), picture);
        if (c.damage) {
            EXPECT_EQ(line.relay->damaged(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, SendToKermit,
                         ::testing::Values(Case{Peer::GKermit, 1, false},
                                           Case{Peer::GKermit, 3, false},
                                           Case{Peer::CKermit, 1, false},
                                           Case{Peer::CKermit, 3, false},
                                           Case{Peer::GKermit, 3, true}),
                         [](const auto& info) { return name_of(info.param); });

// The damaged packet comes from C-Kermit here, so it is our receiver that has to get it sent
// again.
INSTANTIATE_TEST_SUITE_P(Peers, ReceiveFromKermit,
                         ::testing::Values(Case{Peer::CKermit, 1, false},
                                           Case{Peer::CKermit, 3, false},
                                           Case{Peer::GKermit, 3, false},
                                           Case{Peer::CKermit, 3, true}),
                         [](const auto& info) { return name_of(info.param); });

}  // namespace
}  // namespace monopx
