#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "transfer/byte_channel.h"
#include "transfer/kermit_engine.h"
#include "transfer/transfer_error.h"

namespace monopx::kermit {

// The characters that crossed the line during a transfer, both directions counted.
struct LineCount {
    std::int64_t written = 0;
    std::int64_t read = 0;
};

// Runs one side of a transfer over a line until it finishes: writes what the engine answers,
// cuts the line's bytes into frames for it and tells it about silence. `cancel` is looked at
// every few tenths of a second; when it is set the engine's E packet goes out and the result
// is Cancelled. No value when the transfer completed.
std::optional<TransferError> run_transfer(KermitEngine& engine, ByteChannel& line,
                                          const std::atomic<bool>* cancel = nullptr,
                                          LineCount* count = nullptr);

// Several transfers one after the other on one line (a GET and then FINISH); a later one runs
// only when the one before completed.
std::optional<TransferError> run_transfers(const std::vector<KermitEngine*>& engines,
                                           ByteChannel& line,
                                           const std::atomic<bool>* cancel = nullptr);

}  // namespace monopx::kermit
