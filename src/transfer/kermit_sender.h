#pragma once

#include <string>

#include "transfer/kermit_engine.h"

namespace monopx::kermit {

// Sends one file: S, F with the file name, D packets with the bytes as they are (text goes with
// the line ends it has), Z, B. Each packet waits for its ACK; a NAK, silence or the ACK of the
// packet before (the receiver's answer to a damaged packet) sends it again. Once Z is
// acknowledged the receiver has the whole file: a B whose ACK does not come counts as done.
class KermitSender : public KermitEngine {
  public:
    KermitSender(std::string file_name, std::string bytes, TransferOptions options = {},
                 TransferProgress progress = {});

    std::string start() override;
    std::string on_frame(std::string_view frame) override;
    std::string on_broken_frame() override;
    std::string on_timeout() override;

  protected:
    int error_seq() const override { return seq_ % 64; }

  private:
    enum class State { Init, FileHeader, Data, EndOfFile, Break };

    std::string acknowledged(const Packet& ack);
    std::string next_data_or_end();
    bool has_eight_bit_byte() const;
    // Sends the current packet again, or gives up past the retries. `may_be_acknowledged_twice`
    // when the receiver may have the copy sent before.
    std::string again(bool noisy, bool may_be_acknowledged_twice);

    std::string file_name_;
    std::string bytes_;
    TransferProgress progress_;
    State state_ = State::Init;
    int seq_ = 0;
    std::size_t sent_ = 0;     // file bytes in packets acknowledged
    std::size_t pending_ = 0;  // file bytes in the D packet waiting for its ACK
    // ACKs of the packet before that are still to come because it was sent more than once;
    // they say nothing about the current packet.
    int late_acks_ = 0;
    int extra_copies_ = 0;  // copies of the current packet that may bring an ACK of their own
};

}  // namespace monopx::kermit
