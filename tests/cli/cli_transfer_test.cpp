// monopx-cli's binary GROB files and its send and receive commands, run as a process; the
// other end of the line is gkermit on a pseudo-terminal pair.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "files/grob_binary.h"
#include "files/hpg_writer.h"
#include "support/kermit_peer.h"
#include "support/test_folder.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;

// The outcome of one run of monopx-cli. `status` stays -1 when the process did not end by a normal
// exit, so a crash matches none of the exit codes 0, 1 and 2 the tests expect.
struct Result {
    int status = -1;
    std::string err;
};

// Files of monopx-cli live directly in dir_, those of the Kermit program in dir_/peer. Keeping
// them apart lets a test tell a file that crossed the line from one that was there beforehand.
class CliTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing_support::fresh_test_folder("monopx_cli_transfer");
        // Has to exist before a test writes into it: an ofstream creates no folders, and the
        // peer's command starts with a cd to it.
        fs::create_directories(dir_ / "peer");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Built by appending: GCC 12 at -O2 and above (a Release build) warns wrongly about
    // overlapping copies (-Wrestrict) in "'" + std::string, as it does for "..." + std::string.
    std::string q(const std::string& name) const {
        std::string quoted = "'";
        quoted += (dir_ / name).string();
        quoted += '\'';
        return quoted;
    }

    // Blocks until monopx-cli has ended, so a peer has to be started before the call. `arguments`
    // goes into the shell command as it stands; callers quote paths themselves, with q() or by
    // hand.
    Result run(const std::string& arguments) const {
        const fs::path err = dir_ / "stderr.txt";
        const std::string command = std::string("'") + MONOPX_CLI_PATH + "' " + arguments +
                                    " >/dev/null 2>'" + err.string() + "' </dev/null";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back
        // as 512, and WEXITSTATUS makes it 2 again. Braced initialisers run from left to right,
        // and stderr is read here before the file is removed.
        Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, get(err)};
        fs::remove(err);
        return r;
    }

    // The stream is a temporary, closed at the end of the statement, so the content is on disk
    // before the next run() starts. Binary mode keeps control characters and line ends as given.
    void put(const std::string& name, const std::string& content) const {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    // A file that cannot be opened gives an empty string, so a missing result shows up as a failed
    // comparison and not as an exception.
    std::string get(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // gkermit on the second end of `pair`, started in dir_/peer with these options.
    std::unique_ptr<test::ChildProcess> gkermit(const test::PtyPair& pair,
                                                const std::string& options) const {
        // `exec` puts gkermit in the place of the shell, so the exit status is gkermit's own. The
        // cd makes file names in `options` relative to the peer folder, where received files land
        // too.
        return std::make_unique<test::ChildProcess>(
            test::wait_for_file_command(pair.second()) + "cd '" + (dir_ / "peer").string() +
            "' && exec gkermit -q " + options + " <'" + pair.second() + "' >'" + pair.second() +
            "' 2>/dev/null");
    }

    static bool have_kermit() {
        return test::program_exists("socat") && test::program_exists("gkermit");
    }

    fs::path dir_;
};

// The same seed gives the same picture at each run, so a failure can be repeated. The width of 131
// is no multiple of 8: a row fills 16 bytes and 3 bits of a 17th, which brings the padding at the
// row's end into the test.
MonoBitmap random_picture(unsigned seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution black(0.3);
    MonoBitmap p(131, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            p.set_pixel(x, y, black(random) ? Colour::Black : Colour::White);
        }
    }
    return p;
}

TEST_F(CliTransferTest, ConvertWritesBinaryGrobAndReadsItByContent) {
    const MonoBitmap p = random_picture(1);
    put("in.gro", grob_text(p));
    ASSERT_EQ(run("convert " + q("in.gro") + " " + q("out.GRB")).status, 0);
    const std::string grb = get(dir_ / "out.GRB");
    // 64 rows of 17 bytes make 1088; the other 18 bytes are the header in front of the rows.
    EXPECT_EQ(grb.size(), 1106u);
    EXPECT_EQ(grb, grob_binary_bytes(p));

    // Recognised by its first bytes whatever the name says.
    put("backup.bin", grb);
    put("backup.hpg", grb);
    for (const char* input : {"out.GRB", "backup.bin", "backup.hpg"}) {
        // back.gro is overwritten at each pass. If a later conversion failed, the file of the pass
        // before would still compare equal, so the status has to stop the test first.
        ASSERT_EQ(run("convert " + q(input) + " " + q("back.gro")).status, 0) << input;
        EXPECT_EQ(get(dir_ / "back.gro"), grob_text(p)) << input;
    }

    // 500 of 1106 bytes keep the beginning by which the file is recognised, but not all rows, so
    // the error comes from reading the rows and not from an unknown format.
    put("short.grb", grb.substr(0, 500));
    const Result r = run("convert " + q("short.grb") + " " + q("x.gro"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "monopx-cli: \"" + (dir_ / "short.grb").string() +
                         "\": the file ends before all rows of the GROB were read\n");
    EXPECT_FALSE(fs::exists(dir_ / "x.gro"));
}

TEST_F(CliTransferTest, SendsAnHpgByteForByteAndOtherPicturesAsHpg) {
    if (!have_kermit()) {
        GTEST_SKIP() << "socat or gkermit is not installed";
    }
    const MonoBitmap p = random_picture(2);
    // Any bytes of an .hpg file go unchanged, control characters and all.
    const std::string raw = hpg_text(p) + "\r\n\x01\x7f#&~ end";
    // Kermit commonly uses #, & and ~ as prefix characters, and control characters travel
    // prefixed. A mistake in the quoting on either side would change this tail.
    put("Mine.hpg", raw);
    put("Other.grb", grob_binary_bytes(p));
    put("1st pic.hpg", raw);
    // The name is one the calculator takes as a variable name: letters and digits, starting
    // with a letter; --name chooses it.
    const struct {
        const char* file;
        const char* options;
        // Both the name in the message and the file name at the peer. From "1st pic" the space is
        // dropped and a P put in front, as a name may not start with a digit: P1stpic.
        const char* arrives_as;
        std::string content;
    } cases[] = {{"Mine.hpg", "--baud 9600", "Mine", raw},
                 {"Other.grb", "--baud 1200", "Other", hpg_text(p)},
                 {"1st pic.hpg", "", "P1stpic", raw},
                 {"Mine.hpg", "--name LOGO2", "LOGO2", raw}};
    for (const auto& c : cases) {
        // Named after arrives_as because Mine.hpg occurs twice among the files, while the names on
        // arrival all differ.
        test::PtyPair pair(dir_, std::string("line_") + c.arrives_as);
        ASSERT_TRUE(pair.ready());
        // -r receives, -i takes the bytes as binary and -P leaves the file name as it was sent.
        // Declared after `pair`, the peer is destroyed before the line it uses.
        auto peer = gkermit(pair, "-r -i -P");
        const Result r = run("send --port '" + pair.first() + "' " + c.options + " " + q(c.file));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "monopx-cli: \"" + (dir_ / c.file).string() + "\" goes to the HP 48 as " +
                             c.arrives_as + "\n");
        // The peer has to end before its file is read; until then the last bytes may not be
        // written.
        EXPECT_EQ(peer->wait(10), 0);
        EXPECT_EQ(get(dir_ / "peer" / c.arrives_as), c.content) << c.file;
    }
}

TEST_F(CliTransferTest, ReceivesAGrobAndWritesItAsOutputSays) {
    if (!have_kermit()) {
        GTEST_SKIP() << "socat or gkermit is not installed";
    }
    const MonoBitmap p = random_picture(3);
    std::ofstream(dir_ / "peer" / "PICT.GRB", std::ios::binary) << grob_binary_bytes(p);
    // The text form starts with the header line the calculator puts before ASCII transfers; the
    // expected output below is made from the picture alone, without that line.
    std::ofstream(dir_ / "peer" / "PICT.GRO", std::ios::binary) << "%%HP: T(3)A(D)F(.);\n"
                                                                << grob_text(p) << "\n";
    const struct {
        const char* sent;
        // gkermit's transfer mode: -i for the binary GROB, -T for the text, whose line ends are
        // converted on the way.
        const char* mode;
        // The extension chooses the format written, whichever form came in: PICT.GRO arrives as
        // text and got.grb is binary.
        const char* output;
    } cases[] = {{"PICT.GRB", "-i", "got.hpg"},
                 {"PICT.GRO", "-T", "got.grb"},
                 {"PICT.GRB", "-i", "got.gro"}};
    for (const auto& c : cases) {
        test::PtyPair pair(dir_, std::string("line_") + c.sent);
        ASSERT_TRUE(pair.ready());
        auto peer = gkermit(pair, std::string(c.mode) + " -s " + c.sent);
        const Result r = run("receive --port '" + pair.first() + "' " + q(c.output));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(peer->wait(10), 0);
    }
    EXPECT_EQ(get(dir_ / "got.hpg"), hpg_text(p));
    EXPECT_EQ(get(dir_ / "got.grb"), grob_binary_bytes(p));
    EXPECT_EQ(get(dir_ / "got.gro"), grob_text(p));
}

TEST_F(CliTransferTest, ReceiveWaitsAsLongAsToldAndShowsTheSendersNameWrittenOut) {
    if (!have_kermit()) {
        GTEST_SKIP() << "socat or gkermit is not installed";
    }
    {
        // No peer is started on this line, so the receiver runs out of retries. The block ends the
        // pair before the next one is made.
        test::PtyPair pair(dir_, "line_silent");
        ASSERT_TRUE(pair.ready());
        const Result r = run("receive --port '" + pair.first() + "' --timeout 1 " + q("x.png"));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "monopx-cli: nothing was received: the other side does not answer "
                  "(too many retries)\n");
    }
    // A name with an escape sequence in it reaches the terminal written out.
    const std::string name = "\x1b[31mRED";
    // The content is no picture on purpose: the transfer itself goes through, and the error that
    // follows has to quote the sender's name.
    std::ofstream(dir_ / "peer" / name, std::ios::binary) << "no picture";
    test::PtyPair pair(dir_, "line_name");
    ASSERT_TRUE(pair.ready());
    auto peer = gkermit(pair, "-i -P -s '" + name + "'");
    const Result r = run("receive --port '" + pair.first() + "' --timeout 20 " + q("x.png"));
    EXPECT_EQ(r.status, 1);
    // The single ESC byte appears as the four characters \x1B; the check after this one makes sure
    // that no raw ESC is left anywhere in the message.
    EXPECT_NE(r.err.find("\"\\x1B[31mRED\" as received: "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

TEST_F(CliTransferTest, GetsAVariableFromAKermitServerAndFinishesIt) {
    if (!test::program_exists("socat") || !test::program_exists("kermit")) {
        GTEST_SKIP() << "socat or kermit is not installed";
    }
    const MonoBitmap p = random_picture(4);
    std::ofstream(dir_ / "peer" / "LOGO", std::ios::binary) << grob_binary_bytes(p);
    test::PtyPair pair(dir_, "line_server");
    ASSERT_TRUE(pair.ready());
    // The server command returns when the client sends finish, and then `exit` ends kermit with
    // status 0. Without --finish the wait at the end of the test would not see that. Carrier
    // watching is off because a pseudo-terminal has no carrier signal.
    test::ChildProcess server(
        test::wait_for_file_command(pair.second()) + "cd '" + (dir_ / "peer").string() +
        "' && exec kermit -Y -B -C \"set carrier-watch off, set line " + pair.second() +
        ", set flow none, set transfer mode manual, set file type binary, server, exit\" "
        "</dev/null >/dev/null 2>&1");
    const Result r =
        run("receive --port '" + pair.first() + "' --get LOGO --finish " + q("got.gro"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(get(dir_ / "got.gro"), grob_text(p));
    EXPECT_EQ(server.wait(10), 0);
}

TEST_F(CliTransferTest, SendsAndReceivesWithTheCalculatorsParity) {
    if (!have_kermit()) {
        GTEST_SKIP() << "socat or gkermit is not installed";
    }
    const MonoBitmap p = random_picture(5);
    // A binary GROB: 8-bit bytes, which a line with parity carries only prefixed.
    std::ofstream(dir_ / "peer" / "PICT.GRB", std::ios::binary) << grob_binary_bytes(p);
    // An .hpg file goes byte for byte, whatever it holds: here the 8-bit bytes.
    put("pict.hpg", grob_binary_bytes(p));
    // Parity uses the top bit of each byte. 'A' is 0x41 with two bits set: even and space leave it
    // 0x41, odd and mark make it 0xC1. Space parity on 7-bit characters looks just like no parity,
    // so a receiver set to space accepts a sender with none, and a sender with space is reported
    // as "none".
    const struct {
        const char* name;
        bool sending;
        const char* theirs;  // gkermit's -p
        const char* ours;    // --parity, empty for none given
        int status;
        const char* told;  // a line of what monopx-cli says, or empty
    } cases[] = {
        {"send_even", true, "e", "even", 0, ""},
        {"receive_mark", false, "m", "mark", 0, ""},
        {"receive_found", false, "o", "", 0, "monopx-cli: the HP 48 uses odd parity\n"},
        {"send_wrong", true, "e", "odd", 1,
         "was not sent: the other side uses another parity: \"even\""},
        {"receive_space_from_none", false, "n", "space", 0, ""},
        {"receive_mark_from_space", false, "s", "mark", 1,
         "nothing was received: the other side uses another parity: \"none\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PtyPair pair(dir_, std::string("line_") + c.name);
        ASSERT_TRUE(pair.ready());
        // -w lets gkermit overwrite, since the sending cases all deliver to the same name PICT.
        auto peer = gkermit(
            pair, std::string("-i -w -P -p ") + c.theirs + (c.sending ? " -r" : " -s PICT.GRB"));
        // With `ours` empty the option is left out, and monopx-cli has to find the parity by
        // itself and report it.
        const std::string parity = *c.ours ? std::string(" --parity ") + c.ours : "";
        // One output per case, so a file left by an earlier case cannot pass for this one's
        // result.
        const std::string output = std::string("got_") + c.name + ".grb";
        const Result r =
            c.sending ? run("send --port '" + pair.first() + "'" + parity + " --name PICT " +
                            q("pict.hpg"))
                      : run("receive --port '" + pair.first() + "'" + parity + " " + q(output));
        EXPECT_EQ(r.status, c.status) << r.err;
        // An empty `told` is skipped, as find("") succeeds in any string and would check nothing.
        if (*c.told) {
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        }
        if (c.status != 0) {
            // After a refused transfer the peer's exit status does not matter and there is no
            // content to compare; it just gets a short time to end.
            peer->wait(0.5);
            continue;
        }
        EXPECT_EQ(peer->wait(10), 0);
        // Both directions carry the same bytes, because pict.hpg was filled with the binary GROB
        // too.
        EXPECT_EQ(get(c.sending ? dir_ / "peer" / "PICT" : dir_ / output), grob_binary_bytes(p));
    }
}

TEST_F(CliTransferTest, WrongUsageAndAPortThatCannotBeOpened) {
    put("in.gro", "GROB 1 1 10");
    // Wrong usage ends with status 2, a failure at work with 1. Among the cases are options of the
    // other command (--timeout and --get with send, --name with receive), a missing value, names
    // starting with a digit or holding an underscore, and "5s", which is not wholly a number.
    const std::string usage_cases[] = {
        "send " + q("in.gro"),
        "send --port",
        "send --port /dev/null --baud 300 " + q("in.gro"),
        "send --port /dev/null --name 1st " + q("in.gro"),
        "send --port /dev/null --name my_pic " + q("in.gro"),
        "send --port /dev/null --name " + q("in.gro"),
        "send --port /dev/null --timeout 5 " + q("in.gro"),
        "receive --port /dev/null --timeout 0 " + q("out.png"),
        "receive --port /dev/null --timeout 5s " + q("out.png"),
        "receive --port /dev/null --name A " + q("out.png"),
        "receive --port /dev/null " + q("out.png") + " --get",
        "send --port /dev/null --get A " + q("in.gro"),
        "send --port /dev/null --baud fast " + q("in.gro"),
        "send --port /dev/null " + q("in.gro") + " " + q("in.gro"),
        "send --port /dev/null --parity 2 " + q("in.gro"),
        "receive --port /dev/null --parity EVEN " + q("out.png"),
        "receive --port /dev/null " + q("out.png") + " --parity",
        "receive --port /dev/null",
        "receive --port /dev/null " + q("out.txt"),
    };
    for (const std::string& args : usage_cases) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("Usage: monopx-cli convert"), std::string::npos) << args;
    }
    // A path inside the test's own folder, where nothing creates a file of this name. The command
    // line itself is valid, so the status is 1 and not 2.
    const std::string missing = (dir_ / "no_such_port").string();
    const Result send = run("send --port '" + missing + "' " + q("in.gro"));
    EXPECT_EQ(send.status, 1);
    EXPECT_NE(send.err.find("was not sent: the serial port cannot be opened: \"" + missing + "\""),
              std::string::npos)
        << send.err;
    const Result receive = run("receive --port '" + missing + "' " + q("out.png"));
    EXPECT_EQ(receive.status, 1);
    EXPECT_NE(receive.err.find("nothing was received"), std::string::npos) << receive.err;
    EXPECT_FALSE(fs::exists(dir_ / "out.png"));
}

}  // namespace
}  // namespace monopx
