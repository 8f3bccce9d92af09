/*
 * Inverts, mirrors and quarter-turns a box of the enlarged view. Mirror and turn save the view for
 * undo, copy the box into von_image, build the result in zu_image and paste that at the box's
 * top-left corner, so no source pixel is overwritten before it is read. Inverting works in place.
 */
#include "picture/transforms.h"

#include <algorithm>
#include <cstring>

#include "picture/block_copy.h"
#include "platform/canvas.h"
#include "platform/rounding.h"

namespace monopx {

namespace {

// scratch.von_image becomes a W x H copy of the area (view pixels outside the view white).
void copy_area_out(const MonoBitmap& view, Rect area, MonoBitmap& von_image) {
    von_image.reset(area.width(), area.height());
    copy_block(von_image, Point{0, 0}, view, area);
}

void mirror_rows(const MonoBitmap& from, MonoBitmap& to) {
    const int w = from.width();
    for (int y = 0; y < from.height(); ++y) {
        const std::uint8_t* in = from.row(y);
        std::uint8_t* out = to.row(y);
        std::reverse_copy(in, in + w, out);
    }
}

void mirror_columns(const MonoBitmap& from, MonoBitmap& to) {
    const int h = from.height();
    for (int y = 0; y < h; ++y) {
        std::memcpy(to.row(h - 1 - y), from.row(y), static_cast<std::size_t>(from.width()));
    }
}

}  // namespace

Rect transform_area(const std::optional<Rect>& marked) {
    return marked.value_or(kWholeView);
}

Rect rotation_area(const std::optional<Rect>& marked) {
    return marked.value_or(kWholeViewForRotation);
}

int rotation_progress(int column, int width) {
    if (width <= 1) {
        return 100;
    }
    // Dividing by width - 1 lets the last column reach 100. With width 9, column 1 gives 12.5,
    // shown as 12, and column 3 gives 37.5, shown as 38.
    return round_half_even(static_cast<double>(column) * 100.0 / (width - 1));
}

void invert_area(Picture& picture, Rect area) {
    // A picture pixel changes only if the area holds the top-left view pixel of its block:
    // inverting just view columns 1 and 2 is undone by the snap.
    Canvas(picture.Image()).invert_rect(area.normalised());
    picture.snap_view();
}

void mirror_area(Picture& picture, UndoRing& undo, Rect area, MirrorDirection direction,
                 TransformScratch& scratch) {
    undo.take_snapshot(picture);
    area = area.normalised();
    copy_area_out(picture.Image(), area, scratch.von_image);
    scratch.zu_image.reset(area.width(), area.height());
    if (direction == MirrorDirection::Horizontal) {
        mirror_rows(scratch.von_image, scratch.zu_image);
    } else {
        mirror_columns(scratch.von_image, scratch.zu_image);
    }
    copy_block(picture.Image(), Point{area.left, area.top}, scratch.zu_image,
               scratch.zu_image.bounds());
    picture.snap_view();
}

void turn_block(const MonoBitmap& source, MonoBitmap& target, TurnDirection direction,
                const RotationProgress& progress) {
    const int w = source.width();
    const int h = source.height();
    // The reset discards the old pixels, so source and target must be different bitmaps.
    target.reset(h, w);
    int shown = -1;
    for (int x = 0; x < w; ++x) {
        // Column x of the source becomes row x (clockwise) or row w - 1 - x (anticlockwise)
        // of the target; each target pixel is written once, so white stays white.
        if (direction == TurnDirection::Clockwise) {
            std::uint8_t* out = target.row(x);
            for (int y = 0; y < h; ++y) {
                out[h - 1 - y] = source.row(y)[x];
            }
        } else {
            std::uint8_t* out = target.row(w - 1 - x);
            for (int y = 0; y < h; ++y) {
                out[y] = source.row(y)[x];
            }
        }
        const int percent = rotation_progress(x, w);
        // Starting shown at -1 lets the first 0 percent through; columns that round to the same
        // value stay silent, as does an area without rows.
        if (h > 0 && percent != shown && progress) {
            shown = percent;
            progress(percent);
        }
    }
}

Rect rotate_area(Picture& picture, UndoRing& undo, Rect area, TurnDirection direction,
                 TransformScratch& scratch, RotationHandOver& hand_over,
                 const RotationProgress& progress) {
    // This function moves the undo cursor twice: starting at 1, slot 1 gets the untouched picture,
    // slot 2 the cleared one. One step back therefore shows the cleared area, two the original.
    undo.take_snapshot(picture);
    area = area.normalised();
    const int w = area.width();
    const int h = area.height();
    copy_area_out(picture.Image(), area, scratch.von_image);
    turn_block(scratch.von_image, scratch.zu_image, direction, progress);
    Canvas(picture.Image()).fill_rect(area, Colour::White);
    // The picture with the area cleared: moving the block later restores this before it
    // pastes the block again.
    undo.take_snapshot(picture);
    // Width and height change places: the unmarked area, 392 x 191, gives a block 191 x 392, whose
    // lower part falls outside the 192 view rows.
    const Rect block{area.left, area.top, area.left + h, area.top + w};
    if (!block.is_empty()) {
        copy_block(picture.Image(), Point{block.left, block.top}, scratch.zu_image,
                   scratch.zu_image.bounds());
        hand_over.put_on_clipboard(scratch.zu_image);
    }
    // Runs for an empty block too, and before the snap, so the view may still be off the grid
    // here.
    hand_over.select_moving(block);
    picture.snap_view();
    return block;
}

}  // namespace monopx
