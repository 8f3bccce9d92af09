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

void DamageArea::add(const Rect& changed) {
    if (changed.is_empty()) {
        return;
    }
    const int first_band = changed.top / kBandRows;
    const int last_band = (changed.bottom - 1) / kBandRows;
    for (int i = 0; i < count_; ++i) {
        Rect& part = parts_[static_cast<std::size_t>(i)];
        if (part.top / kBandRows == first_band && (part.bottom - 1) / kBandRows == last_band) {
            part = part.united(changed);
            return;
        }
    }
    if (count_ < kParts) {
        parts_[static_cast<std::size_t>(count_++)] = changed;
        return;
    }
    parts_[0] = bounding().united(changed);
    count_ = 1;
}

Rect DamageArea::bounding() const {
    Rect box;
    for (const Rect& part : *this) {
        box = box.is_empty() ? part : box.united(part);
    }
    return box;
}

DamageLog::DamageLog() : id_(next_identity()) {}

void DamageLog::renew() {
    id_ = next_identity();
    epoch_ = 0;
    open_.clear();
    closed_.fill(Rect{});
}

DamageArea DamageLog::changed_parts_since(DamageMark& reader, const Rect& everything) {
    DamageArea changed;
    if (reader.log != id_ || reader.epoch > epoch_ || epoch_ - reader.epoch > kEpochs) {
        changed.add(everything);
    } else {
        changed = open_;
        for (std::uint64_t e = reader.epoch; e < epoch_; ++e) {
            changed.add(closed_[e % kEpochs]);
        }
    }
    // Nothing new since the last close: no epoch to close, so other readers keep their window.
    if (!open_.is_empty()) {
        closed_[epoch_ % kEpochs] = open_.bounding();
        open_.clear();
        ++epoch_;
    }
    reader = DamageMark{id_, epoch_};
    return changed;
}

}  // namespace monopx
