#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "gallery/gallery_store.h"
#include "gallery/thumbnail.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// One of the four slots of the panel, top to bottom.
struct GallerySlot {
    std::int16_t number = 1;            // the picture the slot stands for; deleting and
                                        // dropping act on this number
    std::optional<MonoBitmap> picture;  // nullopt: the slot is empty
    ThumbnailSize shown{};              // the size it is shown at; 0 x 0 when empty
};

// What the scroll bar of the panel should show: it chooses the first picture shown.
struct GalleryScroll {
    bool enabled = false;
    int maximum = 1;
    int position = 1;
};

// The gallery panel's state and steps, without widgets: four slots showing the pictures
// from the scroll position on, kept in step with the store. Each step returns the first
// message a store call gave (a refusal or a file error), which the window shows; the panel
// goes on as well as it can (a picture that cannot be read leaves its slot empty).
class GalleryPanel {
  public:
    // One call of the store on the gallery file: action, number, bitmap.
    using Store = std::function<GalleryOutcome(GalleryAction, std::int16_t&, MonoBitmap&)>;
    static constexpr int kSlots = 4;

    explicit GalleryPanel(Store store);

    std::int16_t gal_count = 0;  // pictures in the store, read again after every change
    std::int16_t gal_top = 1;    // the picture slot 1 showed after the last refresh
    MonoBitmap gal_bitmap;       // the one bitmap through which pictures pass the store
    std::array<GallerySlot, kSlots> gallery_slots{};
    GalleryScroll scroll{};

    // Activation of the main window: reads the count, sets the scroll range (the position
    // lowered to it) and refreshes at the current position, so every slot's picture and
    // number stay in step however often it runs.
    std::optional<GalleryOutcome> start_up_load();
    // The store may have changed on disk (another window or process wrote it): reads the
    // count, the scroll range and every slot afresh, as start_up_load does.
    std::optional<GalleryOutcome> reload();
    // The scroll bar moved to scroll.position (or the panel is to be shown afresh). When the
    // store did not change since the last refresh, pictures that only move to another slot
    // keep their loaded thumbnail; all others are read, so after every step each slot's
    // thumbnail is the picture of its number.
    std::optional<GalleryOutcome> refresh();
    // Appends `picture` to the store. With fewer than 5 pictures the panel is refreshed;
    // otherwise only the scroll range grows, the new picture lying beyond the four shown.
    std::optional<GalleryOutcome> add(const MonoBitmap& picture);
    // Deletes the picture that slot `slot` (0 .. 3) stands for, then refreshes.
    std::optional<GalleryOutcome> remove(int slot);
    // The waste basket: deletes the picture slot `slot` shows, only if it is still the one
    // the user saw. The panel is reloaded first; when the slot then shows another picture or
    // stands for another number (the store changed behind the panel's back), nothing is
    // deleted and the panel shows the new state. An empty slot still seen empty is passed to
    // the store, which says that the number does not exist.
    std::optional<GalleryOutcome> remove_as_seen(int slot);

  private:
    std::optional<GalleryOutcome> call(GalleryAction action, std::int16_t& number);
    std::optional<GalleryOutcome> read_count();
    void set_scroll_range();
    // Reads picture p into slot k and fits the slot; an empty slot when that fails.
    std::optional<GalleryOutcome> load_slot(int k, std::int16_t p);

    Store store_;
    // The loaded thumbnails belong to the numbers they were loaded for: only then may a
    // scroll move them to another slot instead of reading them again.
    bool thumbnails_current_ = false;
};

}  // namespace monopx
