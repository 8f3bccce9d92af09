#pragma once

#include <QSerialPort>
#include <QString>
#include <optional>

#include "transfer/byte_channel.h"
#include "transfer/transfer_error.h"

namespace monopx {

// A serial port (or a pseudo-terminal) as the Kermit link's line: 8 data bits, no parity, one
// stop bit, no flow control. It waits with the port's blocking calls, so it belongs to one
// thread, the one that runs the transfer; it needs no event loop.
class SerialChannel : public ByteChannel {
  public:
    SerialChannel() = default;

    // Opens the port by its name ("ttyUSB0") or device path ("/dev/pts/3") at `baud` bits per
    // second.
    std::optional<TransferError> open(const QString& port, int baud);

    bool write(std::string_view bytes) override;
    std::optional<std::string> read(std::chrono::milliseconds wait) override;
    std::string failure_reason() const override;

  private:
    QSerialPort port_;
};

}  // namespace monopx
