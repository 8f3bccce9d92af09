#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "edit/mark_geometry.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

enum class MarkMode : std::uint8_t {
    none = 0,     // the tool is on, nothing is marked
    drawing = 1,  // the rubber band is being dragged
    marked = 3,   // a marking is shown
};

// The rectangle that stands for "nothing marked".
inline constexpr Rect kNoMarking{0, 0, -10, -10};

// Virtual-key codes the keyboard steps react to.
inline constexpr std::uint16_t kKeyLeft = 37;
inline constexpr std::uint16_t kKeyUp = 38;
inline constexpr std::uint16_t kKeyRight = 39;
inline constexpr std::uint16_t kKeyDown = 40;
inline constexpr std::uint16_t kKeyPadPlus = 107;
inline constexpr std::uint16_t kKeyPadMinus = 109;

inline constexpr int kMaxNudgeStep = 100;
inline constexpr int kHandleSize = 6;

// The marking's state, one set for the whole window. All rectangles are view pixels; every
// field is zero until the tool is first switched on.
struct MarkState {
    Rect markrect{};              // the marked rectangle; kNoMarking when nothing is marked
    Rect outline_rect{};          // what the drawing actions draw; equals markrect after every step
    Rect prev_rect{};             // outlined before the current step; its size is kept while moving
    std::array<Rect, 8> qrect{};  // handle squares 1..8 at index 0..7
    std::int16_t mid_x = 0;
    std::int16_t mid_y = 0;
    MarkMode mark_mode = MarkMode::none;
    std::uint8_t hit_zone = 0;  // kHitMove, 1..8 or kHitNothing
    bool drag_active = false;   // a move or resize is under way (valid between press and release)
    std::int16_t grab_dx = 0;   // mouse minus markrect's top left at the press
    std::int16_t grab_dy = 0;
    std::uint8_t key_shift = 0;   // modifier bits of the last key-down in the key field
    std::uint16_t last_key = 0;   // virtual-key code of that key-down
    std::int16_t nudge_step = 0;  // 1..100 once the tool is on
    std::int16_t handle_size = 0;
    PenStyle outline_style = PenStyle::Solid;
    Point band_start{};
    Point band_end{};
    bool paste_pending = false;  // the next mouse-up on the layer pastes the imported picture
    MarkCursor cursor = MarkCursor::Default;  // the cursor of the marking layer
};

// The one place of the marking's geometry and drawing. It draws outline, handles and rubber
// band on `overlay()`, a bitmap of the canvas's size standing for the screen over the picture:
// a black overlay pixel shows the picture pixel under it inverted. Everything is drawn by
// inverting, so drawing the same figure twice takes it away again; nothing drawn here ever
// reaches the picture.
class MarkEngine {
  public:
    MarkEngine();

    MarkState mark;

    const MonoBitmap& overlay() const { return overlay_; }
    // The picture under the layer was painted afresh: nothing is inverted any more.
    void clear_overlay() { overlay_.fill(Colour::White); }

    // Runs one action by its name: "zeichne_q", "zeichne_rechteck", "setze_qrect",
    // "bestimme_maus", "bestimme_aktion", "bestimme_rechteck", "zeige_markierung",
    // "paintbox_mousedown", "paintbox_mousemove", "paintbox_mouseup", "mark_editkeydown".
    // (x, y) is a view pixel, read only by the actions that take a point. Throws
    // std::invalid_argument for any other name.
    void mark_engine(std::string_view action, int x = 0, int y = 0);

    // Starts afresh with nothing marked; `step` is the keyboard step (3 after the marking
    // button and the right click, 1 for a paste and the picture import).
    void start_marking(int step);
    // Makes r the shown marking. The outline at r is drawn by the next repaint of the picture.
    void replace_marking(Rect r);

    // A marking exists while the marking bar is shown and something is marked.
    bool marking_exists(bool marking_bar_visible) const {
        return marking_bar_visible && mark.markrect.right != kNoMarking.right;
    }

  private:
    void zeichne_q();
    void zeichne_rechteck();
    void setze_qrect();
    void bestimme_aktion(Point p);
    void bestimme_maus(Point p);
    void bestimme_rechteck(Point p);
    void zeige_markierung();
    void paintbox_mousedown(Point p);
    void paintbox_mousemove(Point p);
    void paintbox_mouseup();
    void mark_editkeydown();

    void hit(Point p);
    void outline(Rect r);

    MonoBitmap overlay_;
    Canvas canvas_;
};

}  // namespace monopx
