#pragma once

#include <functional>
#include <string>
#include <vector>

#include "transfer/kermit_engine.h"

namespace monopx::kermit {

struct ReceivedFile {
    std::string name;   // as the F packet gave it; printable_text before it is shown
    std::string bytes;  // as they came, line ends untouched
};

// Receives the files of one batch: waits for S, answers with its own parameters and the block
// check the sender asked for, then takes F, D, Z for each file until B. A packet that arrives
// broken is NAKed; a packet that arrives twice (its ACK got lost) is acknowledged again. After
// B it stays a little longer and acknowledges B again if it comes again, so that a sender whose
// ACK got lost ends well too. A file past options.max_file_bytes stops the transfer.
class KermitReceiver : public KermitEngine {
  public:
    explicit KermitReceiver(TransferOptions options = {}, TransferProgress progress = {});
    // Asks a Kermit server (the calculator's SERVER) for the variable or file `name` with an R
    // packet first, sent again until the server begins.
    KermitReceiver(std::string name, TransferOptions options, TransferProgress progress = {});

    std::string start() override;
    std::string on_frame(std::string_view frame) override;
    std::string on_broken_frame() override;
    std::string on_timeout() override;
    std::string cancel() override;
    int wait_seconds() const override;
    bool complete() const override { return state_ == State::Done || KermitEngine::complete(); }
    bool answers_first_frame() const override { return true; }

    // The files received completely, in their order.
    const std::vector<ReceivedFile>& files() const { return files_; }
    // Called once, on the transfer's thread, when B has come and the files are all there,
    // while the receiver still listens for a repeated B: whoever waits for the files need not
    // wait for that.
    void set_on_complete(std::function<void()> on_complete) {
        on_complete_ = std::move(on_complete);
    }

  protected:
    int error_seq() const override { return seq_; }

  private:
    enum class State { Init, FileHeader, Data, Done };

    std::string nak(bool noisy);
    std::string ack(std::string data = {});
    std::string take(const Packet& packet);
    std::string take_init(const Packet& packet);

    TransferProgress progress_;
    std::function<void()> on_complete_;
    std::string get_;  // the name asked for; empty when waiting for the other side's SEND
    State state_ = State::Init;
    int seq_ = 0;  // the number of the packet expected next, mod 64
    std::string last_ack_;
    ReceivedFile current_;
    std::vector<ReceivedFile> files_;
};

}  // namespace monopx::kermit
