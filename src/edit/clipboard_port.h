#pragma once

#include <optional>

#include "platform/mono_bitmap.h"

namespace monopx {

// The platform clipboard as the edit commands see it: one bitmap or nothing. Other programs
// may change it at any time, so every read asks afresh.
class ClipboardPort {
  public:
    virtual ~ClipboardPort() = default;
    virtual bool has_bitmap() const = 0;
    // The clipboard's picture in black and white; nullopt when it holds none.
    virtual std::optional<MonoBitmap> bitmap() const = 0;
    // Replaces the clipboard's content with the picture.
    virtual void set_bitmap(const MonoBitmap& picture) = 0;
};

}  // namespace monopx
