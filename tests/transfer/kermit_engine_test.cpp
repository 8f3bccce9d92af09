// The sender and the receiver talk to each other through a pump that may lose or damage what
// goes over the line; no time passes, silence is a call of on_timeout.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"
#include "transfer/peer_text.h"

namespace monopx::kermit {
namespace {

// Changes or drops (returns false) the n-th write of the sender.
using Tamper = std::function<bool(int n, std::string& bytes)>;

// Sender writes are counted from 1, before tampering, so lost writes and repeats count as well.
// Time-outs are counted only while the sender is unfinished.
struct PumpRun {
    int sender_writes = 0;
    int timeouts = 0;
};

// Carries text between the two engines until both have finished. Each step does one thing, in a
// fixed order: deliver the sender's text, deliver the receiver's, break off a half-read frame, or
// let a timer run out. The limit of 10000 steps ends an exchange that gets nowhere; the engines
// are then unfinished, which the caller's checks have to notice.
PumpRun pump(KermitSender& sender, KermitReceiver& receiver, const Tamper& tamper = {}) {
    PumpRun run;
    FrameReader at_sender;
    FrameReader at_receiver;
    std::string to_receiver = sender.start();
    std::string to_sender = receiver.start();
    for (int step = 0; step < 10000 && !(sender.finished() && receiver.finished()); ++step) {
        if (!to_receiver.empty()) {
            ++run.sender_writes;
            // A tamper function that returns false loses the whole write: the receiver hears
            // nothing of it, and the text is cleared all the same.
            if (!tamper || tamper(run.sender_writes, to_receiver)) {
                to_sender += answers_to(receiver, at_receiver, to_receiver);
            }
            to_receiver.clear();
        } else if (!to_sender.empty()) {
            to_receiver += answers_to(sender, at_sender, to_sender);
            // This comes before the timer branch, since a frame cut short is answered by the
            // receiver at once and must not count as a time-out.
            to_sender.clear();
        } else if (at_receiver.in_frame()) {
            // A frame cut short: the line falls silent within it, as run_transfer sees it.
            at_receiver.break_off();
            to_sender = receiver.on_broken_frame();
        } else {
            // Nothing on the line: the sender's timer runs out first. The receiver's wait after
            // the end is not counted.
            if (!sender.finished()) {
                ++run.timeouts;
            }
            to_receiver = sender.finished() ? std::string() : sender.on_timeout();
            // Asked afresh, because on_timeout may just have used up the last retry and finished
            // the sender.
            if (sender.finished()) {
                to_sender = receiver.on_timeout();
            }
        }
    }
    return run;
}

// The standard fixes the output of mt19937 for a given seed, so a failing case can be repeated
// exactly. The low eight bits can give any byte, including zero, control characters and values
// above 127.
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
        // Starts below zero so that a first report of 0 bytes done passes the check that progress
        // does not go backwards.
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
        // Both engines must settle on the same check, or one would reject the packets of the
        // other.
        EXPECT_EQ(sender.check_type(), check);
        EXPECT_EQ(receiver.check_type(), check);
        ASSERT_EQ(receiver.files().size(), 1u);
        EXPECT_EQ(receiver.files()[0].name, "PICT.HPG");
        EXPECT_EQ(receiver.files()[0].bytes, bytes) << check;
        EXPECT_EQ(last_done, 3000);
    }
}

TEST(KermitEngine, RepeatCountsMakeANearlyBlankFileShortOnTheLine) {
    // The HPG text of a nearly blank picture is mostly the digit 0.
    std::string blank = "GROB 131 64 " + std::string(64 * 34, '0');
    // The two other digits split the zeros into runs of 488, 1499 and 187 in a text of 2188
    // characters, so several repeat counts are needed, with plain characters between them.
    blank[500] = '8';
    blank[2000] = '1';
    const std::string random = random_bytes(2000, 5);
    const std::string* const files[] = {&blank, &random};
    for (const std::string* file : files) {
        KermitSender sender("F", *file);
        KermitReceiver receiver;
        FrameReader at_sender;
        FrameReader at_receiver;
        std::size_t line = 0;
        std::string to_receiver = sender.start();
        // A loop of its own instead of pump, because the characters of both directions are added
        // up. It ends when the sender has no more to say, after the ACK of its last packet.
        while (!to_receiver.empty()) {
            line += to_receiver.size();
            const std::string to_sender = answers_to(receiver, at_receiver, to_receiver);
            line += to_sender.size();
            to_receiver = answers_to(sender, at_sender, to_sender);
        }
        // The receiver lingers after the break packet in case its ACK was lost; a time-out ends
        // that wait.
        receiver.on_timeout();
        ASSERT_EQ(receiver.files().size(), 1u);
        EXPECT_EQ(receiver.files()[0].bytes, *file);
        if (file == &blank) {
            // The limit covers packets and answers together, against 2188 characters of text. The
            // random file has few runs to shorten, so only its content is checked.
            EXPECT_LT(line, 400u);
        }
    }
}

TEST(KermitEngine, TheReceiverAnswersWithTheCheckTheSenderAskedFor) {
    // The calculator's IOPAR may ask for any of the three; the receiver itself would take 3.
    for (int check : {1, 2, 3}) {
        TransferOptions asks;
        asks.check_type = check;
        // The file is empty on purpose: it must still arrive as one file of no bytes, not as no
        // file.
        KermitSender sender("EMPTY", "", asks);
        KermitReceiver receiver;
        pump(sender, receiver);
        EXPECT_FALSE(sender.error()) << check;
        EXPECT_EQ(sender.check_type(), check);
        EXPECT_EQ(receiver.check_type(), check);
        ASSERT_EQ(receiver.files().size(), 1u);
        EXPECT_EQ(receiver.files()[0].bytes, "");
    }
}

TEST(KermitEngine, LostAndDamagedPacketsAreSentAgain) {
    const std::string bytes = random_bytes(2000, 7);
    // One disturbance of the line. The writes are S, F and then D packets, so with nothing lost
    // before them numbers 6 and 7 fall among the data. The B packet is recognised by its type at
    // index 3 instead, and its tamper function keeps its own count of losses.
    struct Case {
        const char* what;
        Tamper tamper;
        // A lost packet leaves silence, which only the sender's timer can end. A damaged or
        // shortened one reaches the receiver, whose answer brings the repeat without a time-out.
        bool needs_timeout;
    };
    const std::vector<Case> cases = {
        {"the S packet lost", [](int n, std::string&) { return n != 1; }, true},
        {"a D packet lost", [](int n, std::string&) { return n != 6; }, true},
        {"a D packet damaged",
         [](int n, std::string& b) {
             if (n == 6) {
                 // Index 8 is the fifth data character, after MARK, LEN, SEQ, TYPE and four
                 // others. LEN stays intact, so the frame is read to its end and fails only at the
                 // block check.
                 b[8] = static_cast<char>(b[8] == 'a' ? 'b' : 'a');
             }
             return true;
         },
         false},
        {"a D packet cut short",
         [](int n, std::string& b) {
             if (n == 7) {
                 // LEN still promises the five characters taken out, so the reader is left waiting
                 // inside the frame and pump breaks it off.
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
        // Compared both ways, so a time-out where the receiver should have asked for the repeat
        // fails the test too.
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
        last = sender.on_timeout();
        ++resends;
    }
    // Four time-outs are allowed by max_retries; the fifth finishes the sender and returns the
    // error packet.
    EXPECT_EQ(resends, 5);
    ASSERT_TRUE(sender.error());
    EXPECT_EQ(sender.error()->kind, TransferErrorKind::TooManyRetries);
    EXPECT_EQ(sender.error()->message, "the other side does not answer (too many retries)");
    // Skips MARK, LEN and SEQ; the 17 characters are the type E and the 16 of the message, without
    // the block check.
    EXPECT_EQ(last.substr(3, 17), "EToo many retries");
}

TEST(KermitEngine, CancelTellsTheOtherSide) {
    const std::string bytes = random_bytes(5000, 9);
    KermitSender sender("F", bytes);
    KermitReceiver receiver;
    std::string cancel_packet;
    pump(sender, receiver, [&](int n, std::string& b) {
        // The eighth write is replaced by what cancel() returns, so the receiver gets the error
        // packet in place of data, in the middle of the file.
        if (n == 8) {
            b = sender.cancel();
        }
        return true;
    });
    ASSERT_TRUE(sender.error());
    EXPECT_EQ(sender.error()->kind, TransferErrorKind::Cancelled);
    ASSERT_TRUE(receiver.error());
    EXPECT_EQ(receiver.error()->kind, TransferErrorKind::RemoteError);
    EXPECT_EQ(receiver.error()->detail, "Cancelled by the user");
    // The part received before the cancel is not kept as a file.
    EXPECT_TRUE(receiver.files().empty());
}

TEST(KermitEngine, ReceiverWaitsForTheFirstPacketLongerThanForTheOthers) {
    TransferOptions options;
    options.first_packet_retries = 30;
    options.max_retries = 3;
    KermitReceiver receiver(options);
    int naks = 0;
    while (!receiver.finished()) {
        const std::string nak = receiver.on_timeout();
        // The call that finishes the receiver is not counted: 30 NAKs go out, and the 31st
        // time-out ends the wait. With max_retries, which is 3 here, it would end much sooner.
        if (!receiver.finished()) {
            // Before any S packet the receiver can only ask for packet 0, and block check 1 is the
            // one in force until the two sides have agreed on another.
            EXPECT_EQ(nak, encode_packet(Packet{0, 'N', {}}, 1));
            ++naks;
        }
    }
    EXPECT_EQ(naks, 30);
    EXPECT_EQ(receiver.error()->kind, TransferErrorKind::TooManyRetries);
}

// The packets in what an engine wrote, decoded with `check`.
std::vector<Packet> packets_in(std::string_view line, int check) {
    FrameReader reader;
    std::vector<Packet> packets;
    for (char c : line) {
        if (reader.feed(c) == FrameReader::Result::Frame) {
            // The S packet and its ACK carry check 1 whatever is agreed for later, hence the
            // second attempt. The expected check is tried first, and a frame that fits neither is
            // left out of the result.
            if (auto p = decode_frame(reader.frame(), check)) {
                packets.push_back(*p);
            } else if (auto s = decode_frame(reader.frame(), 1)) {
                packets.push_back(*s);
            }
        }
    }
    return packets;
}

// A receiver told the packets of a sender that uses block check 1 after the S exchange.
struct ScriptedReceiver {
    explicit ScriptedReceiver(TransferOptions options = {}) : receiver(options) {}
    // Sends one packet and returns the answers, an empty list when the receiver stays silent. The
    // reader is kept between calls, as it would be on a real line.
    std::vector<Packet> tell(const Packet& packet) {
        return packets_in(answers_to(receiver, reader, encode_packet(packet, 1)), 1);
    }
    KermitReceiver receiver;
    FrameReader reader;
};

TEST(KermitEngine, ControlBytesThatArriveUnprefixedAreData) {
    ScriptedReceiver r;
    r.tell(Packet{0, 'S', encode_init(InitParameters{})});
    r.tell(Packet{1, 'F', "PICT.GRB"});
    // A sender may leave backspace, tab, CR and LF and 8-bit bytes as they are.
    const std::string raw = std::string("HPHP48-R\x08\x00\x00\x09\r\n\xc1", 15) + "#M";
    // The 15 raw bytes include zeros, so the length is given explicitly. The "#M" after them is a
    // prefixed control character: M (0x4D) with bit 6 flipped is CR (0x0D), the sixteenth byte of
    // the file.
    const auto ack = r.tell(Packet{2, 'D', raw});
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_EQ(ack[0].type, 'Y');
    r.tell(Packet{3, 'Z', {}});
    r.tell(Packet{4, 'B', {}});
    ASSERT_EQ(r.receiver.files().size(), 1u);
    EXPECT_EQ(r.receiver.files()[0].bytes, std::string("HPHP48-R\x08\x00\x00\x09\r\n\xc1\r", 16));
}

TEST(KermitEngine, TheErrorPacketCarriesTheNumberTheOtherSideWaitsFor) {
    // The receiver has acknowledged D2 and waits for D3.
    ScriptedReceiver r;
    r.tell(Packet{0, 'S', encode_init(InitParameters{})});
    r.tell(Packet{1, 'F', "F"});
    r.tell(Packet{2, 'D', "abc"});
    const auto e = packets_in(r.receiver.cancel(), 1);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, 'E');
    EXPECT_EQ(e[0].seq, 3);

    // The sender has D3 on its way, D2 acknowledged: the receiver waits for 3.
    TransferOptions one;
    one.check_type = 1;
    KermitSender sender("F", std::string(300, 'x'), one);
    KermitReceiver receiver(one);
    FrameReader at_sender;
    FrameReader at_receiver;
    std::string line = sender.start();
    // Each round takes one packet across and its ACK back: S0 brings F1, F1 brings D2, and D2
    // brings packet 3.
    for (int packet = 0; packet < 3; ++packet) {
        line = answers_to(sender, at_sender, answers_to(receiver, at_receiver, line));
    }
    ASSERT_EQ(packets_in(line, 1).at(0).seq, 3);
    const auto cancel = packets_in(sender.cancel(), 1);
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0].type, 'E');
    EXPECT_EQ(cancel[0].seq, 3);
}

TEST(KermitEngine, TheAckOfThePacketBeforeSendsTheCurrentOneAgainAtOnce) {
    TransferOptions one;
    one.check_type = 1;
    KermitSender sender("F", std::string(300, 'x'), one);
    FrameReader reader;
    // The ACKs are made by hand, so that the test decides which number comes when and how often.
    // Only the ACK of S carries parameters.
    auto ack = [&](int seq, std::string data = {}) {
        return answers_to(sender, reader, encode_packet(Packet{seq, 'Y', std::move(data)}, 1));
    };
    sender.start();
    ack(0, encode_init(InitParameters{}));  // F1 goes
    const std::string d2 = ack(1);
    ASSERT_EQ(packets_in(d2, 1).at(0).type, 'D');
    // gkermit's answer to a damaged D2: the ACK of F1 once more.
    EXPECT_EQ(ack(1), d2);
    // A second repeat has the same effect, so the sender does not give up on D2 after one new
    // attempt.
    EXPECT_EQ(ack(1), d2);
    // D2 sent again after a time-out: its ACK comes twice, the second is no cue for D3.
    EXPECT_EQ(sender.on_timeout(), d2);
    const std::string d3 = ack(2);
    ASSERT_EQ(packets_in(d3, 1).at(0).seq, 3);
    // The time-out put one extra D2 on the line, so one extra ACK of it is expected and swallowed.
    // The next one can only mean that D3 did not arrive well, and D3 goes again. The repeats of D2
    // caused by the ACKs of F1 do not count here, as those stood for damaged packets.
    EXPECT_EQ(ack(2), "");
    EXPECT_EQ(ack(2), d3);
    EXPECT_FALSE(sender.finished());
}

TEST(KermitEngine, ALostAckOfTheBreakPacketEndsWell) {
    // The sender: Z acknowledged, B sent, its ACK lost; the receiver may be gone.
    for (bool silence : {true, false}) {
        const std::string bytes = random_bytes(500, 3);
        KermitSender sender("F", bytes);
        KermitReceiver receiver;
        bool b_seen = false;
        // Only watches and lets each write through: the undisturbed exchange must contain a B
        // packet and end without error before its lost ACK is tried.
        pump(sender, receiver, [&](int, std::string& b) {
            if (b[3] == 'B') {
                b_seen = true;
            }
            return true;
        });
        ASSERT_TRUE(b_seen);
        EXPECT_TRUE(sender.finished() && !sender.error());

        KermitSender lost("F", bytes);
        FrameReader at_lost;
        ScriptedReceiver r;
        std::string line = lost.start();
        std::string last;
        // The engines agree on check 3 here, while the S packet is found through the fallback to
        // check 1. The test for an empty list comes first, so that the first element exists when
        // it is read.
        while (packets_in(line, 3).empty() || packets_in(line, 3)[0].type != 'B') {
            line = answers_to(lost, at_lost, answers_to(r.receiver, r.reader, line));
        }
        // The B reaches the receiver, its ACK is lost.
        const std::string b_ack = answers_to(r.receiver, r.reader, line);
        ASSERT_FALSE(b_ack.empty());
        // Having answered B, the receiver stays, because a sender that missed the ACK may repeat
        // its packet.
        EXPECT_FALSE(r.receiver.finished());
        if (silence) {
            // With B on its way all data is acknowledged, so silence counts as a good end: nothing
            // more is sent and no error is set.
            EXPECT_EQ(lost.on_timeout(), "");
        } else {
            // The B sent again is acknowledged again, and that ends both.
            const std::string again = lost.on_broken_frame();
            EXPECT_EQ(again, line);
            EXPECT_EQ(answers_to(r.receiver, r.reader, again), b_ack);
            answers_to(lost, at_lost, b_ack);
        }
        EXPECT_TRUE(lost.finished());
        EXPECT_FALSE(lost.error());
        // The last wait is longer than an ordinary time-out, so a sender with the same time-out
        // has the chance to repeat B before the receiver leaves.
        EXPECT_GT(r.receiver.wait_seconds(), r.receiver.options().timeout_seconds);
        EXPECT_EQ(r.receiver.on_timeout(), "");
        EXPECT_TRUE(r.receiver.finished());
        EXPECT_FALSE(r.receiver.error());
        ASSERT_EQ(r.receiver.files().size(), 1u);
        EXPECT_EQ(r.receiver.files()[0].bytes, bytes);
    }
}

TEST(KermitEngine, TheErrorSaysWhatHappened) {
    struct Case {
        const char* what;
        std::function<std::string(KermitReceiver&)> event;
        TransferErrorKind kind;
    };
    const std::vector<Case> cases = {
        {"silence", [](KermitReceiver& r) { return r.on_timeout(); },
         TransferErrorKind::TooManyRetries},
        {"broken frames", [](KermitReceiver& r) { return r.on_broken_frame(); },
         TransferErrorKind::NoisyLine},
        {"damaged packets",
         [](KermitReceiver& r) {
             std::string frame = encode_packet(Packet{0, 'S', "~"}, 1).substr(1, 4);
             frame[3] = static_cast<char>(frame[3] + 1);
             return r.on_frame(frame);
         },
         TransferErrorKind::NoisyLine},
    };
    for (const Case& c : cases) {
        TransferOptions options;
        // No packet has been accepted yet, so the retries for the first packet are the ones that
        // run out.
        options.first_packet_retries = 3;
        KermitReceiver receiver(options);
        // The same event is repeated until the receiver gives up; the kind of error must then tell
        // silence from a bad line.
        while (!receiver.finished()) {
            c.event(receiver);
        }
        ASSERT_TRUE(receiver.error()) << c.what;
        EXPECT_EQ(receiver.error()->kind, c.kind) << c.what;
    }
    EXPECT_EQ(make_transfer_error(TransferErrorKind::NoisyLine).message,
              "the line is too noisy (too many damaged packets)");

    // A server command where a file should begin.
    ScriptedReceiver r;
    // The answer is a single error packet rather than a NAK, since repeating the command would not
    // help. The detail names the refused packet type.
    const auto e = r.tell(Packet{0, 'R', "PICT"});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, 'E');
    ASSERT_TRUE(r.receiver.error());
    EXPECT_EQ(r.receiver.error()->kind, TransferErrorKind::Unsupported);
    EXPECT_EQ(r.receiver.error()->detail, "R");
}

TEST(KermitEngine, AFileGrowingPastTheLimitIsRefused) {
    // The default limit is 1048576 bytes, or 1 MiB.
    EXPECT_EQ(TransferOptions{}.max_file_bytes, 1 << 20);
    TransferOptions options;
    options.max_file_bytes = 1000;
    // One size on each side of the edge: a file of exactly max_file_bytes is accepted, and one
    // byte more is refused.
    for (std::size_t size : {1000u, 1001u}) {
        KermitSender sender("F", std::string(size, 'a'));
        KermitReceiver receiver(options);
        pump(sender, receiver);
        if (size == 1000) {
            EXPECT_FALSE(receiver.error());
            EXPECT_EQ(receiver.files().size(), 1u);
            continue;
        }
        ASSERT_TRUE(receiver.error());
        EXPECT_EQ(receiver.error()->kind, TransferErrorKind::TooLarge);
        EXPECT_TRUE(receiver.files().empty());
        // The sender is told.
        ASSERT_TRUE(sender.error());
        EXPECT_EQ(sender.error()->kind, TransferErrorKind::RemoteError);
        EXPECT_EQ(sender.error()->detail, "File too large");
    }
}

TEST(KermitEngine, TheOtherSidesTextsAreShownWithControlCharactersWrittenOut) {
    ScriptedReceiver r;
    r.tell(Packet{0, 'S', encode_init(InitParameters{})});
    // "#[" is a prefixed ESC: [ (0x5B) with bit 6 flipped is 0x1B. Printed as it came, the
    // sequence ESC [2J would clear a terminal's screen.
    r.tell(Packet{1, 'E', "Disk #[[2J full"});
    ASSERT_TRUE(r.receiver.error());
    EXPECT_EQ(r.receiver.error()->detail, "Disk \\x1B[2J full");
    // The length 8 takes the text past its zero byte. The two UTF-8 bytes of ä are written out
    // singly, while space and ~, the two ends of printable ASCII, stay as they are.
    EXPECT_EQ(printable_text(std::string("a\0b\x7f\xc3\xa4 ~", 8)), "a\\x00b\\x7F\\xC3\\xA4 ~");
}

}  // namespace
}  // namespace monopx::kermit

namespace monopx::kermit {
namespace {

// With the prefix, a byte above 127 travels as & and its lower seven bits: 0xC1 becomes "&A".
// Clearing the top bit on the line then loses nothing.
TEST(KermitEngine, WithParityEightBitBytesGoPrefixedOverASevenBitLine) {
    // A binary GROB holds bytes above 127; a line with parity carries only 7 bits of each.
    const std::string bytes = random_bytes(1500, 21);
    // Plays the part of the line with parity. Tampering sees only the sender's writes, so the
    // receiver's answers pass unchanged.
    const auto seven_bits = [](int, std::string& written) {
        for (char& c : written) {
            c = static_cast<char>(c & 0x7F);
        }
        return true;
    };
    struct Case {
        Parity sender;
        Parity receiver;
    };
    // Either side with parity asks for the prefix; the other agrees to it.
    for (const Case c : {Case{Parity::Even, Parity::Even}, Case{Parity::Odd, Parity::None},
                         Case{Parity::None, Parity::Mark}, Case{Parity::Space, Parity::Space}}) {
        TransferOptions sends;
        sends.parity = c.sender;
        TransferOptions receives;
        receives.parity = c.receiver;
        // The QBIN field of the S packet, after MARK, LEN, SEQ, TYPE and six others.
        EXPECT_EQ(KermitSender("PICT.GRB", bytes, sends).start()[4 + 6],
                  c.sender == Parity::None ? 'Y' : '&');
        KermitSender sender("PICT.GRB", bytes, sends);
        KermitReceiver receiver(receives);
        pump(sender, receiver, seven_bits);
        const std::string which =
            std::string(parity_word(c.sender)) + " to " + std::string(parity_word(c.receiver));
        EXPECT_FALSE(sender.error()) << which;
        // Whichever side asked, both must end up with the same prefix, or the receiver would take
        // each & for data.
        EXPECT_EQ(sender.eight_bit_prefix(), '&') << which;
        EXPECT_EQ(receiver.eight_bit_prefix(), '&') << which;
        ASSERT_EQ(receiver.files().size(), 1u) << which;
        EXPECT_EQ(receiver.files()[0].bytes, bytes) << which;
    }
    // Without parity on either side no prefix is used: the 8-bit line carries the bytes.
    KermitSender sender("PICT.GRB", bytes);
    KermitReceiver receiver;
    pump(sender, receiver);
    // The prefix costs an extra character for each byte above 127, so it is used only when one
    // side asks for it.
    EXPECT_FALSE(sender.eight_bit_prefix());
    ASSERT_EQ(receiver.files().size(), 1u);
    EXPECT_EQ(receiver.files()[0].bytes, bytes);
}

TEST(KermitEngine, WithParityASenderStopsWhenThePrefixIsRefused) {
    TransferOptions options;
    options.parity = Parity::Even;
    // The ACK of S of a receiver that does no 8th-bit prefixing.
    InitParameters refusing;
    // In this field N refuses the prefix, where Y would agree to it if the other side asked.
    refusing.qbin = 'N';
    const std::string ack = encode_packet(Packet{0, 'Y', encode_init(refusing)}, 1);
    struct Case {
        std::string bytes;
        bool refused;
    };
    // The refusal matters only if the file needs the prefix: the first text is pure ASCII and can
    // go, while the second holds 0x81 and 0xFF. Its length is given because of the zero byte
    // between them.
    for (const Case& c : {Case{"GROB 8 1 FF", false}, Case{std::string("\x81\x00\xFF", 3), true}}) {
        KermitSender sender("PICT", c.bytes, options);
        FrameReader reader;
        sender.start();
        const std::string answer = answers_to(sender, reader, ack);
        if (c.refused) {
            ASSERT_TRUE(sender.error());
            EXPECT_EQ(sender.error()->kind, TransferErrorKind::EightBitRefused);
            // The receiver is told why.
            EXPECT_EQ(answer[3], 'E');
        } else {
            EXPECT_FALSE(sender.error());
            // The sender carries on with the file header, the normal packet after the ACK of S.
            EXPECT_EQ(answer[3], 'F');
        }
    }
}

}  // namespace
}  // namespace monopx::kermit
