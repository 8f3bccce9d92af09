#pragma once

#include <optional>

#include "edit/clipboard_port.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The clipboard as the editing commands see it: the system clipboard, except while a picture
// opened from a file waits for its marking and is moved afterwards. That picture is held
// here instead, so that opening or importing a file never replaces what the user (or another
// program) put on the system clipboard. The system port must outlive this object.
class HeldClipboard : public ClipboardPort {
  public:
    explicit HeldClipboard(ClipboardPort& system) : system_(system) {}

    // From now on `picture` stands in for the system clipboard.
    void hold(MonoBitmap picture) { held_ = std::move(picture); }
    // The system clipboard again; what was held is gone.
    void let_go() { held_.reset(); }
    bool holding() const { return held_.has_value(); }

    bool has_bitmap() const override { return held_.has_value() || system_.has_bitmap(); }
    std::optional<MonoBitmap> bitmap() const override { return held_ ? held_ : system_.bitmap(); }
    // While a picture is held, a copy made by moving it replaces the held picture only.
    void set_bitmap(const MonoBitmap& picture) override {
        if (held_) {
            held_ = picture;
        } else {
            system_.set_bitmap(picture);
        }
    }

  private:
    ClipboardPort& system_;
    std::optional<MonoBitmap> held_;
};

}  // namespace monopx
