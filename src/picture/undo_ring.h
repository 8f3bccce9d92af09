#pragma once

#include <array>
#include <memory>

#include "picture/picture.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// Five views with a cursor. The ring keeps no count of valid slots and no
// mark for the oldest one: stepping cycles through all five.
//
// Every change takes a snapshot before it touches the picture; drawing and text also record
// their result afterwards, so that after a stroke the slot at the cursor is the current picture
// (step back undoes, step forward redoes). After other changes the slot at the cursor still
// holds an older picture.
class UndoRing {
  public:
    static constexpr int kSlots = 5;

    // Every slot holds the picture's view as it is now (one copy that the five share until
    // each is written); the cursor is 1.
    explicit UndoRing(const Picture& start);

    // The slot (1..5) the next snapshot goes to and the slot restored last.
    int undo_cursor() const { return undo_cursor_; }

    // Copy the view into the slot at the cursor, then advance the cursor (after 5 comes 1).
    void take_snapshot(const Picture& picture);
    // Copy the view into the slot at the cursor without moving it.
    void record_result(const Picture& picture);
    // Move the cursor back (before 1 comes 5), then restore.
    void step_back(Picture& picture);
    // Move the cursor forward (after 5 comes 1), then restore.
    void step_forward(Picture& picture);
    // The view becomes a copy of the slot at the cursor and leer is reduced from it; the view
    // is not snapped.
    void restore(Picture& picture) const;

    // Slot 1..5, for tests and for the moving of a cut-out.
    const MonoBitmap& slot(int number) const {
        return *slots_[static_cast<std::size_t>(number - 1)];
    }

  private:
    std::array<std::shared_ptr<const MonoBitmap>, kSlots> slots_;
    int undo_cursor_ = 1;
};

}  // namespace monopx
