#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "transfer/transfer_error.h"

namespace monopx {

// A two-way line of bytes (a serial port, a pseudo-terminal) as the Kermit link sees it.
class ByteChannel {
  public:
    virtual ~ByteChannel() = default;

    // Writes every byte and waits until they left; false when the line failed.
    virtual bool write(std::string_view bytes) = 0;

    // Waits at most `wait` for bytes and returns those that arrived, empty when none did;
    // no value when the line failed.
    virtual std::optional<std::string> read(std::chrono::milliseconds wait) = 0;

    // What the system said when the line failed; empty when it said nothing.
    virtual std::string failure_reason() const { return {}; }
    // When the line can tell why the transfer cannot work over it (a read gave no value for
    // it), the error that says so; none for a line that merely failed.
    virtual std::optional<TransferError> line_error() const { return std::nullopt; }
};

}  // namespace monopx
