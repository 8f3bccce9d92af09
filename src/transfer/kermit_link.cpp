#include "transfer/kermit_link.h"

#include <algorithm>
#include <chrono>

namespace monopx::kermit {

namespace {

using Clock = std::chrono::steady_clock;

// How long one read waits at most, so that Cancel is seen soon.
constexpr std::chrono::milliseconds kSlice{100};
// Within a frame the bytes follow each other closely, at 1200 bits per second 8 ms apart; this
// much silence inside one means its end will not come.
constexpr std::chrono::milliseconds kFrameGap{500};
// After Cancel: how long packets that crossed the E packet are answered at most, and the
// silence that ends it sooner.
constexpr std::chrono::milliseconds kCancelWait{3000};
constexpr std::chrono::milliseconds kCancelQuiet{1000};
// Characters after MARK of the longest frame: LEN through CHECK.
constexpr std::size_t kFiller = kMaxLengthTaken + 1;

// A packet that crossed the E packet shows that the other side waits for another number and
// would drop the E packet: it gets one with that number, until the line is quiet.
template <typename Write>
void answer_after_cancel(const KermitEngine& engine, ByteChannel& line, const Write& write,
                         LineCount& counted) {
    const auto end = Clock::now() + kCancelWait;
    auto quiet_until = Clock::now() + kCancelQuiet;
    FrameReader after;
    while (Clock::now() < end && Clock::now() < quiet_until) {
        const std::optional<std::string> more = line.read(kSlice);
        if (!more) {
            return;
        }
        counted.read += static_cast<std::int64_t>(more->size());
        for (char c : *more) {
            if (after.feed(c) == FrameReader::Result::Frame) {
                const std::string again = engine.error_again(after.frame());
                write(again);
                if (!again.empty()) {
                    quiet_until = Clock::now() + kCancelQuiet;
                }
            }
        }
    }
}

}  // namespace

std::optional<TransferError> run_transfer(KermitEngine& engine, ByteChannel& line,
                                          const std::atomic<bool>* cancel, LineCount* count) {
    LineCount local;
    LineCount& counted = count ? *count : local;
    bool line_ok = true;
    auto write = [&](const std::string& bytes) {
        if (!bytes.empty() && line_ok) {
            counted.written += static_cast<std::int64_t>(bytes.size());
            line_ok = line.write(bytes);
        }
    };
    // The engine may want a longer wait in some states (a receiver after the last packet).
    auto timeout = [&] { return std::chrono::seconds(std::max(engine.wait_seconds(), 1)); };

    write(engine.start());
    FrameReader frames;
    auto deadline = Clock::now() + timeout();
    auto last_byte = Clock::now();
    while (!engine.finished() && line_ok) {
        if (cancel && cancel->load()) {
            write(engine.cancel());
            if (!engine.complete()) {
                answer_after_cancel(engine, line, write, counted);
            }
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const std::optional<std::string> bytes =
            line.read(std::clamp(left, std::chrono::milliseconds(1), kSlice));
        if (!bytes) {
            line_ok = false;
            break;
        }
        counted.read += static_cast<std::int64_t>(bytes->size());
        auto answer = [&](const std::string& bytes_out) {
            write(bytes_out);
            deadline = Clock::now() + timeout();
        };
        if (!bytes->empty()) {
            last_byte = Clock::now();
            feed_frames(engine, frames, *bytes, answer);
        } else if (frames.in_frame() && Clock::now() - last_byte >= kFrameGap) {
            // A frame whose end got lost (its LEN damaged): answered now, not after the time-out.
            frames.break_off();
            answer(engine.on_broken_frame());
        }
        if (!engine.finished() && Clock::now() >= deadline) {
            const std::string again = engine.on_timeout();
            if (!again.empty()) {
                // The other side may be stuck in a frame whose LEN got damaged, counting the
                // characters it still wants (gkermit does): filler completes any frame, so that
                // it answers the packet that follows.
                write(std::string(kFiller, '\0') + again);
            }
            deadline = Clock::now() + timeout();
        }
    }
    if (!line_ok && !engine.complete()) {
        if (auto error = line.line_error()) {
            return error;
        }
        return make_transfer_error(TransferErrorKind::LineFailed, {}, line.failure_reason());
    }
    return engine.error();
}

std::optional<TransferError> run_transfers(const std::vector<KermitEngine*>& engines,
                                           ByteChannel& line, const std::atomic<bool>* cancel) {
    for (KermitEngine* engine : engines) {
        if (auto error = run_transfer(*engine, line, cancel)) {
            return error;
        }
    }
    return std::nullopt;
}

}  // namespace monopx::kermit
