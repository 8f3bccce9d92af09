#pragma once

#include "edit/clipboard_port.h"

namespace monopx {

// The system clipboard through QClipboard: what is put here is an ordinary image that other
// programs paste, and any image another program copied is read in black and white.
class QtClipboard : public ClipboardPort {
  public:
    bool has_bitmap() const override;
    std::optional<MonoBitmap> bitmap() const override;
    void set_bitmap(const MonoBitmap& picture) override;
};

}  // namespace monopx
