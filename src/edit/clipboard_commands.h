#pragma once

#include <optional>

#include "edit/clipboard_port.h"
#include "edit/mark_engine.h"
#include "picture/picture.h"
#include "picture/undo_ring.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// How a paste ended; the window shows the message or the controls that go with it.
enum class PasteResult {
    ClipboardEmpty,  // nothing pasted; an undo snapshot has been taken all the same
    IntoMarking,     // stretched into the marked rectangle
    AtCorner,        // placed at (0, 0) at its own size and marked, ready to be moved
};

// Delete, Copy and Paste on the marked area (or the whole view), and the moving of a cut-out,
// which is built from the clipboard and the undo ring: the cut-out lies on the clipboard, the
// newest snapshot holds the picture without it, and every step restores that snapshot and
// pastes the cut-out again into the marking.
//
// `tool_on` is whether the marking bar is shown (the marking tool is on). All rectangles are
// view pixels. The references must outlive this object.
class ClipboardCommands {
  public:
    ClipboardCommands(Picture& picture, UndoRing& undo, MarkEngine& engine,
                      ClipboardPort& clipboard)
        : picture_(picture), undo_(undo), engine_(engine), clipboard_(clipboard) {}

    // The transfer picture between the canvas and the clipboard: the last picture copied
    // from a marking or pasted.
    const MonoBitmap& bildzwischenablage() const { return bildzwischenablage_; }
    // The cut-out has been moved since moving was last switched on.
    bool move_done() const { return move_done_; }
    // Moving ended: the next press of the move button starts a move afresh.
    void clear_move_done() { move_done_ = false; }

    // Undo snapshot, then the marked rectangle (tool on) or the whole picture made white.
    void cut(bool tool_on);
    // The marked area, or the whole view without a marking, onto the clipboard.
    void copy(bool tool_on);
    // Undo snapshot, then the clipboard's picture stretched into the marking or, without one,
    // placed at the top-left corner and marked (the marking engine starts afresh with
    // keyboard step 1).
    PasteResult paste(bool tool_on);
    // The move button was pressed. Unless a move has just been done, takes a snapshot and, if
    // a marking exists, cuts the area out and pastes it back in place; returns how that paste
    // ended. After a move only clears move_done().
    std::optional<PasteResult> start_move(bool tool_on);
    // One step of moving: back to the newest snapshot, then paste into the marking as it is
    // now.
    PasteResult move_step(bool tool_on);

    // The view's rectangle `area` (normalised) becomes the transfer picture, which is
    // returned; the clipboard is left alone.
    const MonoBitmap& take_area(Rect area);
    // `picture` becomes the transfer picture and goes onto the clipboard.
    void hold(const MonoBitmap& picture);

    // The marked rectangle filled white on the view (no snapshot).
    void whiten_marking();

  private:
    Picture& picture_;
    UndoRing& undo_;
    MarkEngine& engine_;
    ClipboardPort& clipboard_;
    MonoBitmap bildzwischenablage_;
    bool move_done_ = false;
};

}  // namespace monopx
