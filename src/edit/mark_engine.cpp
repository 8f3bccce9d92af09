/*
 * Turns presses, moves, releases and key-downs into a marking with a dotted outline and eight
 * handles. The mouse steps switch on mark_mode, which goes from none through drawing to marked
 * until start_marking takes it back. Figures are inverted into overlay_, so a change redraws the
 * old figure to erase it and then draws the new one. The drawing steps take their rectangle from
 * outline_rect, which has to be set before they run, while prev_rect remembers where the outline
 * stands.
 */
#include "edit/mark_engine.h"

#include <algorithm>

#include "edit/dotted_outline.h"
#include "picture/picture.h"

namespace monopx {

MarkEngine::MarkEngine() : overlay_(Picture::kViewWidth, Picture::kViewHeight, Colour::White) {}

// The modifier bits are stored whatever the key is, because later drag steps read them in
// bestimme_rechteck.
void MarkEngine::key_down(std::uint16_t key, std::uint8_t shift) {
    mark_.key_shift = shift;
    mark_editkeydown(key);
}

// Needs mode none, so start_marking comes first: in mode marked the press would try to grab the
// existing marking instead of starting a band.
void MarkEngine::mark_pasted(Rect r) {
    // The band's own steps, from one corner to the other, then it becomes the marking.
    paintbox_mousedown(Point{r.left, r.top});
    paintbox_mousemove(Point{r.right, r.bottom});
    paintbox_mouseup();
}

void MarkEngine::start_marking(int step) {
    mark_.mark_mode = MarkMode::none;
    mark_.markrect = kNoMarking;
    mark_.nudge_step = static_cast<std::int16_t>(step);
    mark_.handle_size = kHandleSize;
    mark_.outline_style = PenStyle::Dot;
    mark_.qrect.fill(Rect{});
    // Nothing is marked, so nothing under the mouse is a marking or a handle.
    mark_.cursor = MarkCursor::Default;
}

// The mode is set before any drawing, since zeichne_rechteck does nothing in mode none.
void MarkEngine::replace_marking(Rect r) {
    mark_.markrect = r;
    mark_.mark_mode = MarkMode::marked;
    // outline_rect still holds the previous rectangle here, so this inverts the old outline; for r
    // itself zeige_markierung draws the handles but no outline.
    zeichne_rechteck();
    setze_qrect();
    zeige_markierung();
}

// The outline and the rubber band: inverted, dotted, one pixel wide, inside not filled.
void MarkEngine::outline(Rect r) {
    // Must be cleared on both paths below, or clear_overlay() would skip its fill and leave the
    // figure standing.
    overlay_blank_ = false;
    if (mark_.outline_style == PenStyle::Dot) {
        // The same pixels the inverting dotted pen would cover, walked along the border only
        // (a drag redraws two outlines per mouse move).
        invert_dotted_outline(overlay_, r);
        return;
    }
    Canvas(overlay_, Pen{Colour::Black, 1, mark_.outline_style, PenMode::Not},
           Brush{Colour::White, BrushStyle::Clear})
        .rectangle(r);
}

// The squares are worked out from outline_rect, not read from qrect, so erasing handles takes the
// same outline_rect and handle_size they were drawn with.
void MarkEngine::zeichne_q() {
    if (mark_.mark_mode == MarkMode::none) {
        return;
    }
    // Each handle is an inverted filled square (solid pen and brush, inverting).
    overlay_blank_ = false;
    Canvas canvas(overlay_);
    for (const Rect& square : handle_squares(mark_.outline_rect, mark_.handle_size).squares) {
        canvas.invert_rect(square);
    }
}

void MarkEngine::zeichne_rechteck() {
    if (mark_.mark_mode == MarkMode::none) {
        return;
    }
    outline(mark_.outline_rect);
}

// The hit test reads qrect, so it has to follow each change of the marking's place or size.
void MarkEngine::setze_qrect() {
    mark_.qrect = handle_squares(mark_.outline_rect, mark_.handle_size).squares;
}

void MarkEngine::hit(Point p) {
    const HitResult r = hit_test(mark_.markrect, mark_.qrect, p);
    mark_.hit_zone = r.zone;
    mark_.cursor = r.cursor;
}

void MarkEngine::bestimme_aktion(Point p) {
    hit(p);
    if (mark_.hit_zone != kHitNothing) {
        mark_.drag_active = true;
    }
}

// Hovering updates the cursor but leaves no zone behind, so a zone other than kHitNothing comes
// from a press.
void MarkEngine::bestimme_maus(Point p) {
    hit(p);
    mark_.hit_zone = kHitNothing;
}

// prev_rect supplies the size a move keeps, so this runs before the caller overwrites it.
void MarkEngine::bestimme_rechteck(Point p) {
    DragInput in;
    in.zone = mark_.hit_zone;
    in.mouse = p;
    in.grab = Point{mark_.grab_dx, mark_.grab_dy};
    in.key_shift = mark_.key_shift;
    in.handle_size = mark_.handle_size;
    mark_.markrect = dragged_rect(mark_.markrect, mark_.prev_rect, in);
}

void MarkEngine::zeige_markierung() {
    mark_.outline_rect = mark_.markrect;
    mark_.prev_rect = mark_.markrect;
    setze_qrect();
    zeichne_q();
}

void MarkEngine::paintbox_mousedown(Point p) {
    switch (mark_.mark_mode) {
        case MarkMode::none:
            mark_.mark_mode = MarkMode::drawing;
            mark_.band_start = p;
            mark_.band_end = p;
            break;
        case MarkMode::marked:
            mark_.outline_rect = mark_.markrect;
            // The offset keeps the grabbed point under the pointer: with the corner at (30, 30), a
            // press at (40, 35) stores (10, 5).
            mark_.grab_dx = static_cast<std::int16_t>(p.x - mark_.markrect.left);
            mark_.grab_dy = static_cast<std::int16_t>(p.y - mark_.markrect.top);
            // The handles vanish on every press in this mode, even one that hits nothing; the
            // release inverts them back, so the two must come in pairs.
            zeichne_q();
            bestimme_aktion(p);
            break;
        case MarkMode::drawing:
            break;
    }
}

void MarkEngine::paintbox_mousemove(Point p) {
    switch (mark_.mark_mode) {
        case MarkMode::drawing:
            // Erases the band up to the last point. Right after the press both corners are equal,
            // the box is empty and nothing is inverted.
            outline(make_rect(mark_.band_start.x, mark_.band_start.y, mark_.band_end.x,
                              mark_.band_end.y));
            outline(make_rect(mark_.band_start.x, mark_.band_start.y, p.x, p.y));
            mark_.band_end = p;
            break;
        case MarkMode::marked:
            mark_.outline_rect = mark_.markrect;
            if (!mark_.drag_active) {
                bestimme_maus(p);
                break;
            }
            bestimme_rechteck(p);
            // Erases the outline at its old place before prev_rect moves on; the handles stay
            // hidden until the release.
            mark_.outline_rect = mark_.prev_rect;
            zeichne_rechteck();
            mark_.prev_rect = mark_.markrect;
            mark_.outline_rect = mark_.markrect;
            zeichne_rechteck();
            setze_qrect();
            break;
        case MarkMode::none:
            break;
    }
}

void MarkEngine::paintbox_mouseup() {
    switch (mark_.mark_mode) {
        case MarkMode::drawing: {
            const Point a = mark_.band_start;
            // A release carries no position, so the band ends at the last move. A click at (10,
            // 10) without a move gives an empty band and a 6 x 6 marking from that point.
            const Point b = mark_.band_end;
            const Rect band = make_rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                        std::max(a.y, b.y));
            mark_.markrect = band_marking(a, b);
            if (mark_.markrect != band) {
                // Too small a band: its outline goes and the 6 x 6 marking's comes.
                mark_.outline_rect = band;
                zeichne_rechteck();
                mark_.outline_rect = mark_.markrect;
                zeichne_rechteck();
            }
            zeige_markierung();
            mark_.mark_mode = MarkMode::marked;
            break;
        }
        case MarkMode::marked:
            mark_.drag_active = false;
            mark_.outline_rect = mark_.markrect;
            zeichne_q();
            break;
        case MarkMode::none:
            break;
    }
}

// The keypad plus and minus change the step in any mode, within 1..100, and then leave through the
// switch's default; the arrows move the marking in mode marked.
void MarkEngine::mark_editkeydown(std::uint16_t key) {
    if (key == kKeyPadPlus && mark_.nudge_step < kMaxNudgeStep) {
        ++mark_.nudge_step;
    } else if (key == kKeyPadMinus && mark_.nudge_step > 1) {
        --mark_.nudge_step;
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
        case kKeyLeft:
            dx = -mark_.nudge_step;
            break;
        case kKeyRight:
            dx = mark_.nudge_step;
            break;
        case kKeyUp:
            dy = -mark_.nudge_step;
            break;
        case kKeyDown:
            dy = mark_.nudge_step;
            break;
        default:
            return;
    }
    if (mark_.mark_mode != MarkMode::marked) {
        return;
    }
    // Handles and outline are erased at the old place and drawn at the new one. With step 3, the
    // left key takes edges 30..90 to 27..87.
    mark_.outline_rect = mark_.markrect;
    zeichne_q();
    mark_.markrect = nudged_rect(mark_.markrect, mark_.prev_rect, dx, dy);
    mark_.outline_rect = mark_.prev_rect;
    zeichne_rechteck();
    mark_.prev_rect = mark_.markrect;
    mark_.outline_rect = mark_.markrect;
    zeichne_rechteck();
    zeichne_q();
    setze_qrect();
}

}  // namespace monopx
