#pragma once

#include <string>

#include "transfer/kermit_engine.h"

namespace monopx::kermit {

// Sends one file: S, F with the file name, D packets with the bytes as they are (text goes with
// the line ends it has), Z, B. Each packet waits for its ACK; a NAK or silence sends it again.
class KermitSender : public KermitEngine {
  public:
    KermitSender(std::string file_name, std::string bytes, TransferOptions options = {},
                 TransferProgress progress = {});

    std::string start() override;
    std::string on_frame(std::string_view frame) override;
    std::string on_broken_frame() override;
    std::string on_timeout() override;

  private:
    enum class State { Init, FileHeader, Data, EndOfFile, Break };

    std::string acknowledged(const Packet& ack);
    std::string next_data_or_end();

    std::string file_name_;
    std::string bytes_;
    TransferProgress progress_;
    State state_ = State::Init;
    int seq_ = 0;
    std::size_t sent_ = 0;     // file bytes in packets acknowledged
    std::size_t pending_ = 0;  // file bytes in the D packet waiting for its ACK
};

}  // namespace monopx::kermit
