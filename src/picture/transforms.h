#pragma once

#include <functional>
#include <optional>

#include "picture/picture.h"
#include "picture/undo_ring.h"
#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The transforms of the Grafik menu: invert, mirror and the quarter turns. Each works on a
// work area of the enlarged view (view pixels, right and bottom exclusive) and ends with
// snap_view, so the picture lies on the 3 x 3 grid again afterwards.
//
// A work area is taken as a box whatever the order of its corners (it is normalised first).
// It may reach beyond the view: view pixels outside read as white and writes there are
// dropped.

// The work area of invert and mirror without a marking: the whole view.
inline constexpr Rect kWholeView{0, 0, Picture::kViewWidth, Picture::kViewHeight};
// The work area of a quarter turn without a marking: one view pixel less in each direction.
inline constexpr Rect kWholeViewForRotation{0, 0, Picture::kViewWidth - 1,
                                            Picture::kViewHeight - 1};

// The marked area when a marking exists, otherwise the whole view.
Rect transform_area(const std::optional<Rect>& marked);
Rect rotation_area(const std::optional<Rect>& marked);

enum class MirrorDirection {
    Horizontal,  // left and right change places
    Vertical,    // top and bottom change places
};

enum class TurnDirection {
    Clockwise,      // the top-left corner goes to the top-right
    Anticlockwise,  // the top-left corner goes to the bottom-left
};

// The two scratch pictures of mirror and rotation: `von_image` gets a copy of the work area,
// `zu_image` the result. Each use starts them afresh as white bitmaps of the sizes it needs;
// afterwards they keep the last source and result (for a rotation, zu_image is the whole
// turned block, also the part that fell outside the view).
struct TransformScratch {
    MonoBitmap von_image;
    MonoBitmap zu_image;
};

// Where a quarter turn leaves its result besides the view: the window puts the turned block
// on the clipboard and has the marking tool select it with moving switched on.
class RotationHandOver {
  public:
    virtual ~RotationHandOver() = default;
    // The whole turned block (H x W for a work area of W x H view pixels). Not called for an
    // empty work area, so the clipboard keeps what it held.
    virtual void put_on_clipboard(const MonoBitmap& block) = 0;
    // The block's place in view pixels (left, top, left + H, top + W); it may reach beyond the
    // view. Called after put_on_clipboard.
    virtual void select_moving(Rect block) = 0;
};

// Told the progress of a quarter turn in percent (0..100); called when the value changes, at
// most once per column of the work area.
using RotationProgress = std::function<void(int percent)>;

// The percentage shown while column `column` (0 .. width - 1) of a work area `width` view
// pixels wide is turned: column * 100 / (width - 1), rounded with halves to the even
// neighbour. A work area one pixel wide shows 100 at once.
int rotation_progress(int column, int width);

// Every view pixel of the area changes between black and white, then snap_view. No undo
// snapshot: a step back afterwards also undoes the change before the invert.
void invert_area(Picture& picture, Rect area);

// Takes an undo snapshot, mirrors the area (W x H) in place, then snap_view. Horizontal: view
// column j of the area goes to column W - 1 - j; vertical: row i goes to row H - 1 - i.
void mirror_area(Picture& picture, UndoRing& undo, Rect area, MirrorDirection direction,
                 TransformScratch& scratch);

// Turns the whole of `source` (W x H) into `target`, which becomes H x W: source pixel (x, y)
// goes to (H - 1 - y, x) clockwise and to (y, W - 1 - x) anticlockwise. Columns are visited
// from left to right; `progress` (may be empty) hears rotation_progress of each.
void turn_block(const MonoBitmap& source, MonoBitmap& target, TurnDirection direction,
                const RotationProgress& progress = {});

// A quarter turn of the area R (W x H), in this order: undo snapshot; R copied into von_image
// and turned into zu_image (H x W); R made white; a second undo snapshot (the picture with the
// area cleared); zu_image copied into the view at R's top-left corner (cut off at the view's
// edge); the hand-over gets the block and its place (R.left, R.top, R.left + H, R.top + W);
// snap_view. Returns the block's place.
Rect rotate_area(Picture& picture, UndoRing& undo, Rect area, TurnDirection direction,
                 TransformScratch& scratch, RotationHandOver& hand_over,
                 const RotationProgress& progress = {});

}  // namespace monopx
