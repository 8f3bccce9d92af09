#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

// The engine's actions, named as the rest of the program knows them (mark_action_of).
enum class MarkAction : std::uint8_t {
    zeichne_q,           // draw the handles
    zeichne_rechteck,    // draw the outline
    setze_qrect,         // place the handle squares around the outline
    bestimme_maus,       // the cursor for the point
    bestimme_aktion,     // what a press at the point grabs
    bestimme_rechteck,   // the marking dragged to the point
    zeige_markierung,    // show the marking as it is now
    paintbox_mousedown,  // a press of the left button at the point
    paintbox_mousemove,  // a move to the point
    paintbox_mouseup,    // the release
    mark_editkeydown,    // the key in mark.last_key with mark.key_shift
};

// The action of a name ("zeichne_q", "paintbox_mousedown", ...); nullopt for any other.
std::optional<MarkAction> mark_action_of(std::string_view name);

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
    std::uint16_t last_key = 0;   // virtual-key code of that key-down (read by the named action)
    std::int16_t nudge_step = 0;  // 1..100 once the tool is on
    std::int16_t handle_size = 0;
    PenStyle outline_style = PenStyle::Solid;
    Point band_start{};
    Point band_end{};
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
    void clear_overlay() {
        if (!overlay_blank_) {
            overlay_.fill(Colour::White);
            overlay_blank_ = true;
        }
    }
    // Whether nothing was drawn on the overlay since it was last cleared.
    bool overlay_blank() const { return overlay_blank_; }

    // Runs one action; `p` is a view pixel, read only by the actions that take a point.
    void run(MarkAction action, Point p = {});
    // The same by the action's name (mark_action_of). Throws std::invalid_argument for any
    // other name.
    void mark_engine(std::string_view action, int x = 0, int y = 0);

    // The events of the marking layer and its key field (view pixels).
    void press(Point p) { paintbox_mousedown(p); }
    void move(Point p) { paintbox_mousemove(p); }
    void release() { paintbox_mouseup(); }
    // A key-down: a virtual-key code and the key_shift bits, which hold for the drags until
    // key_up().
    void key_down(std::uint16_t key, std::uint8_t shift);
    void key_up() { mark.key_shift = 0; }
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
    bool overlay_blank_ = true;  // every drawing on the overlay clears it
    Canvas canvas_;
};

}  // namespace monopx
