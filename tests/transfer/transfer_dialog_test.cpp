// The transfer dialog driven as a user would, against gkermit over a pseudo-terminal pair.
#include "transfer/qt/transfer_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "support/kermit_peer.h"
#include "support/test_folder.h"
#include "transfer/qt/lingering_transfers.h"
#include "transfer/serial_ports.h"
#include "transfer/termios_channel.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;

// Runs the event loop until `done` holds, at most `ms` milliseconds.
template <typename Done>
bool pump_until(Done done, int ms = 20000) {
    // A monotonic clock, so a change of the system time neither shortens nor stretches the wait.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        // The dialog's progress and its end arrive through events, so the test has to run them
        // itself; sleeping here would leave running() true until the time is up.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more after the loop, so a condition met during the very last pass still counts as
    // success.
    return done();
}

// Gives each test a fresh folder for its line links, lock-free file names and transferred files,
// and a request with short limits. The tests set the port themselves, change the dialog's fields
// as a user would, call start() and then pump events until running() is false; the outcome is read
// after that.
class TransferDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing_support::fresh_test_folder("monopx_dialog"); }
    void TearDown() override { fs::remove_all(dir_); }

    static TransferRequest request(TransferDirection direction, bool german) {
        TransferRequest r;
        r.direction = direction;
        r.texts = TransferDialogTexts::in(german);
        // Short limits, so a peer that never answers ends the transfer with an error well before
        // pump_until gives up after its 20 seconds.
        r.options.timeout_seconds = 3;
        r.options.max_retries = 5;
        return r;
    }

    fs::path dir_;
};

TEST_F(TransferDialogTest, SendsToGkermitAndReportsPortAndSpeed) {
    // Both are external programs; without them the test is skipped rather than failed.
    if (!test::program_exists("socat") || !test::program_exists("gkermit")) {
        GTEST_SKIP() << "socat or gkermit is not installed";
    }
    // Two linked terminal names: the dialog opens first(), the Kermit program opens second().
    test::PtyPair pair(dir_, "line");
    ASSERT_TRUE(pair.ready());
    TransferRequest r = request(TransferDirection::Send, false);
    // The text holds a carriage return with a line feed, backslashes and the # sign, Kermit's
    // usual prefix for control characters, so the comparison at the end also shows that quoting
    // and line ends come through unchanged.
    const std::string hpg = "%%HP: T(3)A(D)F(.);\\<< ERASE PICT { # 0b # 0b }\r\nGROB 1 1 10";
    r.bytes = QByteArray::fromStdString(hpg);
    r.file_name = QStringLiteral("BILD.HPG");
    r.port = QString::fromStdString(pair.first());
    // Differs on purpose from the 9600 chosen in the dialog below: the outcome must report the
    // user's choice, not the request's value.
    r.baud = 19200;
    TransferDialog dialog(r);
    dialog.findChild<QComboBox*>(QStringLiteral("speed"))->setCurrentText(QStringLiteral("9600"));
    // The shell first waits for the line to exist, then changes to the test folder, where the
    // received file is to land. With exec, gkermit takes the place of the shell, so wait() gets
    // its own exit status. It receives (-r) in binary mode (-i) with the line as both input and
    // output.
    test::ChildProcess peer(test::wait_for_file_command(pair.second()) + "cd '" + dir_.string() +
                            "' && exec gkermit -q -r -i -P <'" + pair.second() + "' >'" +
                            pair.second() + "' 2>/dev/null");
    // start() returns while the transfer is still going on, so its true says that it began, not
    // that it succeeded.
    ASSERT_TRUE(dialog.start());
    EXPECT_TRUE(dialog.running());
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.outcome().completed);
    EXPECT_EQ(dialog.outcome().port.toStdString(), pair.first());
    EXPECT_EQ(dialog.outcome().baud, 9600);
    // The proposal becomes a name the calculator takes.
    EXPECT_EQ(dialog.outcome().file_name, QStringLiteral("BILD"));
    EXPECT_EQ(dialog.findChild<QProgressBar*>()->value(), 100);
    // Waited for before the file is read: the dialog can be done while gkermit is still closing
    // the file.
    EXPECT_EQ(peer.wait(10), 0);
    // Opened as binary so that the bytes are compared as they were stored.
    std::ifstream in(dir_ / "BILD", std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), hpg);
}

TEST_F(TransferDialogTest, CancelWhileWaitingSendsAnErrorPacketAndCloses) {
    if (!test::program_exists("socat")) {
        GTEST_SKIP() << "socat is not installed";
    }
    // No Kermit program is started here; the test itself holds the other end and reads what the
    // dialog sends.
    test::PtyPair pair(dir_, "line");
    ASSERT_TRUE(pair.ready());
    TransferRequest r = request(TransferDirection::Receive, true);
    r.port = QString::fromStdString(pair.first());
    TransferDialog dialog(r);
    ASSERT_TRUE(dialog.start());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
              QStringLiteral("Warte auf den HP 48 ..."));
    // The link of the other end appears only once socat has made it, so open() has to wait for it.
    ASSERT_TRUE(pump_until([&] { return fs::exists(pair.second()); }, 10000));
    // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process.
    const int other_end = ::open(pair.second().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other_end, 0);
    dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    // The click asks for the end; the transfer stops a little later, so events are run until it
    // has.
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_TRUE(dialog.outcome().error);
    EXPECT_EQ(dialog.outcome().error->kind, TransferErrorKind::Cancelled);

    // What reached the other end ends with the E packet.
    std::string line;
    char buffer[256];
    pollfd fd{other_end, POLLIN, 0};
    // The text can arrive in several pieces, so the whole of what has come so far is searched each
    // time. The loop ends when the text is found, or when nothing more comes for two seconds.
    while (line.find("Cancelled by the user") == std::string::npos && ::poll(&fd, 1, 2000) > 0) {
        const ssize_t n = ::read(other_end, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(other_end);
    // In a Kermit packet the type letter stands directly before the data, so the E joined to the
    // text shows that it travelled in an error packet. The loop above looks for the text without
    // the E, so a wrong type fails here with the received bytes shown.
    EXPECT_NE(line.find("ECancelled by the user"), std::string::npos) << line;
}

TEST_F(TransferDialogTest, APortThatCannotBeOpenedIsShownAndMayBeRetried) {
    TransferRequest r = request(TransferDirection::Send, true);
    r.bytes = "x";
    r.file_name = QStringLiteral("A.HPG");
    // A path inside the fresh test folder, so nothing can exist under that name.
    const std::string missing = (dir_ / "no_such_port").string();
    r.port = QString::fromStdString(missing);
    TransferDialog dialog(r);
    // The port is opened as part of the running transfer: start() still answers true, and the
    // failure comes later through the outcome.
    ASSERT_TRUE(dialog.start());
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    ASSERT_TRUE(dialog.outcome().error);
    EXPECT_EQ(dialog.outcome().error->kind, TransferErrorKind::PortNotOpened);
    const QString status = dialog.findChild<QLabel*>(QStringLiteral("status"))->text();
    EXPECT_TRUE(status.startsWith(
        QString::fromStdString("Die Schnittstelle " + missing + " lässt sich nicht öffnen")))
        << status.toStdString();
    // After the failure the start button is usable again and the cancel button has turned into one
    // that closes the dialog.
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("start"))->isEnabled());
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->text(),
              QStringLiteral("Schließen"));

    // Without a name, or with one the calculator refuses, nothing starts.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("file_name"));
    // The proposed "A.HPG" was cut down to "A" when the dialog was filled.
    EXPECT_EQ(name->text(), QStringLiteral("A"));
    name->clear();
    // Names are checked before anything starts, so the refusal and its message are there at once
    // and no events need to run.
    EXPECT_FALSE(dialog.start());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
              QStringLiteral("Bitte geben Sie einen Dateinamen an."));
    // "1st" begins with a digit; the others contain a blank, an underscore, a hyphen or a dot.
    // "A.HPG" was fine as a proposal, where the ending is removed, but is refused when typed.
    for (const char* refused : {"1st", "my pic", "a_b", "A-B", "A.HPG"}) {
        name->setText(QString::fromLatin1(refused));
        EXPECT_FALSE(dialog.start()) << refused;
        EXPECT_FALSE(dialog.running());
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
                  QStringLiteral("Der HP 48 nimmt nur Namen aus Buchstaben und Ziffern an, die mit "
                                 "einem Buchstaben beginnen."));
    }
}

TEST_F(TransferDialogTest, APortInUseIsShownAsBusyAndWorksOnceItIsFree) {
    // The test keeps this end open to the last line: if it were closed earlier, the dialog's line
    // would fail instead of being busy or cancelled.
    const int ours = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(ours, 0);
    ASSERT_EQ(::grantpt(ours), 0);
    ASSERT_EQ(::unlockpt(ours), 0);
    // Copied into a string at once, since ptsname() returns a buffer that a later call may
    // overwrite.
    const std::string device = ::ptsname(ours);
    TransferRequest r = request(TransferDirection::Receive, false);
    r.port = QString::fromStdString(device);
    TransferDialog dialog(r);
    // Held by pointer so that the port can be let go in the middle of the test, while the dialog
    // lives on.
    auto holder = std::make_unique<TermiosChannel>();
    ASSERT_EQ(holder->open(device, 9600), std::nullopt);
    // The holder has the port, so this attempt starts but ends with the system's busy message as
    // the reason.
    ASSERT_TRUE(dialog.start());
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    ASSERT_TRUE(dialog.outcome().error);
    EXPECT_EQ(dialog.outcome().error->kind, TransferErrorKind::PortNotOpened);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text().toStdString(),
              "The serial port " + device + " cannot be opened (Device or resource busy).");

    // The other program is done: the same dialog now waits on the port.
    holder.reset();
    ASSERT_TRUE(dialog.start());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
              QStringLiteral("Waiting for the HP 48 ..."));
    // While a transfer runs, reject() acts as a cancel: the dialog is still to be pumped until the
    // transfer has stopped, and the error is then Cancelled.
    dialog.reject();
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    ASSERT_TRUE(dialog.outcome().error);
    EXPECT_EQ(dialog.outcome().error->kind, TransferErrorKind::Cancelled);
    ::close(ours);
}

TEST_F(TransferDialogTest, FetchesAVariableFromAKermitServerAndFinishesIt) {
    if (!test::program_exists("socat") || !test::program_exists("kermit")) {
        GTEST_SKIP() << "socat or kermit is not installed";
    }
    test::PtyPair pair(dir_, "server");
    ASSERT_TRUE(pair.ready());
    const std::string grob = "GROB 1 1 10";
    // The file the server will hand out; the server runs in this folder and finds it by its plain
    // name.
    std::ofstream(dir_ / "LOGO", std::ios::binary) << grob;
    TransferRequest r = request(TransferDirection::Receive, false);
    r.port = QString::fromStdString(pair.first());
    // No file called OLD exists, so the fetch can succeed only if the name typed below replaces
    // this one.
    r.server_name = QStringLiteral("OLD");
    // Declared before the dialog, so it outlives the callback that writes to it by reference.
    QByteArray arrived;
    r.on_received = [&](const QByteArray& bytes, const QString&) { arrived = bytes; };
    TransferDialog dialog(r);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("server_name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("OLD"));
    name->setText(QStringLiteral("LOGO"));
    dialog.findChild<QCheckBox*>(QStringLiteral("finish_server"))->setChecked(true);
    // The commands run in order: "server" returns only when the server mode ends, and "exit"
    // follows it. Carrier watching is off because a pseudo-terminal has no carrier signal to wait
    // for.
    test::ChildProcess server(test::wait_for_file_command(pair.second()) + "cd '" + dir_.string() +
                              "' && exec kermit -Y -B -C \"set carrier-watch off, "
                              "set line " +
                              pair.second() +
                              ", set flow none, set transfer mode "
                              "manual, set file type binary, server, exit\" </dev/null "
                              ">/dev/null 2>&1");
    ASSERT_TRUE(dialog.start());
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    // The message is evaluated only if the assertion fails, which is just when the error is set.
    ASSERT_FALSE(dialog.outcome().error) << dialog.outcome().error->message;
    EXPECT_EQ(arrived.toStdString(), grob);
    // The name as edited is reported back, as is the finish choice, rather than the values of the
    // request.
    EXPECT_EQ(dialog.outcome().server_name, QStringLiteral("LOGO"));
    EXPECT_TRUE(dialog.outcome().finish_server);
    // FINISH ended the server, and with it the program.
    EXPECT_EQ(server.wait(10), 0);
}

// C-Kermit sends the file as the calculator's SEND would, with the block check given.
std::string kermit_sends(const fs::path& dir, const std::string& line, const std::string& file,
                         int check) {
    // The whole command is one shell text: the Kermit commands stand in double quotes after -C and
    // are separated by commas. The check value goes into "set block-check", so 1, 2 and 3 select
    // Kermit's three block check types.
    return test::wait_for_file_command(line) + "cd '" + dir.string() +
           "' && exec kermit -Y -B -C \"set carrier-watch off, set line " + line +
           ", set flow none, set block-check " + std::to_string(check) +
           ", set file type binary, send " + file + ", exit\" </dev/null >/dev/null 2>&1";
}

TEST_F(TransferDialogTest, AReceivedPictureClosesTheDialogAtOnceWhileTheLineWaitsForARepeatedB) {
    if (!test::program_exists("socat") || !test::program_exists("kermit")) {
        GTEST_SKIP() << "socat or kermit is not installed";
    }
    const std::string grob = "GROB 1 1 10";
    std::ofstream(dir_ / "PIC", std::ios::binary) << grob;
    // One round for each block check type, with a line name of its own ("line1" to "line3").
    for (int check : {1, 2, 3}) {
        SCOPED_TRACE(check);
        test::PtyPair pair(dir_, "line" + std::to_string(check));
        ASSERT_TRUE(pair.ready());
        TransferRequest r = request(TransferDirection::Receive, false);
        r.port = QString::fromStdString(pair.first());
        QByteArray arrived;
        r.on_received = [&](const QByteArray& bytes, const QString&) { arrived = bytes; };
        TransferDialog dialog(r);
        test::ChildProcess sender(kermit_sends(dir_, pair.second(), "PIC", check));
        ASSERT_TRUE(dialog.start());
        // running() turns false once the picture is there, although the receiver behind it goes on
        // listening.
        ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.outcome().completed);
        EXPECT_EQ(dialog.outcome().received.toStdString(), grob);
        EXPECT_EQ(arrived.toStdString(), grob);
        EXPECT_EQ(dialog.outcome().file_name, QStringLiteral("PIC"));
        // Closed while the receiver still listens for a B sent again.
        EXPECT_EQ(lingering_transfers::running(), 1);

        // A new transfer on the same port does not find it busy: the listening one gives way
        // (a busy port is refused within milliseconds).
        TransferDialog next(r);
        ASSERT_TRUE(next.start());
        // Checked without running events in between: start() itself has ended the listening
        // receiver and freed the port.
        EXPECT_EQ(lingering_transfers::running(), 0);
        // The result is ignored on purpose. The 200 ms give a failed opening time to show itself;
        // cancelling at once could hide a busy port behind the Cancelled error.
        pump_until([&] { return !next.running(); }, 200);
        next.reject();
        ASSERT_TRUE(pump_until([&] { return !next.running(); }));
        ASSERT_TRUE(next.outcome().error);
        // The cancelled transfer has some error in any case; what matters is that it is not the
        // one for a port that could not be opened.
        EXPECT_NE(next.outcome().error->kind, TransferErrorKind::PortNotOpened)
            << next.outcome().error->message;
        EXPECT_EQ(sender.wait(10), 0);
    }
}

TEST_F(TransferDialogTest, APictureThatArrivedIsKeptWhenFinishingTheServerFails) {
    if (!test::program_exists("socat") || !test::program_exists("kermit")) {
        GTEST_SKIP() << "socat or kermit is not installed";
    }
    const std::string grob = "GROB 1 1 10";
    std::ofstream(dir_ / "PIC", std::ios::binary) << grob;
    test::PtyPair pair(dir_, "line");
    ASSERT_TRUE(pair.ready());
    TransferRequest r = request(TransferDirection::Receive, false);
    r.port = QString::fromStdString(pair.first());
    // One second and one retry: the unanswered FINISH should fail quickly, while the picture
    // itself needs no retry on a good line.
    r.options.timeout_seconds = 1;
    r.options.max_retries = 1;
    QByteArray arrived;
    r.on_received = [&](const QByteArray& bytes, const QString&) { arrived = bytes; };
    TransferDialog dialog(r);
    dialog.findChild<QCheckBox*>(QStringLiteral("finish_server"))->setChecked(true);
    // A plain SEND, no server: FINISH gets no answer.
    test::ChildProcess sender(kermit_sends(dir_, pair.second(), "PIC", 3));
    ASSERT_TRUE(dialog.start());
    // Waits for the callback, not for the end of the dialog: the picture is handed over before
    // FINISH is tried.
    ASSERT_TRUE(pump_until([&] { return !arrived.isEmpty(); }));
    EXPECT_EQ(arrived.toStdString(), grob);
    // It waits for FINISH.
    EXPECT_TRUE(dialog.running());
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    // The dialog stays open with its message. The outcome then carries both an error and completed
    // with the received bytes, so a caller must not take an error to mean that nothing arrived.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.outcome().error);
    EXPECT_TRUE(dialog.outcome().completed);
    EXPECT_EQ(dialog.outcome().received.toStdString(), grob);
    // Only the beginning is compared; the reason for the failure follows it.
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("status"))
                    ->text()
                    .startsWith(QStringLiteral(
                        "The picture has arrived, but the Kermit server was not finished: ")))
        << dialog.findChild<QLabel*>(QStringLiteral("status"))->text().toStdString();
    EXPECT_EQ(sender.wait(10), 0);
}

TEST_F(TransferDialogTest, ThePortListOffersPseudoTerminalsAnEmulatorOpened) {
    if (!test::program_exists("socat")) {
        GTEST_SKIP() << "socat is not installed";
    }
    test::PtyPair pair(dir_, "emulator");
    ASSERT_TRUE(pair.ready());
    // The name in the test folder is a link; the port list shows the real device, so the link is
    // resolved before comparing.
    const std::string device = fs::canonical(pair.first()).string();
    ASSERT_TRUE(device.starts_with("/dev/pts/"));
    const std::vector<std::string> ptys = pseudo_terminals();
    EXPECT_NE(std::find(ptys.begin(), ptys.end(), device), ptys.end());
    // The dialog offers the system's ports first, in their order (the pseudo-terminals after
    // them come and go with other programs).
    TransferDialog dialog(request(TransferDirection::Receive, false));
    // Filled when the dialog is built, so the pair had to be ready before that.
    auto* port = dialog.findChild<QComboBox*>(QStringLiteral("port"));
    std::vector<std::string> shown;
    for (int i = 0; i < port->count(); ++i) {
        shown.push_back(port->itemText(i).toStdString());
    }
    const std::vector<std::string> ports = serial_ports();
    // An assertion rather than an expectation: with fewer entries shown, the range taken in the
    // next check would run past the end of the list.
    ASSERT_GE(shown.size(), ports.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + ports.size()), ports);
    EXPECT_NE(std::find(shown.begin(), shown.end(), device), shown.end());
}

// C-Kermit with the parity given sends a binary file (bytes above 127, which need the prefix).
std::string kermit_sends_with_parity(const fs::path& dir, const std::string& line,
                                     const std::string& file, Parity parity) {
    // The parity's word is put straight into "set parity", so parity_word() has to give words that
    // C-Kermit knows. Manual transfer mode makes it keep the binary file type set here instead of
    // choosing one itself.
    return test::wait_for_file_command(line) + "cd '" + dir.string() +
           "' && exec kermit -Y -B -C \"set carrier-watch off, set line " + line +
           ", set flow none, set parity " + std::string(parity_word(parity)) +
           ", set transfer mode manual, set file type binary, send " + file +
           ", exit\" </dev/null >/dev/null 2>&1";
}

TEST_F(TransferDialogTest, TheParityChosenOrFoundIsShownAndReported) {
    if (!test::program_exists("socat") || !test::program_exists("kermit")) {
        GTEST_SKIP() << "socat or kermit is not installed";
    }
    // The length is given because of the zero byte in the middle: 8 characters of text and 6
    // single bytes make 14. Without it the string would end after ten. The last three bytes are
    // above 127 and cannot cross a line with parity without the prefix.
    const std::string grob("HPHP48-E\x1E\x2B\x00\xFF\x80\xC3", 14);
    std::ofstream(dir_ / "PIC", std::ios::binary) << grob;
    struct Case {
        const char* what;
        bool german;
        Parity asked;   // as chosen last time
        Parity theirs;  // the peer's
        Parity chosen;  // what the user picks in the dialog
        const char* shown_after;
    };
    // In the first case the user changes None to Odd, in the second Mark stays as it was. In the
    // third the user picks None while the peer uses Even: the transfer has to find that out, and
    // the list then shows "gerade".
    for (const Case& c :
         {Case{"chosen", false, Parity::None, Parity::Odd, Parity::Odd, "odd"},
          Case{"kept from last time", true, Parity::Mark, Parity::Mark, Parity::Mark, "Mark"},
          Case{"found with none", true, Parity::Even, Parity::Even, Parity::None, "gerade"}}) {
        SCOPED_TRACE(c.what);
        // The three peer parities differ, so every round gets its own line name.
        test::PtyPair pair(dir_, std::string("line_") + parity_word(c.theirs).data());
        ASSERT_TRUE(pair.ready());
        TransferRequest r = request(TransferDirection::Receive, c.german);
        r.port = QString::fromStdString(pair.first());
        r.parity = c.asked;
        TransferDialog dialog(r);
        auto* parity = dialog.findChild<QComboBox*>(QStringLiteral("parity"));
        ASSERT_TRUE(parity);
        // The place in the list is the number of the enum value, so the entries must keep the
        // order of Parity.
        EXPECT_EQ(parity->currentIndex(), static_cast<int>(c.asked));
        parity->setCurrentIndex(static_cast<int>(c.chosen));
        test::ChildProcess sender(kermit_sends_with_parity(dir_, pair.second(), "PIC", c.theirs));
        ASSERT_TRUE(dialog.start());
        // Locked while the transfer runs, so the choice cannot change under it.
        EXPECT_FALSE(parity->isEnabled());
        ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
        ASSERT_FALSE(dialog.outcome().error) << dialog.outcome().error->message;
        EXPECT_EQ(dialog.outcome().received.toStdString(), grob);
        // Compared with the peer's parity, not the user's: for the third case that is Even
        // although None was chosen.
        EXPECT_EQ(dialog.outcome().parity, c.theirs);
        EXPECT_EQ(parity->currentText(), QString::fromUtf8(c.shown_after));
        EXPECT_EQ(sender.wait(10), 0);
        // Ends the receiver still listening on this line before the pair is taken down at the end
        // of the round.
        lingering_transfers::stop_all();
    }
}

TEST_F(TransferDialogTest, AWrongParityIsNamedInTheUsersLanguage) {
    if (!test::program_exists("socat") || !test::program_exists("kermit")) {
        GTEST_SKIP() << "socat or kermit is not installed";
    }
    std::ofstream(dir_ / "PIC", std::ios::binary) << "GROB 1 1 10";
    test::PtyPair pair(dir_, "line");
    ASSERT_TRUE(pair.ready());
    TransferRequest r = request(TransferDirection::Receive, true);
    r.port = QString::fromStdString(pair.first());
    // An explicit choice that does not match. Unlike None, which lets the parity be found, it is
    // not replaced by the peer's but reported as an error.
    r.parity = Parity::Odd;
    TransferDialog dialog(r);
    test::ChildProcess sender(kermit_sends_with_parity(dir_, pair.second(), "PIC", Parity::Even));
    ASSERT_TRUE(dialog.start());
    ASSERT_TRUE(pump_until([&] { return !dialog.running(); }));
    ASSERT_TRUE(dialog.outcome().error);
    EXPECT_EQ(dialog.outcome().error->kind, TransferErrorKind::WrongParity);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
              QStringLiteral("Der HP 48 arbeitet mit der Parität „gerade“, nicht mit der hier "
                             "gewählten. Wählen Sie „gerade“ (wie in seinem IOPAR) und versuchen "
                             "Sie es noch einmal."));
    // The choice stays as it was, for the user to change; a new start may follow.
    EXPECT_EQ(dialog.outcome().parity, Parity::Odd);
    EXPECT_TRUE(dialog.findChild<QComboBox*>(QStringLiteral("parity"))->isEnabled());
}

// The list's order is part of its meaning, since the index is taken as the Parity value; a new or
// moved entry must change both languages and the enum together.
TEST(TransferDialogTexts, TheParitiesInTheCalculatorsOrder) {
    const QStringList german{"keine", "ungerade", "gerade", "Mark", "Space"};
    const QStringList english{"none", "odd", "even", "mark", "space"};
    for (const bool in_german : {true, false}) {
        TransferRequest r;
        r.texts = TransferDialogTexts::in(in_german);
        TransferDialog dialog(r);
        auto* parity = dialog.findChild<QComboBox*>(QStringLiteral("parity"));
        QStringList shown;
        for (int i = 0; i < parity->count(); ++i) {
            shown << parity->itemText(i);
        }
        EXPECT_EQ(shown, in_german ? german : english);
        // A request that sets no parity starts with the first entry, none.
        EXPECT_EQ(parity->currentIndex(), 0);
        EXPECT_EQ(r.texts.parity,
                  in_german ? QStringLiteral("Parität:") : QStringLiteral("Parity:"));
    }
    // The detail of this error is the parity's word, and the sentence uses it twice.
    EXPECT_EQ(TransferDialogTexts::english().error_text(
                  make_transfer_error(TransferErrorKind::WrongParity, "none")),
              QStringLiteral("The HP 48 uses the parity \"none\", not the one chosen here. Choose "
                             "\"none\" (as in its IOPAR) and try again."));
}

TEST(TransferDialogTexts, ErrorSentencesInBothLanguages) {
    // Made of the kind, a detail (here the port) and the system's reason; the sentence puts the
    // reason in parentheses.
    const auto port =
        make_transfer_error(TransferErrorKind::PortNotOpened, "/dev/ttyS0", "Permission denied");
    EXPECT_EQ(TransferDialogTexts::english().error_text(port),
              QStringLiteral("The serial port /dev/ttyS0 cannot be opened (Permission denied)."));
    const auto remote = make_transfer_error(TransferErrorKind::RemoteError, "Disk full");
    EXPECT_EQ(TransferDialogTexts::german().error_text(remote),
              QStringLiteral("Der HP 48 hat die Übertragung beendet: Disk full"));
    // Without detail and reason the sentence has to stand alone, with no empty quotes or
    // parentheses left over.
    const auto line = make_transfer_error(TransferErrorKind::LineFailed);
    EXPECT_EQ(TransferDialogTexts::english().error_text(line),
              QStringLiteral("The serial line failed."));
    // The error's own message is a separate English text made with the error; the dialog's
    // sentences are built from the kind, detail and reason instead.
    EXPECT_EQ(port.message, "the serial port cannot be opened: \"/dev/ttyS0\" (Permission denied)");
    // What happened, not always "does not answer".
    EXPECT_EQ(TransferDialogTexts::german().error_text(
                  make_transfer_error(TransferErrorKind::Unsupported, "R")),
              QStringLiteral("Der HP 48 hat ein Kermit-Paket vom Typ R gesendet, das MONOPX nicht "
                             "verarbeiten kann."));
    EXPECT_EQ(
        TransferDialogTexts::english().error_text(make_transfer_error(TransferErrorKind::TooLarge)),
        QStringLiteral("The file is larger than 1 MiB; the transfer was stopped."));
    // Only the opening words are fixed here, so the advice after them can change freely.
    EXPECT_TRUE(TransferDialogTexts::english()
                    .error_text(make_transfer_error(TransferErrorKind::NoisyLine))
                    .startsWith(QStringLiteral("The line is too noisy")));
}

}  // namespace
}  // namespace monopx
