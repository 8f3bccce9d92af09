#include "platform/damage_log.h"

#include <atomic>

namespace monopx {

namespace {

// Identities are never reused, so a mark of a log that is gone cannot match a new one.
std::uint64_t next_identity() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

DamageLog::DamageLog() : id_(next_identity()) {}

void DamageLog::renew() {
    id_ = next_identity();
    epoch_ = 0;
    open_ = Rect{};
    closed_.fill(Rect{});
}

Rect DamageLog::changed_since(DamageMark& reader, const Rect& everything) {
    Rect changed;
    if (reader.log != id_ || reader.epoch > epoch_ || epoch_ - reader.epoch > kEpochs) {
        changed = everything;
    } else {
        changed = open_;
        for (std::uint64_t e = reader.epoch; e < epoch_; ++e) {
            const Rect& part = closed_[e % kEpochs];
            if (!part.is_empty()) {
                changed = changed.is_empty() ? part : changed.united(part);
            }
        }
    }
    // Nothing new since the last close: no epoch to close, so other readers keep their window.
    if (!open_.is_empty()) {
        closed_[epoch_ % kEpochs] = open_;
        open_ = Rect{};
        ++epoch_;
    }
    reader = DamageMark{id_, epoch_};
    return changed;
}

}  // namespace monopx
