#pragma once

#include <array>
#include <cstdint>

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

// The one place of the marking's geometry and drawing. It draws outline, handles and rubber
// band on `overlay()`, a bitmap of the canvas's size standing for the screen over the picture:
// a black overlay pixel shows the picture pixel under it inverted. Everything is drawn by
// inverting, so drawing the same figure twice takes it away again; nothing drawn here ever
// reaches the picture.
class MarkEngine {
  public:
    MarkEngine();

    const MonoBitmap& overlay() const { return overlay_; }
    // The picture under the layer was painted afresh: nothing is inverted any more.
    void clear_overlay() {
        if (!overlay_blank_) {
            overlay_.fill(Colour::White);
            overlay_blank_ = true;
        }
    }
    // Whether nothing was drawn on the overlay since it was last cleared.
    bool overlay_blank() const { return overlay_blank_; }

    // The events of the marking layer and its key field (view pixels).
    void press(Point p) { paintbox_mousedown(p); }
    void move(Point p) { paintbox_mousemove(p); }
    void release() { paintbox_mouseup(); }
    // A key-down: a virtual-key code and the key_shift bits, which hold for the drags until
    // key_up().
    void key_down(std::uint16_t key, std::uint8_t shift);
    void key_up() { mark_.key_shift = 0; }
    // Outline and handles drawn once more over a freshly painted picture.
    void draw_marking() {
        zeichne_rechteck();
        zeichne_q();
    }
    // A pasted picture at `r` is marked as a band dragged from its top left to its bottom
    // right would be.
    void mark_pasted(Rect r);

    // Starts afresh with nothing marked; `step` is the keyboard step (3 after the marking
    // button and the right click, 1 for a paste and the picture import).
    void start_marking(int step);
    // Makes r the shown marking. The outline at r is drawn by the next repaint of the picture.
    void replace_marking(Rect r);

    // A marking exists while the marking bar is shown and something is marked.
    bool marking_exists(bool marking_bar_visible) const {
        return marking_bar_visible && mark_.markrect.right != kNoMarking.right;
    }
    // The marked rectangle; kNoMarking when nothing is marked.
    Rect markrect() const { return mark_.markrect; }
    MarkMode mark_mode() const { return mark_.mark_mode; }
    // The cursor of the marking layer for the last point seen.
    MarkCursor cursor() const { return mark_.cursor; }
    // Where the rubber band was pressed (valid while one is dragged).
    Point band_start() const { return mark_.band_start; }
    // The keyboard step, 1..100 once the tool is on.
    int nudge_step() const { return mark_.nudge_step; }
    // The modifier bits of the last key-down, until key_up().
    std::uint8_t key_shift() const { return mark_.key_shift; }
    // A move or resize is under way (valid between press and release).
    bool drag_active() const { return mark_.drag_active; }
    // What the last press grabbed: kHitMove, a handle 1..8 or kHitNothing (also after a
    // move without a drag).
    std::uint8_t hit_zone() const { return mark_.hit_zone; }

  private:
    // All rectangles are view pixels; every field is zero until the tool is first switched
    // on.
    struct MarkState {
        Rect markrect{};      // kNoMarking when nothing is marked
        Rect outline_rect{};  // what the drawing steps draw; equals markrect after every step
        Rect prev_rect{};     // outlined before the current step; its size is kept while moving
        std::array<Rect, 8> qrect{};  // handle squares 1..8 at index 0..7
        MarkMode mark_mode = MarkMode::none;
        std::uint8_t hit_zone = 0;  // kHitMove, 1..8 or kHitNothing
        bool drag_active = false;
        std::int16_t grab_dx = 0;  // mouse minus markrect's top left at the press
        std::int16_t grab_dy = 0;
        std::uint8_t key_shift = 0;
        std::int16_t nudge_step = 0;
        std::int16_t handle_size = 0;
        PenStyle outline_style = PenStyle::Solid;
        Point band_start{};
        Point band_end{};
        MarkCursor cursor = MarkCursor::Default;
    };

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
    void mark_editkeydown(std::uint16_t key);

    void hit(Point p);
    void outline(Rect r);

    MarkState mark_;
    MonoBitmap overlay_;
    bool overlay_blank_ = true;  // every drawing on the overlay clears it
};

}  // namespace monopx
