/*
 * Keeps past views as shared constant bitmaps and walks a 1-based cursor around them. Saving
 * replaces a slot's pointer, not the bitmap behind it, so slots sharing one copy stay independent.
 */
#include "picture/undo_ring.h"

namespace monopx {

namespace {
int next_slot(int n) {
    return n == UndoRing::kSlots ? 1 : n + 1;
}
int previous_slot(int n) {
    return n == 1 ? UndoRing::kSlots : n - 1;
}
}  // namespace

UndoRing::UndoRing(const Picture& start) {
    slots_.fill(std::make_shared<const MonoBitmap>(start.Image()));
}

void UndoRing::take_snapshot(const Picture& picture) {
    record_result(picture);
    undo_cursor_ = next_slot(undo_cursor_);
}

void UndoRing::record_result(const Picture& picture) {
    slots_[static_cast<std::size_t>(undo_cursor_ - 1)] =
        std::make_shared<const MonoBitmap>(picture.Image());
}

void UndoRing::step_back(Picture& picture) {
    // Stepping saves nothing itself: a view not recorded beforehand is overwritten by the restore.
    undo_cursor_ = previous_slot(undo_cursor_);
    restore(picture);
}

void UndoRing::step_forward(Picture& picture) {
    undo_cursor_ = next_slot(undo_cursor_);
    restore(picture);
}

void UndoRing::restore(Picture& picture) const {
    picture.Image() = *slots_[static_cast<std::size_t>(undo_cursor_ - 1)];
    // Slots hold the view alone, so leer has to be derived again.
    picture.leer_from_view();
}

}  // namespace monopx
