#pragma once

#include <array>
#include <cstdint>

#include "platform/geometry.h"

namespace monopx {

// A few rectangles that together hold every pixel that changed, kept by bands of kBandRows
// rows: a rectangle added joins the part that spans the same bands, so that a slanted line
// stays a staircase of small parts and is not widened to its bounding box. When more than
// kParts parts would be needed they collapse into one, their bounding box (never less than
// what changed). Rectangles lie in a bitmap: no negative coordinates.
class DamageArea {
  public:
    static constexpr int kBandRows = 8;
    static constexpr int kParts = 32;  // enough for one part a band of the 192-row view

    void add(const Rect& changed);
    void clear() { count_ = 0; }
    bool is_empty() const { return count_ == 0; }
    Rect bounding() const;
    const Rect* begin() const { return parts_.data(); }
    const Rect* end() const { return parts_.data() + count_; }

  private:
    std::array<Rect, kParts> parts_{};
    int count_ = 0;
};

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
// than kEpochs epochs behind gets the whole bitmap, which is always a correct answer. The open
// epoch keeps its changes as a DamageArea, a closed one as their bounding box: the reader that
// asks after every change gets the staircase of a slanted line, one that lags a box.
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
        open_.add(changed);
    }
    // Every pixel may have changed, or the bitmap is a different one now (new size).
    void renew();
    // What changed since `reader` last asked, `everything` when the log cannot tell; moves the
    // reader's mark to now.
    DamageArea changed_parts_since(DamageMark& reader, const Rect& everything);
    // The same as one bounding rectangle.
    Rect changed_since(DamageMark& reader, const Rect& everything) {
        return changed_parts_since(reader, everything).bounding();
    }

  private:
    static constexpr std::uint64_t kEpochs = 8;

    std::uint64_t id_;
    std::uint64_t epoch_ = 0;             // the open epoch
    DamageArea open_;                     // added during epoch_
    std::array<Rect, kEpochs> closed_{};  // closed_[e % kEpochs]: added during epoch e < epoch_
};

}  // namespace monopx
