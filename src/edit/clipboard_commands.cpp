/*
 * Carries out cut, copy, paste and the moving of a cut-out on the view's pixels. Pictures on their
 * way to or from the clipboard mostly pass through one transfer bitmap, while the marking engine
 * decides between the marked area and the whole view. A move has no drawing code of its own:
 * start_move lifts the area out, and each move_step undoes the last paste and pastes again
 * wherever the marking now lies.
 */
#include "edit/clipboard_commands.h"

namespace monopx {

void ClipboardCommands::whiten_marking() {
    // A marking is always ordered; the "nothing marked" rectangle is not, and filled as a
    // box it lies wholly off the canvas (a mirrored raster copy would reach pixel (0, 0)).
    Canvas(picture_.Image()).fill_rect(engine_.markrect(), Colour::White);
}

void ClipboardCommands::cut(bool tool_on) {
    undo_.take_snapshot(picture_);
    if (tool_on) {
        // With nothing marked the rectangle lies off the canvas and nothing changes.
        whiten_marking();
        return;
    }
    picture_.Image().fill(Colour::White);
    picture_.leer_from_view();
}

void ClipboardCommands::copy(bool tool_on) {
    if (!engine_.marking_exists(tool_on)) {
        clipboard_.set_bitmap(picture_.Image());
        return;
    }
    const Rect r = engine_.markrect();
    // Negative extents become 0, so a rectangle from 10 to 4 gives an empty picture, not a width
    // of -6.
    bildzwischenablage_.reset(std::max(r.width(), 0), std::max(r.height(), 0));
    Canvas(bildzwischenablage_)
        .copy_rect(bildzwischenablage_.bounds(), picture_.Image(), r, CopyMode::SrcCopy);
    clipboard_.set_bitmap(bildzwischenablage_);
}

const MonoBitmap& ClipboardCommands::take_area(Rect area) {
    bildzwischenablage_.reset(area.width(), area.height());
    Canvas(bildzwischenablage_).copy_rect(bildzwischenablage_.bounds(), picture_.Image(), area);
    return bildzwischenablage_;
}

void ClipboardCommands::hold(const MonoBitmap& picture) {
    bildzwischenablage_ = picture;
    clipboard_.set_bitmap(picture);
}

PasteResult ClipboardCommands::paste(bool tool_on) {
    undo_.take_snapshot(picture_);
    // Another program may empty the clipboard between the two calls, so a missing picture is
    // caught after the read as well.
    std::optional<MonoBitmap> picture =
        clipboard_.has_bitmap() ? clipboard_.bitmap() : std::nullopt;
    if (!picture) {
        return PasteResult::ClipboardEmpty;
    }
    bildzwischenablage_ = std::move(*picture);
    if (engine_.marking_exists(tool_on)) {
        Canvas(picture_.Image()).stretch_draw(engine_.markrect(), bildzwischenablage_);
        return PasteResult::IntoMarking;
    }
    engine_.start_marking(1);
    const int w = bildzwischenablage_.width();
    const int h = bildzwischenablage_.height();
    Canvas(picture_.Image())
        .copy_rect(Rect{0, 0, w, h}, bildzwischenablage_, bildzwischenablage_.bounds());
    engine_.mark_pasted(Rect{0, 0, w, h});
    return PasteResult::AtCorner;
}

std::optional<PasteResult> ClipboardCommands::start_move(bool tool_on) {
    // The press that follows a move only uses up the flag; the one after it lifts a new area.
    if (move_done_) {
        move_done_ = false;
        return std::nullopt;
    }
    undo_.take_snapshot(picture_);
    if (!engine_.marking_exists(tool_on)) {
        return std::nullopt;
    }
    // Copying must come before whitening, or the clipboard would receive a blank area.
    copy(tool_on);
    whiten_marking();
    undo_.take_snapshot(picture_);
    return paste(tool_on);
}

PasteResult ClipboardCommands::move_step(bool tool_on) {
    move_done_ = true;
    // The paste below snapshots this restored picture before drawing, so the next step again finds
    // it without the cut-out.
    undo_.step_back(picture_);
    return paste(tool_on);
}

}  // namespace monopx
