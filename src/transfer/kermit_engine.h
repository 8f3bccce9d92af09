#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "transfer/kermit_packet.h"
#include "transfer/parity.h"
#include "transfer/transfer_error.h"

namespace monopx::kermit {

// Settings of one transfer.
struct TransferOptions {
    int check_type = 3;             // the block check this side asks for (1, 2 or 3)
    int timeout_seconds = 5;        // silence after which a packet is sent again (or NAKed)
    int max_retries = 10;           // resends of one packet before the transfer gives up
    int first_packet_retries = 24;  // a receiver waits this many time-outs for the first packet
    // The longest packet (LEN) this side asks for, at most 94.
    int packet_length = 94;
    // A receiver stops the transfer when a file grows past this: a GROB of the calculator's
    // screen is a few kilobytes, a sender that never ends would fill the memory.
    std::int64_t max_file_bytes = std::int64_t{1} << 20;
    // The line's character parity. With parity only 7 bits pass: the S exchange asks for
    // 8th-bit prefixing ('&') instead of merely agreeing to it.
    Parity parity = Parity::None;
};

// Told how many file bytes went or came so far, and the file's size (-1 when not known).
using TransferProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// One side of a transfer as a state machine: it is told what the line brought and answers with
// the characters to write to the line. It never waits itself; run_transfer drives it.
class KermitEngine {
  public:
    explicit KermitEngine(TransferOptions options) : options_(options) {}
    virtual ~KermitEngine() = default;
    KermitEngine(const KermitEngine&) = delete;
    KermitEngine& operator=(const KermitEngine&) = delete;

    // The characters to write first (a sender's S packet; nothing for a receiver).
    virtual std::string start() = 0;
    // A frame (LEN through CHECK) came from the line.
    virtual std::string on_frame(std::string_view frame) = 0;
    // A frame began but was broken off.
    virtual std::string on_broken_frame() = 0;
    // Nothing came for timeout_seconds.
    virtual std::string on_timeout() = 0;

    // Gives up at once: the E packet that tells the other side, then finished with Cancelled.
    virtual std::string cancel();
    // After cancel: a packet that still comes shows which number the other side waits for;
    // the answer is the E packet again with that number. Empty for anything else.
    std::string error_again(std::string_view frame) const;
    // How long silence may last before on_timeout, in seconds.
    virtual int wait_seconds() const { return options_.timeout_seconds; }

    bool finished() const { return finished_; }
    // True when the transfer has done its work although the engine still listens (a receiver
    // after B): a line that fails now loses nothing.
    virtual bool complete() const { return finished_ && !error_; }
    const std::optional<TransferError>& error() const { return error_; }
    const TransferOptions& options() const { return options_; }
    // The block check in use: 1 until the S exchange agreed on another.
    int check_type() const { return check_type_; }
    // The line's parity, set before the S exchange (the line may find it in the first frame).
    void set_parity(Parity parity) { options_.parity = parity; }
    // True when the line may take the parity of the first frame that comes: the engine answers
    // that frame (a receiver's answer to S), so it goes with the right parity.
    virtual bool answers_first_frame() const { return false; }
    // The 8th-bit prefix agreed in the S exchange, none without.
    std::optional<char> eight_bit_prefix() const { return outgoing_.qbin; }

  protected:
    // Writes a packet with the check type in force now and remembers it for resending.
    std::string send(char type, std::string data, int seq);
    std::string send_with_check(char type, std::string data, int seq, int check_type);
    std::string resend();
    // Counts a retry, `noisy` when something came that was damaged or refused; past the limit
    // the transfer fails with an E packet for the other side (see give_up).
    std::string retry(int limit, bool noisy);
    // Counts a retry; true when it is one too many.
    bool over_limit(int limit, bool noisy);
    // The E packet and the error for too many retries: a noisy line when damaged or refused
    // packets came, no answer when only silence did.
    std::string give_up();
    void reset_retries() {
        retries_ = 0;
        noisy_ = false;
    }
    // The E packet (with the number the other side waits for) and finished with `error`.
    std::string fail(TransferError error, std::string_view text_for_other_side);
    // The packet number the other side expects an E packet to carry.
    virtual int error_seq() const = 0;
    void finish() { finished_ = true; }
    // Ends without telling the other side (it has finished already).
    void finish_with(TransferError error) {
        error_ = std::move(error);
        finished_ = true;
    }
    // An E packet from the other side ends the transfer.
    void remote_error(const Packet& packet);

    // Decodes a frame with the check type in force, or with type 1 for the packets of the S
    // exchange, which always use it.
    std::optional<Packet> decode(std::string_view frame) const;

    // Our send-init parameters; `check_type` is the block check they ask for, `repeat_prefix`
    // the repeat prefix (a sender offers '~', a receiver answers with the sender's to agree).
    std::string own_init(int check_type, char repeat_prefix = kRepeatPrefix) const;
    static constexpr char kRepeatPrefix = '~';
    static constexpr char kEightBitPrefix = '&';

    TransferOptions options_;
    int check_type_ = 1;
    Prefixing incoming_{};  // how the other side prefixes
    Prefixing outgoing_{};  // how we prefix
    InitParameters theirs_{};
    int retries_ = 0;
    bool noisy_ = false;  // a retry of the current packet was caused by damage or a refusal

  private:
    std::string last_sent_;
    std::string error_data_;  // the DATA of the E packet we sent
    bool finished_ = false;
    std::optional<TransferError> error_;
};

// Cuts the bytes the line brought into frames for `engine`, until it finishes, and hands each
// of its answers (one a frame, whole or broken; possibly empty) to `answer` in order. `reader`
// keeps a frame cut in two by the end of `bytes` for the next call.
void feed_frames(KermitEngine& engine, FrameReader& reader, std::string_view bytes,
                 const std::function<void(const std::string&)>& answer);

// The same with the answers joined: all that `engine` writes to the line for `bytes`.
std::string answers_to(KermitEngine& engine, FrameReader& reader, std::string_view bytes);

}  // namespace monopx::kermit
