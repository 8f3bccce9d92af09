#pragma once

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
// - everything outside the bitmap is clipped.
// The canvas does not own the bitmap, which must outlive it.
class Canvas {
public:
    explicit Canvas(MonoBitmap& target) : target_(&target) {}

    Pen pen;
    Brush brush;

    MonoBitmap& bitmap() { return *target_; }
    const MonoBitmap& bitmap() const { return *target_; }

    Point pen_pos() const { return pen_pos_; }
    void move_to(Point p) { pen_pos_ = p; }
    // A line from the pen position to p (p excluded); the pen position becomes p.
    void line_to(Point p);

    // Outline with the pen, interior with the brush (when its style is Solid).
    void rectangle(Rect box);
    void ellipse(Rect box);
    // Corners are quarter arcs of an ellipse corner_width wide and corner_height high.
    void round_rect(Rect box, int corner_width, int corner_height);

    // Fills the box with a colour; the pen is not used.
    void fill_rect(Rect box, Colour colour);

    // Copies src_rect of source into dest of this bitmap, stretching when the sizes differ
    // (nearest neighbour: rows and columns are dropped or repeated, never combined; on a
    // 3 x 3 reduction the top-left pixel of each block survives). Source pixels outside the
    // source read as white. The source may be this canvas's own bitmap.
    void copy_rect(Rect dest, const MonoBitmap& source, Rect src_rect,
                   CopyMode mode = CopyMode::SrcCopy);
    // The whole source stretched into dest.
    void stretch_draw(Rect dest, const MonoBitmap& source);

private:
    MonoBitmap* target_;
    Point pen_pos_;
};

}  // namespace monopx
