#pragma once

#include <functional>
#include <optional>
#include <string>

#include "transfer/byte_channel.h"
#include "transfer/parity.h"

namespace monopx {

// Character parity in software over an 8-bit line (a serial port, a USB adapter or a
// pseudo-terminal alike): every character written gets the parity bit in bit 8, and bit 8 of
// every character read is dropped before the Kermit link sees it. With None the bytes pass
// as they are.
//
// It also looks at the first frame that comes (MARK through CHECK by its LEN, bit 8 left out
// for finding them) to see the other side's parity: a frame whose every character has the
// pattern of the parity chosen, or with None a frame of 7-bit characters, settles it. A frame
// with the pattern of another parity ends the transfer with WrongParity, which names it, so
// that a wrong choice fails at once and says which one is right. Only with None and `adopt`
// set (a receiver, whose answer to S goes after that frame) the line takes the parity it saw
// and `adopt` is told. A frame that fits no parity (damaged) settles nothing.
class ParityChannel : public ByteChannel {
  public:
    ParityChannel(ByteChannel& line, Parity parity, std::function<void(Parity)> adopt = {})
        : line_(line), parity_(parity), adopt_(std::move(adopt)) {}

    bool write(std::string_view bytes) override;
    std::optional<std::string> read(std::chrono::milliseconds wait) override;
    std::string failure_reason() const override { return line_.failure_reason(); }
    std::optional<TransferError> line_error() const override { return wrong_; }

    // The parity in use: the one chosen, or the one adopted.
    Parity parity() const { return parity_; }

  private:
    // Follows the frames in the raw bytes until one settles the parity.
    void watch(char raw);
    void judge(unsigned consistent);

    ByteChannel& line_;
    Parity parity_;
    std::function<void(Parity)> adopt_;
    bool watching_ = true;
    bool in_frame_ = false;
    std::size_t wanted_ = 0;
    std::string frame_;  // the frame so far as it came, bit 8 and all
    std::optional<TransferError> wrong_;
};

}  // namespace monopx
