#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "transfer/byte_channel.h"
#include "transfer/port_lock.h"
#include "transfer/transfer_error.h"

namespace monopx {

// A serial port (or a pseudo-terminal) as the Kermit link's line, through the POSIX terminal
// interface: raw bytes, 8 data bits, no parity (a calculator's parity is added over it in
// software, see ParityChannel), one stop bit, no flow control, the port held
// exclusively while open (the terminal's exclusive mode, an flock on it and the lock file
// other terminal programs look for). It waits with poll, so it needs no event loop and belongs to
// the thread that runs the transfer.
class TermiosChannel : public ByteChannel {
  public:
    // `lock_folder` is where the port's lock file is kept while it is open.
    explicit TermiosChannel(std::filesystem::path lock_folder = kPortLockFolder)
        : lock_(std::move(lock_folder)) {}
    ~TermiosChannel() override;
    TermiosChannel(const TermiosChannel&) = delete;
    TermiosChannel& operator=(const TermiosChannel&) = delete;

    // Opens the port by its name ("ttyUSB0", looked for in /dev) or device path ("/dev/pts/3")
    // at `baud` bits per second, one of kSerialSpeeds; what was waiting on the line is dropped.
    std::optional<TransferError> open(const std::string& port, int baud);

    bool write(std::string_view bytes) override;
    std::optional<std::string> read(std::chrono::milliseconds wait) override;
    std::string failure_reason() const override { return failure_; }

  private:
    int fd_ = -1;
    PortLock lock_;
    std::string failure_;
};

// The device a port name means: a name without a slash is a device in /dev.
std::string serial_device_path(const std::string& port);

}  // namespace monopx
