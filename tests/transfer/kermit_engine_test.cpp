// The sender and the receiver talk to each other through a pump that may lose or damage what
// goes over the line; no time passes, silence is a call of on_timeout.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"

namespace monopx::kermit {
namespace {

// Changes or drops (returns false) the n-th write of the sender.
using Tamper = std::function<bool(int n, std::string& bytes)>;

// Counts over one exchange: the sender's non-empty writes, dropped ones and repeats included, and
// the steps in which neither side had anything to deliver.
struct PumpRun {
    int sender_writes = 0;
    int timeouts = 0;
};

// Plays both ends in one thread. Each step delivers all that waits in one direction, the sender's
// output first, and queues the answers for the other direction.
PumpRun pump(KermitSender& sender, KermitReceiver& receiver, const Tamper& tamper = {}) {
    PumpRun run;
    FrameReader at_sender;
    FrameReader at_receiver;
    std::string to_receiver = sender.start();
    std::string to_sender = receiver.start();
    // The bound ends an exchange that never settles, so the caller's checks fail instead of the
    // test hanging.
    for (int step = 0; step < 10000 && !(sender.finished() && receiver.finished()); ++step) {
        if (!to_receiver.empty()) {
            ++run.sender_writes;
            // The count is raised before the call, so the first write is n = 1. A write that
            // tamper refuses gets no answer, and the buffer is cleared in both cases.
            if (!tamper || tamper(run.sender_writes, to_receiver)) {
                to_sender += answers_to(receiver, at_receiver, to_receiver);
            }
            to_receiver.clear();
        } else if (!to_sender.empty()) {
            to_receiver += answers_to(sender, at_sender, to_sender);
            to_sender.clear();
        } else {
            // Nothing on the line: the sender's timer runs out first.
            ++run.timeouts;
            // A finished sender gets no more timeouts, so the silence goes to the receiver. If
            // this very call finishes the sender, the receiver's timer runs out in the same step.
            to_receiver = sender.finished() ? std::string() : sender.on_timeout();
            if (sender.finished()) {
                to_sender = receiver.on_timeout();
            }
        }
    }
    return run;
}

// A fixed seed gives the same bytes in every run. Keeping the low eight bits lets control
// characters, prefix characters and bytes above 127 turn up, which the encoding has to treat
// differently.
std::string random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

TEST(KermitEngine, EveryByteArrivesWithEachBlockCheck) {
    for (int check : {1, 2, 3}) {
        const std::string bytes = random_bytes(3000, static_cast<unsigned>(check));
        TransferOptions options;
        options.check_type = check;
        std::int64_t last_done = -1;
        KermitSender sender("PICT.HPG", bytes, options, [&](std::int64_t done, std::int64_t total) {
            EXPECT_EQ(total, 3000);
            EXPECT_GE(done, last_done);
            last_done = done;
        });
        KermitReceiver receiver(options);
        pump(sender, receiver);
        EXPECT_TRUE(sender.finished() && !sender.error()) << check;
        EXPECT_TRUE(receiver.finished() && !receiver.error()) << check;
        EXPECT_EQ(sender.check_type(), check);
        EXPECT_EQ(receiver.check_type(), check);
        ASSERT_EQ(receiver.files().size(), 1u);
        EXPECT_EQ(receiver.files()[0].name, "PICT.HPG");
        EXPECT_EQ(receiver.files()[0].bytes, bytes) << check;
        EXPECT_EQ(last_done, 3000);
    }
}

// The sides ask for block checks 3 and 2. Without a common wish the transfer runs with type 1, and
// a file of no bytes must still arrive as one file.
TEST(KermitEngine, AnEmptyFileAndTheCheckBothSidesCanDo) {
    TransferOptions wants_three;
    wants_three.check_type = 3;
    TransferOptions wants_two;
    wants_two.check_type = 2;
    KermitSender sender("EMPTY", "", wants_three);
    KermitReceiver receiver(wants_two);
    pump(sender, receiver);
    EXPECT_FALSE(sender.error());
    EXPECT_EQ(sender.check_type(), 1);
    ASSERT_EQ(receiver.files().size(), 1u);
    EXPECT_EQ(receiver.files()[0].bytes, "");
}

TEST(KermitEngine, LostAndDamagedPacketsAreSentAgain) {
    const std::string bytes = random_bytes(2000, 7);
    struct Case {
        const char* what;
        Tamper tamper;
        bool needs_timeout;
    };
    // Repeats count as writes too, so a fault tied to one n strikes once and the repeat gets
    // through. A packet lost whole leaves a silence that a timeout has to break; a damaged or cut
    // one must be repaired without any timeout. The last case counts B packets in the lambda and
    // lets the third one pass.
    const std::vector<Case> cases = {
        {"the S packet lost", [](int n, std::string&) { return n != 1; }, true},
        {"a D packet lost", [](int n, std::string&) { return n != 6; }, true},
        {"a D packet damaged",
         [](int n, std::string& b) {
             if (n == 6) {
                 b[8] = static_cast<char>(b[8] == 'a' ? 'b' : 'a');
             }
             return true;
         },
         false},
        {"a D packet cut short",
         [](int n, std::string& b) {
             if (n == 7) {
                 b.erase(10, 5);
             }
             return true;
         },
         false},
        {"the B packet lost twice",
         [lost = 0](int, std::string& b) mutable { return b[3] != 'B' || ++lost > 2; }, true},
    };
    for (const Case& c : cases) {
        KermitSender sender("F", bytes);
        KermitReceiver receiver;
        const PumpRun run = pump(sender, receiver, c.tamper);
        EXPECT_FALSE(sender.error()) << c.what;
        ASSERT_EQ(receiver.files().size(), 1u) << c.what;
        EXPECT_EQ(receiver.files()[0].bytes, bytes) << c.what;
        EXPECT_EQ(run.timeouts > 0, c.needs_timeout) << c.what;
    }
}

TEST(KermitEngine, SilenceEndsAfterTheRetriesWithAnErrorPacket) {
    TransferOptions options;
    options.max_retries = 4;
    KermitSender sender("F", "data", options);
    std::string last = sender.start();
    int resends = 0;
    while (!sender.finished()) {
        // With max_retries = 4 the fifth call gives up, and the error packet it returns stays in
        // last.
        last = sender.on_timeout();
        ++resends;
    }
    EXPECT_EQ(resends, 5);
    ASSERT_TRUE(sender.error());
    EXPECT_EQ(sender.error()->kind, TransferErrorKind::TooManyRetries);
    EXPECT_EQ(sender.error()->message, "the other side does not answer (too many retries)");
    EXPECT_EQ(last.substr(3, 17), "EToo many retries");
}

TEST(KermitEngine, CancelTellsTheOtherSide) {
    const std::string bytes = random_bytes(5000, 9);
    KermitSender sender("F", bytes);
    KermitReceiver receiver;
    std::string cancel_packet;
    pump(sender, receiver, [&](int n, std::string& b) {
        if (n == 8) {
            // The eighth write is swapped for the packet that cancel() returns, so the receiver
            // meets it in the middle of the file; the part received by then must not be listed.
            b = sender.cancel();
        }
        return true;
    });
    ASSERT_TRUE(sender.error());
    EXPECT_EQ(sender.error()->kind, TransferErrorKind::Cancelled);
    ASSERT_TRUE(receiver.error());
    EXPECT_EQ(receiver.error()->kind, TransferErrorKind::RemoteError);
    EXPECT_EQ(receiver.error()->detail, "Cancelled by the user");
    EXPECT_TRUE(receiver.files().empty());
}

TEST(KermitEngine, ReceiverWaitsForTheFirstPacketLongerThanForTheOthers) {
    TransferOptions options;
    options.first_packet_retries = 30;
    options.max_retries = 3;
    KermitReceiver receiver(options);
    int naks = 0;
    while (!receiver.finished()) {
        // Thirty silences each bring a NAK for packet 0 with the one-character check, as nothing
        // has been agreed yet. The 31st call finishes the receiver and is not counted; max_retries
        // = 3 does not apply before the first packet.
        const std::string nak = receiver.on_timeout();
        if (!receiver.finished()) {
            EXPECT_EQ(nak, encode_packet(Packet{0, 'N', {}}, 1));
            ++naks;
        }
    }
    EXPECT_EQ(naks, 30);
    EXPECT_EQ(receiver.error()->kind, TransferErrorKind::TooManyRetries);
}

}  // namespace
}  // namespace monopx::kermit
