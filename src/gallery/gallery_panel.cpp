/*
 * Keeps four visible slots in step with a numbered picture store that is reached only through a
 * callback. A change runs in a fixed order: the store call, then the count, then the scroll range,
 * then the slots, because each step relies on the values the one before it set. Pictures pass
 * through the shared gal_bitmap, which every read may overwrite. Errors do not stop a sequence,
 * except in remove_as_seen; the first one is kept and returned at the end.
 */
#include "gallery/gallery_panel.h"

#include <utility>

#include "messages/message_table.h"

namespace monopx {

namespace {

// Keeps the first message of a series of store calls.
void keep_first(std::optional<GalleryOutcome>& first, std::optional<GalleryOutcome> next) {
    // Later messages are dropped, so the caller sees the cause and not the errors that followed
    // from it.
    if (!first && next) {
        first = std::move(next);
    }
}

}  // namespace

GalleryPanel::GalleryPanel(Store store) : gal_bitmap(1, 1), store_(std::move(store)) {
    for (int k = 0; k < kSlots; ++k) {
        gallery_slots[static_cast<std::size_t>(k)].number = static_cast<std::int16_t>(k + 1);
    }
}

// `number` goes in and out: the store reads it as the picture number or writes its answer there.
// nullopt means success.
std::optional<GalleryOutcome> GalleryPanel::call(GalleryAction action, std::int16_t& number) {
    GalleryOutcome outcome = store_(action, number, gal_bitmap);
    if (outcome.done()) {
        return std::nullopt;
    }
    return outcome;
}

std::optional<GalleryOutcome> GalleryPanel::read_count() {
    std::int16_t count = 0;
    auto problem = call(GalleryAction::Count, count);
    // A count that cannot be read becomes 0, so the following refresh empties all slots instead of
    // asking for pictures that may not exist.
    gal_count = problem ? std::int16_t{0} : count;
    return problem;
}

void GalleryPanel::set_scroll_range() {
    scroll.enabled = gal_count > kSlots;
    // The last position still fills all four slots: with 10 pictures the maximum is 7, which shows
    // 7 to 10.
    scroll.maximum = scroll.enabled ? gal_count - (kSlots - 1) : 1;
    if (scroll.position > scroll.maximum) {
        scroll.position = scroll.maximum;
    }
    if (scroll.position < 1) {
        scroll.position = 1;
    }
}

std::optional<GalleryOutcome> GalleryPanel::load_slot(int k, std::int16_t p) {
    GallerySlot& slot = gallery_slots[static_cast<std::size_t>(k)];
    // The store takes the number by reference, so it gets a copy.
    std::int16_t number = p;
    auto problem = call(GalleryAction::Read, number);
    if (problem) {
        slot.picture.reset();
        slot.shown = {};
        return problem;
    }
    slot.picture = gal_bitmap;
    slot.shown = thumbnail_size(gal_bitmap.width(), gal_bitmap.height());
    return std::nullopt;
}

std::optional<GalleryOutcome> GalleryPanel::start_up_load() {
    return reload();
}

std::optional<GalleryOutcome> GalleryPanel::reload() {
    // The gallery may have changed on disk since the last refresh.
    thumbnails_current_ = false;
    std::optional<GalleryOutcome> first = read_count();
    set_scroll_range();
    keep_first(first, refresh());
    return first;
}

std::optional<GalleryOutcome> GalleryPanel::refresh() {
    std::optional<GalleryOutcome> first;
    const int pos = scroll.position;
    if (gal_count <= kSlots) {
        for (int k = 0; k < kSlots; ++k) {
            GallerySlot& slot = gallery_slots[static_cast<std::size_t>(k)];
            if (k < gal_count) {
                keep_first(first, load_slot(k, static_cast<std::int16_t>(k + 1)));
            } else {
                slot.picture.reset();
                slot.shown = {};
            }
            // Empty slots are numbered too: with 2 pictures at position 1, the third slot stands
            // for 3, a number the store does not have.
            slot.number = static_cast<std::int16_t>(pos + k);
        }
        gal_top = 1;
        thumbnails_current_ = true;
        return first;
    }
    // The old slots are copied first because the loop overwrites them in order. Scrolling from 3
    // up to 2, slot 1 needs what slot 0 showed, and slot 0 has been replaced by then.
    const std::array<GallerySlot, kSlots> before = gallery_slots;
    for (int k = 0; k < kSlots; ++k) {
        gallery_slots[static_cast<std::size_t>(k)].number = static_cast<std::int16_t>(pos + k);
    }
    for (int k = 0; k < kSlots; ++k) {
        const int j = pos + k - gal_top;  // the slot that showed this picture before
        // With j == k the position has not changed and the picture is read again. A slot whose
        // last read failed is empty, so it is never moved but tried afresh.
        const bool shown_elsewhere = thumbnails_current_ && j >= 0 && j < kSlots && j != k &&
                                     before[static_cast<std::size_t>(j)].picture.has_value();
        if (shown_elsewhere) {
            GallerySlot& slot = gallery_slots[static_cast<std::size_t>(k)];
            slot.picture = before[static_cast<std::size_t>(j)].picture;
            slot.shown = before[static_cast<std::size_t>(j)].shown;
        } else {
            keep_first(first, load_slot(k, static_cast<std::int16_t>(pos + k)));
        }
    }
    gal_top = static_cast<std::int16_t>(pos);
    thumbnails_current_ = true;
    return first;
}

std::optional<GalleryOutcome> GalleryPanel::add(const MonoBitmap& picture) {
    gal_bitmap = picture;
    std::int16_t number = 0;
    std::optional<GalleryOutcome> first = call(GalleryAction::Append, number);
    thumbnails_current_ = false;
    keep_first(first, read_count());
    set_scroll_range();
    // Going from 4 to 5 pictures leaves the slots alone and only raises the scroll maximum from 1
    // to 2.
    if (gal_count <= kSlots) {
        keep_first(first, refresh());
    }
    return first;
}

std::optional<GalleryOutcome> GalleryPanel::remove(int slot) {
    // The number is taken before the refresh below renumbers the slots.
    std::int16_t number = gallery_slots[static_cast<std::size_t>(slot)].number;
    std::optional<GalleryOutcome> first = call(GalleryAction::Delete, number);
    // The pictures after the deleted one moved down by one number: a loaded thumbnail no
    // longer belongs to the number it was loaded for.
    thumbnails_current_ = false;
    keep_first(first, read_count());
    set_scroll_range();
    keep_first(first, refresh());
    return first;
}

std::optional<GalleryOutcome> GalleryPanel::remove_as_seen(int slot) {
    // `seen` must be a copy, since reload overwrites the slots; `now` is a reference and shows the
    // state after it.
    const GallerySlot seen = gallery_slots[static_cast<std::size_t>(slot)];
    std::optional<GalleryOutcome> first = reload();
    const GallerySlot& now = gallery_slots[static_cast<std::size_t>(slot)];
    // After any store error the slots cannot be compared reliably, so nothing is deleted.
    if (first) {
        return first;
    }
    if (now.number != seen.number || now.picture != seen.picture) {
        GalleryOutcome changed{GalleryOutcome::Status::Refused,
                               std::string(wording(GalleryFailure::SlotChanged).english)};
        changed.failure = GalleryFailure::SlotChanged;
        return changed;
    }
    return remove(slot);
}

}  // namespace monopx
