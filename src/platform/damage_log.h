#pragma once

#include <array>
#include <cstdint>

#include "platform/geometry.h"

namespace monopx {

// Where one reader of a DamageLog stands: what it has been told about so far. A mark that
// never read (the default) or read another log gets the whole bitmap at its next question.
struct DamageMark {
    std::uint64_t log = 0;  // the identity of the log read last; 0: none
    std::uint64_t epoch = 0;
};

// The parts of a bitmap that changed, kept for the screens that show it. Writers add the
// rectangle each change may have touched (more is allowed, never less); a reader asks what
// changed since its own last question, so any number of screens follow one bitmap, each at its
// own pace. Each question that finds something new closes an epoch; a reader that falls more
// than kEpochs epochs behind gets the whole bitmap, which is always a correct answer.
//
// A copy is a new log with a new identity: the copied-to bitmap's pixels were all replaced, so
// every reader of it starts afresh.
class DamageLog {
  public:
    DamageLog();
    DamageLog(const DamageLog&) : DamageLog() {}
    DamageLog& operator=(const DamageLog&) {
        renew();
        return *this;
    }

    // `changed` must already lie inside the bitmap; empty rectangles add nothing.
    void add(const Rect& changed) {
        if (changed.is_empty()) {
            return;
        }
        open_ = open_.is_empty() ? changed : open_.united(changed);
    }
    // Every pixel may have changed, or the bitmap is a different one now (new size).
    void renew();
    // What changed since `reader` last asked, `everything` when the log cannot tell; moves the
    // reader's mark to now.
    Rect changed_since(DamageMark& reader, const Rect& everything);

  private:
    static constexpr std::uint64_t kEpochs = 8;

    std::uint64_t id_;
    std::uint64_t epoch_ = 0;             // the open epoch
    Rect open_;                           // added during epoch_
    std::array<Rect, kEpochs> closed_{};  // closed_[e % kEpochs]: added during epoch e < epoch_
};

}  // namespace monopx
