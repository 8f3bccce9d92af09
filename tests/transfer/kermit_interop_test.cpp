// Transfers with the Kermit programs of the system (gkermit, C-Kermit) over pseudo-terminal
// pairs at 9600 bits per second; the calculator speaks the same basic Kermit.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "files/grob_binary.h"
#include "files/hpg_writer.h"
#include "picture/picture.h"
#include "support/kermit_peer.h"
#include "transfer/kermit_command.h"
#include "transfer/kermit_link.h"
#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"
#include "transfer/serial_line.h"
#include "transfer/termios_channel.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;
using kermit::KermitReceiver;
using kermit::KermitSender;
using kermit::TransferOptions;

// The two peers are driven differently: gkermit works on its standard input and output, which the
// shell ties to the line, while C-Kermit opens the line itself through its own commands.
enum class Peer { GKermit, CKermit };

// Gives the name used to look for the program and to word the skip message. The peer_command
// methods spell the program names out themselves, so a change here does not change what is run.
const char* program_of(Peer peer) {
    return peer == Peer::GKermit ? "gkermit" : "kermit";
}

// The seed fixes the picture, so a test can build the expected picture and the sent one from the
// same call. The loops fill columns 2 to 127 and rows 3 to 59, which is 126 x 57 = 7182 pixels
// with about 40% black; pixels outside that area stay as MonoBitmap creates them.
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

// Reads in binary mode so that no line end is changed before the comparison. A file that is
// missing or can't be opened gives an empty string and no exception, so a transfer that left
// nothing behind shows up as a failed comparison with the expected bytes.
std::string content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row of the two simple suites. `check` is the block check type we ask for and expect to be
// agreed on, and it also seeds the picture.
struct Case {
    Peer peer;
    int check;
    bool damage;
};

// Serves both as the test's name suffix in GoogleTest and as part of the directory name, so it has
// to stay unique within a suite and hold only letters and digits. {GKermit, 3, true} gives
// GKermitCheck3OnePacketDamaged.
std::string name_of(const Case& c) {
    return std::string(c.peer == Peer::GKermit ? "GKermit" : "CKermit") + "Check" +
           std::to_string(c.check) + (c.damage ? "OnePacketDamaged" : "");
}

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Case. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << name_of(c);
}

// Gives each test a fresh directory and the shell command that starts the peer. It is used under
// two alias names, which lets sending and receiving be separate suites with their own lists of
// cases.
class KermitInterop : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. The sending and
        // receiving suites can produce the same case name within one process, so the directory is
        // emptied here before it is made again.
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
        // The wait for the line comes first, because the peer can only open it once it exists. The
        // change of directory decides where a received file lands, as no target path is passed to
        // either program.
        const std::string in =
            test::wait_for_file_command(line) + "cd '" + (dir_ / "in").string() + "'";
        if (peer == Peer::GKermit) {
            // gkermit talks over its standard input and output; -i keeps the bytes as they are.
            const std::string action = file.empty() ? "-r -i -w -P" : "-T -s '" + file + "'";
            // `exec` turns the shell into gkermit, so the exit status the test waits for is that
            // of the program itself. `check` has no part in this branch: with gkermit only our own
            // options ask for a block check type.
            return in + " && exec gkermit -q " + action + " <'" + line + "' >'" + line +
                   "' 2>/dev/null";
        }
        // Text mode on sending turns the file's LF into CR LF, which the receiving test looks for.
        // Binary mode on receiving stores the bytes as they come, which a byte-for-byte comparison
        // needs.
        const std::string action =
            file.empty() ? "set file type binary, receive" : "set file type text, send " + file;
        // -Y skips the user's start-up file, so personal settings can't change the result. Carrier
        // watch is off because a pseudo-terminal has no carrier signal. C-Kermit splits this list
        // at commas and the file name goes in unquoted, so the directory's path must not hold
        // commas or spaces. The line has to be set before its speed.
        return in + " && exec kermit -Y -B -C \"set carrier-watch off, set line " + line +
               ", set speed 9600, set flow none, set block-check " + std::to_string(check) +
               ", set file collision overwrite, set file names literal, " + action +
               ", exit\" </dev/null >/dev/null 2>&1";
    }

    fs::path dir_;
};

// Short time-outs and few retries, so that a transfer that gets stuck ends with an error soon.
// Both sides of the block check comparison start from `check`.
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
    // Undamaged, the two ends of `near` face each other directly. With damage the path is
    // near.first, near.second, relay, far.first, far.second, and the relay gets the 6 for just one
    // direction: the one the file's data takes, from us when we send and from the peer when we
    // receive.
    Line(const fs::path& dir, bool damage, bool damage_from_us) : near(dir, "near") {
        if (damage) {
            far = std::make_unique<test::PtyPair>(dir, "far");
            relay = std::make_unique<test::Relay>(near.second(), far->first(),
                                                  damage_from_us ? 6 : 0, damage_from_us ? 0 : 6);
        }
    }
    std::string ours() const { return near.first(); }
    // The peer's end moves to the far pair as soon as there is a relay. `far` is set before
    // `relay` in the constructor, so a relay that exists implies a far pair that exists; ready()
    // relies on the same rule.
    std::string theirs() const { return relay ? far->second() : near.second(); }
    bool ready() const { return near.ready() && (!relay || (far->ready() && relay->ready())); }

    // Members are destroyed in reverse order, so the relay goes first and the pairs it connects go
    // after it. Keep it declared last.
    test::PtyPair near;
    std::unique_ptr<test::PtyPair> far;
    std::unique_ptr<test::Relay> relay;
};

using SendToKermit = KermitInterop;
using ReceiveFromKermit = KermitInterop;

// Sends an HPG text to a peer that receives in binary mode, so the stored file must equal the sent
// string exactly.
TEST_P(SendToKermit, AnHpgArrivesByteForByte) {
    {
        const Case c = GetParam();
        if (!have(c.peer)) {
            GTEST_SKIP() << "socat or " << program_of(c.peer) << " is not installed";
        }
        const std::string hpg = hpg_text(random_picture(static_cast<unsigned>(c.check)));
        Line line(dir_ / "", c.damage, true);
        ASSERT_TRUE(line.ready());
        // Our end is opened before the peer is started, so that it is already set up when the
        // peer's first characters come. open() reports a failure through its return value, hence
        // ASSERT_FALSE.
        TermiosChannel ours;
        ASSERT_FALSE(ours.open(line.ours(), 9600));
        test::ChildProcess peer(peer_command(c.peer, line.theirs(), c.check));
        KermitSender sender("PICT.HPG", hpg, options_with(c.check));
        kermit::LineCount count;
        // The whole exchange runs inside this call, while the peer works in its own process.
        // `count` collects the characters in both directions: 1500 written and 300 read for a file
        // of 1200 bytes would be recorded as 1.5.
        const auto error = kermit::run_transfer(sender, ours, nullptr, &count);
        // The protocol's overhead on a real line: characters both ways per file byte.
        RecordProperty("line_per_file_byte",
                       std::to_string(static_cast<double>(count.written + count.read) /
                                      static_cast<double>(hpg.size())));
        // The streamed part is evaluated only when the check fails, so error->message is never
        // read from an empty result.
        EXPECT_FALSE(error) << error->message;
        EXPECT_EQ(sender.check_type(), c.check);
        // The peer has to end before its file is read: only then is it sure to be closed and
        // completely written.
        EXPECT_EQ(peer.wait(15), 0);
        EXPECT_EQ(content_of(dir_ / "in" / "PICT.HPG"), hpg);
        if (c.damage) {
            // Shows that the fault really happened. Without this, a relay that damaged nothing
            // would let the test pass without any recovery. The relay exists only when c.damage is
            // set.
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
        // The added 10 gives seeds 11 and 13 for checks 1 and 3, so these pictures differ from
        // those of the sending test.
        const MonoBitmap picture = random_picture(10 + static_cast<unsigned>(c.check));
        // A GROB text file as a Unix program writes it: line ends LF; text mode sends CR LF.
        const fs::path file = dir_ / "PICT.GRO";
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before the peer is started on it.
        std::ofstream(file, std::ios::binary) << "%%HP: T(3)A(D)F(.);\n"
                                              << grob_text(picture) << "\n";
        Line line(dir_ / "", c.damage, false);
        ASSERT_TRUE(line.ready());
        TermiosChannel ours;
        ASSERT_FALSE(ours.open(line.ours(), 9600));
        test::ChildProcess peer(peer_command(c.peer, line.theirs(), c.check, file.string()));
        KermitReceiver receiver(options_with(c.check));
        const auto error = kermit::run_transfer(receiver, ours);
        EXPECT_FALSE(error) << error->message;
        EXPECT_EQ(receiver.check_type(), c.check);
        EXPECT_EQ(peer.wait(15), 0);
        // An assertion that stops the test, because the next line takes the first element.
        ASSERT_EQ(receiver.files().size(), 1u);
        const std::string& bytes = receiver.files()[0].bytes;
        // The header line has 19 characters, and CR LF makes 21. The file was written with a bare
        // LF, so this shows both that the peer converted it and that our receiver kept the CR.
        EXPECT_EQ(bytes.substr(0, 21), "%%HP: T(3)A(D)F(.);\r\n");
        auto read = read_grob_any(bytes);
        // Stops here when the text was not read as a picture; std::get would otherwise throw on
        // the next line.
        ASSERT_TRUE(std::holds_alternative<MonoBitmap>(read));
        EXPECT_EQ(std::get<MonoBitmap>(read), picture);
        if (c.damage) {
            EXPECT_EQ(line.relay->damaged(), 1);
        }
    }
}

// The damage flag is set in one row only, for gkermit with check 3; the receiving suite has its
// damaged row with C-Kermit instead.
INSTANTIATE_TEST_SUITE_P(Peers, SendToKermit,
                         ::testing::Values(Case{Peer::GKermit, 1, false},
                                           Case{Peer::GKermit, 3, false},
                                           Case{Peer::CKermit, 1, false},
                                           Case{Peer::CKermit, 3, false},
                                           Case{Peer::GKermit, 3, true}),
                         [](const auto& info) { return name_of(info.param); });

INSTANTIATE_TEST_SUITE_P(Peers, ReceiveFromKermit,
                         ::testing::Values(Case{Peer::CKermit, 1, false},
                                           Case{Peer::CKermit, 3, false},
                                           Case{Peer::GKermit, 3, false},
                                           Case{Peer::CKermit, 3, true}),
                         [](const auto& info) { return name_of(info.param); });

// --- how the link copes with what the peers do and what a bad line does ---

enum class Way { Send, Receive };

// Each trial changes one part of the set-up: the relay's faults, the bytes that go, our options or
// the peer's command. The outcome is then judged by the switch at the end of the test, where all
// but Cancel and PastTheLimit expect a complete file.
enum class Trial {
    TheyAskCheck,         // the peer as sender asks for a block check of its own
    DefaultPrefixingGrb,  // C-Kermit leaves control characters of a .grb unprefixed
    Cancel,               // we cancel midway: the peer stops by itself
    DamageOneIn100,       // one character in 100 damaged each way
    LostBreakAck,         // the ACK of B is lost
    PastTheLimit,         // the peer sends more than the receiver takes
    Server,               // the peer is a Kermit server: GET or send, then FINISH
};

// `name` becomes both the test's name and part of a directory name, so it must be unique and
// alphanumeric. `peer_check` reaches only C-Kermit's command line; gkermit rows ignore it.
struct Row {
    const char* name;
    Peer peer;
    Way way;
    Trial trial;
    int peer_check = 3;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// A sender whose silences are counted: a recovery that needed a time-out shows in `timeouts`.
template <typename Engine>
class Counting : public Engine {
  public:
    using Engine::Engine;
    // Counts and then leaves the answer to the engine, so the transfer runs just as it would
    // without the wrapper.
    std::string on_timeout() override {
        ++timeouts;
        return Engine::on_timeout();
    }
    int timeouts = 0;
};

// Like the fixture above, but the peer's command depends on the row's trial and files go in binary
// mode both ways.
class KermitPeerTrial : public ::testing::TestWithParam<Row> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("monopx_kermit_trial_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "in");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The peer receives into dir_/in, or sends `file` (binary).
    std::string peer_command(const std::string& line, const std::string& file = {}) const {
        const Row& row = GetParam();
        const std::string in =
            test::wait_for_file_command(line) + "cd '" + (dir_ / "in").string() + "'";
        // This branch returns before the trial is looked at, so a Server row with gkermit would
        // start a plain receive. Server rows therefore need C-Kermit.
        if (row.peer == Peer::GKermit) {
            const std::string action = file.empty() ? "-r -w -P" : "-s '" + file + "'";
            return in + " && exec gkermit -q -i " + action + " <'" + line + "' >'" + line +
                   "' 2>/dev/null";
        }
        // The server case is tested first, so it wins whether or not a file is given; a server
        // gets its file names from our requests.
        const std::string action = row.trial == Trial::Server ? "server"
                                   : file.empty()             ? "receive"
                                                              : "send " + file;
        // Manual transfer mode keeps C-Kermit from choosing between text and binary by itself, so
        // the file type set here holds and no line ends are converted.
        return in + " && exec kermit -Y -B -C \"set carrier-watch off, set line " + line +
               ", set speed 9600, set flow none, set block-check " +
               std::to_string(row.peer_check) +
               ", set transfer mode manual, set file type binary, set file collision overwrite, " +
               "set file names literal, " + action + ", exit\" </dev/null >/dev/null 2>&1";
    }

    fs::path dir_;
};

// Takes the low 8 bits of each number, so all 256 byte values can occur, control characters and
// bytes above 127 included. The generator's sequence is fixed by the C++ standard, so a seed gives
// the same bytes with each library.
std::string random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Sets up the faults, the line and the file, runs the transfer in one of three ways (server,
// sending, receiving), waits for the peer and then judges the result by trial. The three ways
// leave their outcome in `error`, `received` and `timeouts`, because the engines are gone by the
// time of the checks.
TEST_P(KermitPeerTrial, EndsAsItShould) {
    const Row& row = GetParam();
    if (!test::program_exists("socat") || !test::program_exists(program_of(row.peer))) {
        GTEST_SKIP() << "socat or " << program_of(row.peer) << " is not installed";
    }
    test::PtyPair near(dir_, "near");
    test::PtyPair far(dir_, "far");
    test::LineFaults from_us;
    test::LineFaults from_them;
    if (row.trial == Trial::DamageOneIn100) {
        from_us = {0, 100, 11};
        from_them = {0, 100, 12};
    }
    // The ACK of B travels against the file: when we send, it comes from the peer, and when we
    // receive, it is ours. So the fault goes on the direction opposite to the data.
    if (row.trial == Trial::LostBreakAck) {
        (row.way == Way::Send ? from_them : from_us).drop_answer_to = 'B';
    }
    test::Relay relay(near.second(), far.first(), from_us, from_them);
    ASSERT_TRUE(near.ready() && far.ready() && relay.ready());
    TermiosChannel ours;
    ASSERT_FALSE(ours.open(near.first(), 9600));

    TransferOptions options;  // our own defaults: block check 3, 10 retries
    options.timeout_seconds = 3;
    options.first_packet_retries = 5;
    std::atomic<bool> cancel{false};
    // Raises the flag once progress passes 20000, far from the end of a file of 400000 bytes, so
    // that the cancel falls in the middle of the data. In the other trials it does nothing. The
    // flag is the same one that is handed to run_transfer.
    auto cancel_midway = [&](std::int64_t done, std::int64_t) {
        if (row.trial == Trial::Cancel && done > 20000) {
            cancel = true;
        }
    };

    // What goes: a picture's HPG, or for a cancel or past the limit much more.
    const std::string hpg = hpg_text(random_picture(5));
    // The 400000 bytes lie well above both thresholds: 20000 for the cancel and 100000 for the
    // receiver's limit. A picture's file might end before either is reached.
    const bool big = row.trial == Trial::Cancel || row.trial == Trial::PastTheLimit;
    const std::string bytes =
        big ? random_bytes(400000, 1)
            : (row.trial == Trial::DefaultPrefixingGrb ? grob_binary_bytes(random_picture(6))
                                                       : hpg);
    const fs::path file = dir_ / "PICT.GRB";
    // Written in each trial, but only a peer that sends without being a server reads it. The
    // temporary stream closes it before the peer starts.
    std::ofstream(file, std::ios::binary) << bytes;

    std::optional<TransferError> error;
    std::unique_ptr<test::ChildProcess> peer;
    int timeouts = 0;
    std::string received;
    if (row.trial == Trial::Server) {
        // The server serves the files of dir_/in: GET one, or send one into it; then FINISH.
        std::ofstream(dir_ / "in" / "LOGO", std::ios::binary) << bytes;
        peer = std::make_unique<test::ChildProcess>(peer_command(far.second()));
        if (row.way == Way::Send) {
            KermitSender sender("PICT", bytes, options);
            // A plain sender, not a counting one, so `timeouts` stays 0 for the server trial;
            // nothing checks it there.
            error = kermit::run_transfer(sender, ours);
        } else {
            KermitReceiver receiver("LOGO", options);
            error = kermit::run_transfer(receiver, ours);
            if (!receiver.files().empty()) {
                received = receiver.files()[0].bytes;
            }
        }
        // The result of the transfer has to be checked here, because `error` is overwritten by
        // that of FINISH just below.
        EXPECT_FALSE(error) << error->message;
        kermit::KermitCommand finish = kermit::KermitCommand::finish_server(options);
        // FINISH makes C-Kermit leave server mode and go on to the `exit` in its command list.
        // Without it the server would keep waiting for requests and the wait for its exit status
        // below could not succeed.
        error = kermit::run_transfer(finish, ours);
    } else if (row.way == Way::Send) {
        peer = std::make_unique<test::ChildProcess>(peer_command(far.second()));
        Counting<KermitSender> sender("PICT", bytes, options, cancel_midway);
        error = kermit::run_transfer(sender, ours, &cancel);
        timeouts = sender.timeouts;
    } else {
        peer = std::make_unique<test::ChildProcess>(peer_command(far.second(), file.string()));
        if (row.trial == Trial::PastTheLimit) {
            // Must be set before the receiver is built from these options.
            options.max_file_bytes = 100000;
        }
        Counting<KermitReceiver> receiver(options, cancel_midway);
        error = kermit::run_transfer(receiver, ours, &cancel);
        timeouts = receiver.timeouts;
        // Copied out because the receiver ends with this block. If no file was completed,
        // `received` stays empty and the comparison in the switch fails.
        if (!receiver.files().empty()) {
            received = receiver.files()[0].bytes;
        }
        if (row.trial == Trial::TheyAskCheck) {
            // The rows ask for checks 1 and 2 while our options keep their default of 3, so a
            // match shows that the peer's wish was followed.
            EXPECT_EQ(receiver.check_type(), row.peer_check);
        }
    }
    // Comes before any look at dir_/in, since a received file is sure to be complete only once the
    // peer has ended.
    const int peer_status = peer->wait(10);

    switch (row.trial) {
        case Trial::Cancel:
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind, TransferErrorKind::Cancelled);
            // The peer obeyed the E packet: it ended by itself, with a failure.
            EXPECT_GT(peer_status, 0);
            break;
        case Trial::PastTheLimit:
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind, TransferErrorKind::TooLarge);
            // Greater than 0, not just different from 0: a negative status would not pass as the
            // peer ending by itself.
            EXPECT_GT(peer_status, 0);
            break;
        // Covers the remaining trials. For Server, `error` is by now the result of FINISH, and the
        // file comparison below is what proves the transfer before it.
        default:
            EXPECT_FALSE(error) << error->message;
            EXPECT_EQ(peer_status, 0);
            if (row.way == Way::Send) {
                EXPECT_EQ(content_of(dir_ / "in" / "PICT"), bytes);
            } else {
                EXPECT_EQ(received, bytes);
            }
            break;
    }
    if (row.trial == Trial::DamageOneIn100) {
        // Makes sure that the line was really bad; otherwise a low number of time-outs would prove
        // nothing.
        EXPECT_GT(relay.damaged(), 5);
        // Damaged packets are sent again at once. Only a short packet whose LEN got damaged
        // into a larger one leaves the other side waiting for more: that takes a time-out.
        EXPECT_LE(timeouts, 2);
    }
    if (row.trial == Trial::LostBreakAck) {
        // Exactly one answer was lost, so the answer to a repeated B got through and the transfer
        // could end normally.
        EXPECT_EQ(relay.dropped(), 1);
    }
}

// Rows that leave out the last field get a peer check of 3, the same as our default.
INSTANTIATE_TEST_SUITE_P(
    Peers, KermitPeerTrial,
    ::testing::Values(
        Row{"CKermitSendsAskingCheck1", Peer::CKermit, Way::Receive, Trial::TheyAskCheck, 1},
        Row{"CKermitSendsAskingCheck2", Peer::CKermit, Way::Receive, Trial::TheyAskCheck, 2},
        Row{"CKermitSendsAGrbWithItsOwnPrefixing", Peer::CKermit, Way::Receive,
            Trial::DefaultPrefixingGrb},
        Row{"CancelSendingToGKermit", Peer::GKermit, Way::Send, Trial::Cancel},
        Row{"CancelSendingToCKermit", Peer::CKermit, Way::Send, Trial::Cancel},
        Row{"CancelReceivingFromGKermit", Peer::GKermit, Way::Receive, Trial::Cancel},
        Row{"CancelReceivingFromCKermit", Peer::CKermit, Way::Receive, Trial::Cancel},
        // C-Kermit NAKs a damaged packet and a receiver NAKs itself: those directions
        // recovered at once before; bench/peers/kermit_line_table.sh measures all four.
        Row{"SendToGKermitOneIn100Damaged", Peer::GKermit, Way::Send, Trial::DamageOneIn100},
        Row{"SendToGKermitAckOfBreakLost", Peer::GKermit, Way::Send, Trial::LostBreakAck},
        Row{"SendToCKermitAckOfBreakLost", Peer::CKermit, Way::Send, Trial::LostBreakAck},
        Row{"ReceiveFromGKermitAckOfBreakLost", Peer::GKermit, Way::Receive, Trial::LostBreakAck},
        Row{"ReceiveFromCKermitAckOfBreakLost", Peer::CKermit, Way::Receive, Trial::LostBreakAck},
        Row{"GKermitSendsPastTheLimit", Peer::GKermit, Way::Receive, Trial::PastTheLimit},
        Row{"GetFromCKermitServerAndFinish", Peer::CKermit, Way::Receive, Trial::Server},
        Row{"SendToCKermitServerAndFinish", Peer::CKermit, Way::Send, Trial::Server}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the line's parity: the peers do software parity on the 8-bit line, as we do ---

struct ParityRow {
    const char* name;
    Peer peer;
    Way way;
    // The parity set on the peer's command line; `ours` is the one our line starts with. The two
    // differ only in rows that expect an adoption or an error.
    Parity theirs;
    Parity ours;
    int check = 3;
    // When set, the test ends after checking the error, so `adopted` has no effect in such a row.
    std::optional<Parity> wrong{};  // the parity a WrongParity names; none: the file goes
    bool adopted = false;           // receiving with none: the line took the peer's parity
};

void PrintTo(const ParityRow& row, std::ostream* out) {
    *out << row.name;
}

class KermitParity : public ::testing::TestWithParam<ParityRow> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("monopx_kermit_parity_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "in");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The peer with its parity receives into dir_/in, or sends `file` (binary).
    std::string peer_command(const std::string& line, const std::string& file = {}) const {
        const ParityRow& row = GetParam();
        const std::string in =
            test::wait_for_file_command(line) + "cd '" + (dir_ / "in").string() + "'";
        // C-Kermit takes the whole word and gkermit only its first letter, such as `even` and `e`.
        // A change to what parity_word returns would therefore change both command lines.
        const std::string parity(parity_word(row.theirs));
        if (row.peer == Peer::GKermit) {
            const std::string action = file.empty() ? "-r -w -P" : "-s '" + file + "'";
            return in + " && exec gkermit -q -i -p " + parity.substr(0, 1) + " " + action + " <'" +
                   line + "' >'" + line + "' 2>/dev/null";
        }
        return in + " && exec kermit -Y -B -C \"set carrier-watch off, set line " + line +
               ", set speed 9600, set flow none, set parity " + parity + ", set block-check " +
               std::to_string(row.check) +
               ", set transfer mode manual, set file type binary, set file collision overwrite, " +
               "set file names literal, " + (file.empty() ? "receive" : "send " + file) +
               ", exit\" </dev/null >/dev/null 2>&1";
    }

    fs::path dir_;
};

// Here the peer sits directly on the other end of a single pair, with no relay, so what is tested
// is the parity alone.
TEST_P(KermitParity, ABinaryGrobCrossesOrTheWrongChoiceIsNamed) {
    const ParityRow& row = GetParam();
    if (!test::program_exists("socat") || !test::program_exists(program_of(row.peer))) {
        GTEST_SKIP() << "socat or " << program_of(row.peer) << " is not installed";
    }
    // A binary GROB: its header and many picture bytes are above 127.
    const std::string bytes = grob_binary_bytes(random_picture(30));
    // Guards the test's own data: with few bytes above 127, a lost eighth bit could go unnoticed.
    // The mask works for a signed char too, because 0x80 survives the conversion to int.
    ASSERT_GT(std::count_if(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; }), 100);
    const fs::path file = dir_ / "PICT.GRB";
    std::ofstream(file, std::ios::binary) << bytes;

    test::PtyPair pair(dir_, "near");
    ASSERT_TRUE(pair.ready());
    TermiosChannel ours;
    ASSERT_FALSE(ours.open(pair.first(), 9600));
    TransferOptions options = options_with(row.check);
    std::vector<Parity> adopted;
    // Records each parity the line takes over, so the last check sees not only which one it was
    // but also how often it happened.
    const auto adopt = [&](Parity parity) { adopted.push_back(parity); };
    std::optional<TransferError> error;
    std::string received;
    std::unique_ptr<test::ChildProcess> peer;
    if (row.way == Way::Send) {
        peer = std::make_unique<test::ChildProcess>(peer_command(pair.second()));
        KermitSender sender("PICT", bytes, options);
        error = run_line_transfers({&sender}, ours, row.ours, nullptr, adopt);
        // With parity the eighth bit is not free for data, so a byte such as 0xC1 has to go as a
        // prefix character followed by 0x41. A prefix must therefore have been agreed on exactly
        // when the peer uses parity. A row with a wrong parity may fail before anything is agreed
        // on, so it is left out.
        if (!row.wrong) {
            EXPECT_EQ(sender.eight_bit_prefix().has_value(), row.theirs != Parity::None);
        }
    } else {
        peer = std::make_unique<test::ChildProcess>(peer_command(pair.second(), file.string()));
        KermitReceiver receiver(options);
        error = run_line_transfers({&receiver}, ours, row.ours, nullptr, adopt);
        if (!receiver.files().empty()) {
            received = receiver.files()[0].bytes;
        }
    }
    if (row.wrong) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, TransferErrorKind::WrongParity) << error->message;
        // The detail names the parity the peer really uses, not the one we chose: with ours odd
        // and the peer's even, it is the word for even.
        EXPECT_EQ(error->detail, parity_word(*row.wrong));
        // The peer is left to its own time-outs; it is not waited for.
        peer->wait(0.5);
        return;
    }
    EXPECT_FALSE(error) << error->message;
    EXPECT_EQ(peer->wait(15), 0);
    if (row.way == Way::Send) {
        EXPECT_EQ(content_of(dir_ / "in" / "PICT"), bytes);
    } else {
        EXPECT_EQ(received, bytes);
    }
    // Compares whole lists: an adopting row needs exactly one entry, the peer's parity, and the
    // other rows need none. A second adoption during the same transfer would fail.
    EXPECT_EQ(adopted, row.adopted ? std::vector<Parity>{row.theirs} : std::vector<Parity>{});
}

// Rows that adopt a parity spell out the check and an empty `wrong`, because the fields are filled
// by position and `adopted` is the last one.
INSTANTIATE_TEST_SUITE_P(
    Peers, KermitParity,
    ::testing::Values(
        ParityRow{"SendToCKermitOdd", Peer::CKermit, Way::Send, Parity::Odd, Parity::Odd},
        ParityRow{"SendToCKermitEven", Peer::CKermit, Way::Send, Parity::Even, Parity::Even},
        ParityRow{"SendToCKermitMarkCheck1", Peer::CKermit, Way::Send, Parity::Mark, Parity::Mark,
                  1},
        ParityRow{"SendToCKermitSpace", Peer::CKermit, Way::Send, Parity::Space, Parity::Space},
        ParityRow{"ReceiveFromCKermitOdd", Peer::CKermit, Way::Receive, Parity::Odd, Parity::Odd},
        ParityRow{"ReceiveFromCKermitEvenCheck2", Peer::CKermit, Way::Receive, Parity::Even,
                  Parity::Even, 2},
        ParityRow{"ReceiveFromCKermitMark", Peer::CKermit, Way::Receive, Parity::Mark,
                  Parity::Mark},
        ParityRow{"ReceiveFromCKermitSpace", Peer::CKermit, Way::Receive, Parity::Space,
                  Parity::Space},
        ParityRow{"SendToGKermitEven", Peer::GKermit, Way::Send, Parity::Even, Parity::Even},
        ParityRow{"SendToGKermitMark", Peer::GKermit, Way::Send, Parity::Mark, Parity::Mark},
        ParityRow{"ReceiveFromGKermitOdd", Peer::GKermit, Way::Receive, Parity::Odd, Parity::Odd},
        ParityRow{"ReceiveFromGKermitSpace", Peer::GKermit, Way::Receive, Parity::Space,
                  Parity::Space},
        // Receiving with none: the first packet shows the parity, and the line takes it.
        ParityRow{"ReceiveWithNoneFromCKermitEven",
                  Peer::CKermit,
                  Way::Receive,
                  Parity::Even,
                  Parity::None,
                  3,
                  {},
                  true},
        ParityRow{"ReceiveWithNoneFromCKermitOdd",
                  Peer::CKermit,
                  Way::Receive,
                  Parity::Odd,
                  Parity::None,
                  3,
                  {},
                  true},
        ParityRow{"ReceiveWithNoneFromGKermitMark",
                  Peer::GKermit,
                  Way::Receive,
                  Parity::Mark,
                  Parity::None,
                  3,
                  {},
                  true},
        // A wrong choice fails at the first packet that comes, naming the right one.
        ParityRow{"SendingOddToCKermitEven", Peer::CKermit, Way::Send, Parity::Even, Parity::Odd, 3,
                  Parity::Even},
        ParityRow{"SendingNoneToCKermitMark", Peer::CKermit, Way::Send, Parity::Mark, Parity::None,
                  3, Parity::Mark},
        ParityRow{"ReceivingEvenFromCKermitNone", Peer::CKermit, Way::Receive, Parity::None,
                  Parity::Even, 3, Parity::None},
        ParityRow{"ReceivingMarkFromGKermitOdd", Peer::GKermit, Way::Receive, Parity::Odd,
                  Parity::Mark, 3, Parity::Odd}),
    [](const auto& info) { return std::string(info.param.name); });

// A Kermit server with parity: GET and FINISH go on one line, and with none chosen the parity
// the server's first answer shows holds for FINISH too.
TEST(KermitParityServer, GetAndFinishWithTheServersParity) {
    if (!test::program_exists("socat") || !test::program_exists("kermit")) {
        GTEST_SKIP() << "socat or kermit is not installed";
    }
    // First with the server's own parity chosen, which must be kept, then with none, which must be
    // replaced by what the server shows.
    for (const Parity ours : {Parity::Mark, Parity::None}) {
        SCOPED_TRACE(parity_word(ours));
        // The parity word keeps the two rounds in separate directories. No fixture is used here,
        // so the test makes and removes them itself.
        const fs::path dir = fs::temp_directory_path() /
                             ("monopx_kermit_parity_server_" + std::to_string(::getpid()) + "_" +
                              std::string(parity_word(ours)));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string bytes = grob_binary_bytes(random_picture(31));
        std::ofstream(dir / "LOGO", std::ios::binary) << bytes;
        {
            test::PtyPair pair(dir, "line");
            ASSERT_TRUE(pair.ready());
            TermiosChannel line;
            ASSERT_FALSE(line.open(pair.first(), 9600));
            // The server works in the directory that holds LOGO, so the GET finds it by its bare
            // name. Mark parity is set on the server alone; our side gets its parity from `ours`.
            test::ChildProcess server(
                test::wait_for_file_command(pair.second()) + "cd '" + dir.string() +
                "' && exec kermit -Y -B -C \"set carrier-watch off, set line " + pair.second() +
                ", set speed 9600, set flow none, set parity mark, set transfer mode manual, "
                "set file type binary, server, exit\" </dev/null >/dev/null 2>&1");
            const TransferOptions options = options_with(3);
            KermitReceiver get("LOGO", options);
            kermit::KermitCommand finish = kermit::KermitCommand::finish_server(options);
            std::vector<Parity> adopted;
            // Both requests go in one call and in this order: the GET must finish before FINISH
            // ends the server. A parity learnt during the GET is carried over, which is why just
            // one adoption is expected for the two.
            const auto error = run_line_transfers({&get, &finish}, line, ours, nullptr,
                                                  [&](Parity p) { adopted.push_back(p); });
            EXPECT_FALSE(error) << error->message;
            ASSERT_EQ(get.files().size(), 1u);
            EXPECT_EQ(get.files()[0].bytes, bytes);
            EXPECT_EQ(adopted, ours == Parity::None ? std::vector<Parity>{Parity::Mark}
                                                    : std::vector<Parity>{});
            // FINISH reached it: the server ended.
            EXPECT_EQ(server.wait(10), 0);
        }
        // The inner block has ended by now, so the server, the channel and the pair are gone
        // before their directory is removed.
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace monopx
