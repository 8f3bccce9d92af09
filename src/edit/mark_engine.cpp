/*
 * Runs the marking rectangle as a state machine, from none through drawing to marked, driven by
 * mouse and key events. What is shown is inverted on the overlay, so drawing a shape a second time
 * removes it, and each change must first repeat the old shape exactly. markrect is the marking
 * itself, prev_rect the rectangle last shown, and outline_rect the one the zeichne methods work
 * on, so callers set it before each call. The new rectangles come from the geometry helpers; the
 * handlers here keep state and overlay in step.
 */
#include "edit/mark_engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "edit/dotted_outline.h"
#include "picture/picture.h"

namespace monopx {

// canvas_ paints on overlay_, so outlines and handles never go into the picture.
MarkEngine::MarkEngine()
    : overlay_(Picture::kViewWidth, Picture::kViewHeight, Colour::White), canvas_(overlay_) {}

std::optional<MarkAction> mark_action_of(std::string_view name) {
    struct Named {
        std::string_view name;
        MarkAction action;
    };
    static constexpr Named kActions[] = {
        {"zeichne_q", MarkAction::zeichne_q},
        {"zeichne_rechteck", MarkAction::zeichne_rechteck},
        {"setze_qrect", MarkAction::setze_qrect},
        {"bestimme_maus", MarkAction::bestimme_maus},
        {"bestimme_aktion", MarkAction::bestimme_aktion},
        {"bestimme_rechteck", MarkAction::bestimme_rechteck},
        {"zeige_markierung", MarkAction::zeige_markierung},
        {"paintbox_mousedown", MarkAction::paintbox_mousedown},
        {"paintbox_mousemove", MarkAction::paintbox_mousemove},
        {"paintbox_mouseup", MarkAction::paintbox_mouseup},
        {"mark_editkeydown", MarkAction::mark_editkeydown},
    };
    for (const Named& a : kActions) {
        if (a.name == name) {
            return a.action;
        }
    }
    return std::nullopt;
}

// The entry by name. An unknown name throws before any state has changed.
void MarkEngine::mark_engine(std::string_view action, int x, int y) {
    const std::optional<MarkAction> known = mark_action_of(action);
    if (!known) {
        throw std::invalid_argument("unknown marking action: " + std::string(action));
    }
    run(*known, Point{x, y});
}

// Actions that take no position ignore `p`.
void MarkEngine::run(MarkAction action, Point p) {
    switch (action) {
        case MarkAction::zeichne_q:
            return zeichne_q();
        case MarkAction::zeichne_rechteck:
            return zeichne_rechteck();
        case MarkAction::setze_qrect:
            return setze_qrect();
        case MarkAction::bestimme_maus:
            return bestimme_maus(p);
        case MarkAction::bestimme_aktion:
            return bestimme_aktion(p);
        case MarkAction::bestimme_rechteck:
            return bestimme_rechteck(p);
        case MarkAction::zeige_markierung:
            return zeige_markierung();
        case MarkAction::paintbox_mousedown:
            return paintbox_mousedown(p);
        case MarkAction::paintbox_mousemove:
            return paintbox_mousemove(p);
        case MarkAction::paintbox_mouseup:
            return paintbox_mouseup();
        case MarkAction::mark_editkeydown:
            return mark_editkeydown();
    }
}

// Both values are stored first, because mark_editkeydown reads the key from `mark`, and a later
// drag reads the shift state there.
void MarkEngine::key_down(std::uint16_t key, std::uint8_t shift) {
    mark.key_shift = shift;
    mark.last_key = key;
    mark_editkeydown();
}

// Needs mode none, as start_marking leaves it: in mode marked the press would grab the existing
// rectangle instead of starting a band.
void MarkEngine::mark_pasted(Rect r) {
    // The band's own steps, from one corner to the other, then it becomes the marking.
    paintbox_mousedown(Point{r.left, r.top});
    paintbox_mousemove(Point{r.right, r.bottom});
    paintbox_mouseup();
}

// Resets state only and draws nothing, so pixels already on the overlay stay.
void MarkEngine::start_marking(int step) {
    mark.mark_mode = MarkMode::none;
    mark.markrect = kNoMarking;
    mark.nudge_step = static_cast<std::int16_t>(step);
    mark.handle_size = kHandleSize;
    mark.outline_style = PenStyle::Dot;
    mark.qrect.fill(Rect{});
    // Nothing is marked, so nothing under the mouse is a marking or a handle.
    mark.cursor = MarkCursor::Default;
}

void MarkEngine::replace_marking(Rect r) {
    mark.markrect = r;
    // Set before the drawing calls, which return at once in mode none.
    mark.mark_mode = MarkMode::marked;
    zeichne_rechteck();
    setze_qrect();
    zeige_markierung();
}

// The outline and the rubber band: inverted, dotted, one pixel wide, inside not filled.
void MarkEngine::outline(Rect r) {
    overlay_blank_ = false;
    if (mark.outline_style == PenStyle::Dot) {
        // The same pixels the inverting dotted pen would cover, walked along the border only
        // (a drag redraws two outlines per mouse move).
        invert_dotted_outline(overlay_, r);
        return;
    }
    canvas_.pen = Pen{Colour::Black, 1, mark.outline_style, PenMode::Not};
    canvas_.brush = Brush{Colour::White, BrushStyle::Clear};
    canvas_.rectangle(r);
}

// Toggles the handles of outline_rect: one call shows them, a second with the same rectangle
// removes them. The squares are computed afresh, and qrect, which the hit test uses, is left to
// setze_qrect.
void MarkEngine::zeichne_q() {
    if (mark.mark_mode == MarkMode::none) {
        return;
    }
    const HandleSquares h = handle_squares(mark.outline_rect, mark.handle_size);
    mark.mid_x = h.mid_x;
    mark.mid_y = h.mid_y;
    // Each handle is an inverted filled square (solid pen and brush, inverting).
    overlay_blank_ = false;
    for (const Rect& square : h.squares) {
        canvas_.invert_rect(square);
    }
}

// Toggles the outline of outline_rect; to move it, call once with the old rectangle and once with
// the new.
void MarkEngine::zeichne_rechteck() {
    if (mark.mark_mode == MarkMode::none) {
        return;
    }
    outline(mark.outline_rect);
}

// Stores the handle squares for the hit test without drawing. Has to follow a change of the
// marking, or the mouse would find the handles at their old places.
void MarkEngine::setze_qrect() {
    const HandleSquares h = handle_squares(mark.outline_rect, mark.handle_size);
    mark.mid_x = h.mid_x;
    mark.mid_y = h.mid_y;
    mark.qrect = h.squares;
}

// markrect and qrect must belong to the same rectangle here.
void MarkEngine::hit(Point p) {
    const HitResult r = hit_test(mark.markrect, mark.qrect, p);
    mark.hit_zone = r.zone;
    mark.cursor = r.cursor;
}

// The zone found at the press holds for the whole drag, since moves do not test again while
// drag_active is set.
void MarkEngine::bestimme_aktion(Point p) {
    hit(p);
    if (mark.hit_zone != kHitNothing) {
        mark.drag_active = true;
    }
}

void MarkEngine::bestimme_maus(Point p) {
    hit(p);
    // Hovering only wants the cursor; the next press finds its zone itself.
    mark.hit_zone = kHitNothing;
}

// Computes the new markrect only. prev_rect keeps the rectangle still on the overlay, which the
// caller needs to erase it.
void MarkEngine::bestimme_rechteck(Point p) {
    DragInput in;
    in.zone = mark.hit_zone;
    in.mouse = p;
    in.grab = Point{mark.grab_dx, mark.grab_dy};
    in.key_shift = mark.key_shift;
    in.handle_size = mark.handle_size;
    mark.markrect = dragged_rect(mark.markrect, mark.prev_rect, in);
}

// Brings outline_rect, prev_rect and qrect in line with markrect, then toggles the handles. The
// outline is not drawn: after a band it is already there.
void MarkEngine::zeige_markierung() {
    mark.outline_rect = mark.markrect;
    mark.prev_rect = mark.markrect;
    setze_qrect();
    zeichne_q();
}

void MarkEngine::paintbox_mousedown(Point p) {
    switch (mark.mark_mode) {
        case MarkMode::none:
            mark.mark_mode = MarkMode::drawing;
            // Both ends start at the press, so the first move has an empty box to erase, whose
            // dotted outline inverts nothing.
            mark.band_start = p;
            mark.band_end = p;
            break;
        case MarkMode::marked:
            mark.outline_rect = mark.markrect;
            // Where the marking was grabbed: a press at (15, 22) on a marking with its corner at
            // (10, 20) gives 5 and 2.
            mark.grab_dx = static_cast<std::int16_t>(p.x - mark.markrect.left);
            mark.grab_dy = static_cast<std::int16_t>(p.y - mark.markrect.top);
            // Takes the handles off while the button is down, even if the press misses the
            // marking. paintbox_mouseup toggles them back, so press and release must come in
            // pairs.
            zeichne_q();
            bestimme_aktion(p);
            break;
        case MarkMode::drawing:
            break;
    }
}

void MarkEngine::paintbox_mousemove(Point p) {
    switch (mark.mark_mode) {
        case MarkMode::drawing:
            // The first call erases the band as last drawn, the second draws it to the new point;
            // band_end may change only after the first.
            outline(
                make_rect(mark.band_start.x, mark.band_start.y, mark.band_end.x, mark.band_end.y));
            outline(make_rect(mark.band_start.x, mark.band_start.y, p.x, p.y));
            mark.band_end = p;
            break;
        case MarkMode::marked:
            mark.outline_rect = mark.markrect;
            if (!mark.drag_active) {
                bestimme_maus(p);
                break;
            }
            bestimme_rechteck(p);
            // The old outline goes before prev_rect is overwritten, then the new one is drawn.
            mark.outline_rect = mark.prev_rect;
            zeichne_rechteck();
            mark.prev_rect = mark.markrect;
            mark.outline_rect = mark.markrect;
            zeichne_rechteck();
            setze_qrect();
            break;
        case MarkMode::none:
            break;
    }
}

void MarkEngine::paintbox_mouseup() {
    switch (mark.mark_mode) {
        case MarkMode::drawing: {
            const Point a = mark.band_start;
            const Point b = mark.band_end;
            // Ordered like a marking, so that the comparison below does not take the direction of
            // the drag for a change: from (30, 40) to (10, 20) gives 10, 20, 30, 40.
            const Rect band = make_rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                        std::max(a.y, b.y));
            mark.markrect = band_marking(a, b);
            if (mark.markrect != band) {
                // Too small a band: its outline goes and the 6 x 6 marking's comes.
                mark.outline_rect = band;
                zeichne_rechteck();
                mark.outline_rect = mark.markrect;
                zeichne_rechteck();
            }
            zeige_markierung();
            mark.mark_mode = MarkMode::marked;
            break;
        }
        case MarkMode::marked:
            mark.drag_active = false;
            // The handles return at the final place; the moves have already kept qrect up to date.
            mark.outline_rect = mark.markrect;
            zeichne_q();
            break;
        case MarkMode::none:
            break;
    }
}

void MarkEngine::mark_editkeydown() {
    const std::uint16_t key = mark.last_key;
    // The step changes even with nothing marked and stays within 1..kMaxNudgeStep. The plus and
    // minus keys then leave through the default case below.
    if (key == kKeyPadPlus && mark.nudge_step < kMaxNudgeStep) {
        ++mark.nudge_step;
    } else if (key == kKeyPadMinus && mark.nudge_step > 1) {
        --mark.nudge_step;
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
        case kKeyLeft:
            dx = -mark.nudge_step;
            break;
        case kKeyRight:
            dx = mark.nudge_step;
            break;
        case kKeyUp:
            dy = -mark.nudge_step;
            break;
        case kKeyDown:
            dy = mark.nudge_step;
            break;
        default:
            return;
    }
    if (mark.mark_mode != MarkMode::marked) {
        return;
    }
    // The handles are removed at the old place while markrect still has it.
    mark.outline_rect = mark.markrect;
    zeichne_q();
    mark.markrect = nudged_rect(mark.markrect, mark.prev_rect, dx, dy);
    // prev_rect is still the rectangle shown, so this erases its outline before the new one and
    // its handles are drawn.
    mark.outline_rect = mark.prev_rect;
    zeichne_rechteck();
    mark.prev_rect = mark.markrect;
    mark.outline_rect = mark.markrect;
    zeichne_rechteck();
    zeichne_q();
    setze_qrect();
}

}  // namespace monopx
