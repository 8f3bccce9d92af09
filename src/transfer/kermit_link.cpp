/*
 * Drives an engine over a byte line in one blocking loop. Each pass looks at the cancel flag,
 * reads for a short slice, feeds the bytes to the engine and writes its answers, then reports a
 * time-out if the deadline has passed.
 */
#include "transfer/kermit_link.h"

#include <algorithm>
#include <chrono>

namespace monopx::kermit {

namespace {

using Clock = std::chrono::steady_clock;

// How long one read waits at most, so that Cancel is seen soon.
constexpr std::chrono::milliseconds kSlice{100};

}  // namespace

std::optional<TransferError> run_transfer(KermitEngine& engine, ByteChannel& line,
                                          const std::atomic<bool>* cancel, LineCount* count) {
    LineCount local;
    LineCount& counted = count ? *count : local;
    bool line_ok = true;
    // After a failed write nothing more is written. The count is raised first, so it includes the
    // bytes of the write that failed.
    auto write = [&](const std::string& bytes) {
        if (!bytes.empty() && line_ok) {
            counted.written += static_cast<std::int64_t>(bytes.size());
            line_ok = line.write(bytes);
        }
    };
    const auto timeout = std::chrono::seconds(std::max(engine.options().timeout_seconds, 1));

    write(engine.start());
    FrameReader frames;
    auto deadline = Clock::now() + timeout;
    while (!engine.finished() && line_ok) {
        if (cancel && cancel->load()) {
            write(engine.cancel());
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // With 5 s left this waits 100 ms; with the deadline already passed, 1 ms.
        const std::optional<std::string> bytes =
            line.read(std::clamp(left, std::chrono::milliseconds(1), kSlice));
        if (!bytes) {
            line_ok = false;
            break;
        }
        counted.read += static_cast<std::int64_t>(bytes->size());
        feed_frames(engine, frames, *bytes, [&](const std::string& answer) {
            write(answer);
            // Whole and broken frames restart the silence; stray bytes outside a frame do not.
            deadline = Clock::now() + timeout;
        });
        if (!engine.finished() && Clock::now() >= deadline) {
            write(engine.on_timeout());
            deadline = Clock::now() + timeout;
        }
    }
    // A line failure outranks the engine's own result, even when it hit the last packet.
    if (!line_ok) {
        return make_transfer_error(TransferErrorKind::LineFailed, {}, line.failure_reason());
    }
    return engine.error();
}

}  // namespace monopx::kermit
