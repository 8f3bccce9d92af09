#pragma once

#include <span>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// How the pen combines with the pixels it covers.
enum class PenMode {
    Copy,    // the pen colour replaces the pixel
    NotXor,  // pixel := not (pen xor pixel): a black pen inverts, a white pen changes nothing;
             // drawing the same figure twice restores the bitmap
    Not,     // pixel := not pixel, whatever the pen colour
};

// Dotted and dashed styles apply to pens of width 1 only; wider pens always draw solid.
enum class PenStyle { Solid, Dot, DashDot, DashDotDot };

// The on/off runs of a styled pen in pixels, starting with an "on" run and repeating along
// the figure: Dot 2/2, DashDot 6/4/2/4, DashDotDot 6/2/2/2/2/2. Solid has no runs (empty).
std::span<const int> pen_style_runs(PenStyle style);

enum class BrushStyle { Clear, Solid };

// Raster copies of a rectangle.
enum class CopyMode {
    SrcCopy,     // destination := source
    NotSrcCopy,  // destination := not source
    Whiteness,   // destination := white, the source is ignored
};

struct Pen {
    Colour colour = Colour::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

struct Brush {
    Colour colour = Colour::White;
    BrushStyle style = BrushStyle::Clear;
};

// Drawing on one MonoBitmap with the rules the editor's pixels are defined by:
// - a line covers its start point and not its end point; a zero-length line covers nothing;
// - a box (left, top, right, bottom) is normalised and covers left..right-1, top..bottom-1;
// - a pen of width W > 1 is a round-ended stroke W pixels across, centred on the one-pixel
//   path of the figure;
// - every figure touches each pixel at most once, so NotXor twice restores the bitmap;
// - everything outside the bitmap is clipped, whatever the size of the coordinates.
//
// Wide pens: the figure's one-pixel path is widened by a disc W pixels across (W = 2: 2 x 2,
// W = 3: 3 x 3, W = 4 and 5: the square without its corner pixels), stamped on every pixel of
// the path. Lines use the same path as a width-1 line (start included, end excluded); boxed
// figures (rectangle, ellipse, rounded rectangle) put their path inside the box far enough
// that the whole stroke stays inside the box. A solid wide rectangle joins its sides square:
// its outline is the whole band W pixels wide along the inside of the box, corners included.
//
// Styles: the runs of pen_style_runs follow the path; a run of successive line_to calls keeps
// its phase (move_to starts afresh), each closed figure starts its own pattern.
//
// The brush fills the inside of a closed figure (the pixels the pen does not cover) and
// combines with the pixels under the same pen mode as the pen.
// The canvas does not own the bitmap, which must outlive it.
class Canvas {
  public:
    explicit Canvas(MonoBitmap& target) : target_(&target) {}
    // A canvas for one operation, drawing with `pen` and filling with `brush`.
    Canvas(MonoBitmap& target, const Pen& pen, const Brush& brush = {})
        : pen(pen), brush(brush), target_(&target) {}

    Pen pen;
    Brush brush;

    MonoBitmap& bitmap() { return *target_; }
    const MonoBitmap& bitmap() const { return *target_; }

    Point pen_pos() const { return pen_pos_; }
    // Pixels of the pen style pattern the current run of line_to calls has used so far.
    long long style_phase() const { return style_phase_; }
    void move_to(Point p) { move_to(p, 0); }
    // Puts the pen at p in the middle of a run whose first `style_phase` pixels were drawn
    // before: a stroke drawn over several operations, each with its own canvas, keeps one
    // pattern when each continues from the position and phase the one before left.
    void move_to(Point p, long long style_phase) {
        pen_pos_ = p;
        style_phase_ = style_phase;
    }
    // A line from the pen position to p (p excluded); the pen position becomes p.
    void line_to(Point p);

    // Outline with the pen, interior with the brush (when its style is Solid).
    void rectangle(Rect box);
    void ellipse(Rect box);
    // Corners are quarter arcs of an ellipse corner_width wide and corner_height high.
    void round_rect(Rect box, int corner_width, int corner_height);

    // Fills the box (normalised, clipped) with a colour; pen and brush are not used.
    void fill_rect(Rect box, Colour colour);
    // Inverts every pixel of the box (normalised, clipped); pen and brush are not used.
    void invert_rect(Rect box);

    // Copies src_rect of source into dest of this bitmap, stretching when the sizes differ
    // (nearest neighbour: rows and columns are dropped or repeated, never combined; on a
    // 3 x 3 reduction the top-left pixel of each block survives). Source pixels outside the
    // source read as white. The source may be this canvas's own bitmap.
    //
    // Destination pixel number k (k = 0 .. |dest width| - 1) of a row takes source column
    // number floor(k * |src width| / |dest width|); rows likewise. A positive width counts to
    // the right from left, a negative one to the left from left: dest {10, 0, 0, 5} covers
    // columns 10, 9, ..., 1 (the old platform's mirrored stretch), so
    // copy_rect({9, 0, -1, h}, bmp, {0, 0, 10, h}) mirrors columns 0..9 in place. When the
    // two widths (or heights) differ in sign the copy is mirrored. An empty source rectangle
    // copies nothing (Whiteness still fills the destination). Pixels outside this bitmap are
    // clipped.
    void copy_rect(Rect dest, const MonoBitmap& source, Rect src_rect,
                   CopyMode mode = CopyMode::SrcCopy);
    // The whole source stretched into dest.
    void stretch_draw(Rect dest, const MonoBitmap& source);

  private:
    MonoBitmap* target_;
    Point pen_pos_;
    // Pixels of the pen style pattern already used by the current run of line_to calls.
    long long style_phase_ = 0;
};

}  // namespace monopx
