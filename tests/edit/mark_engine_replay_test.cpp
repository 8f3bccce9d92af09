// Random sequences of marking, keyboard steps, Delete, Copy, Paste and moving, replayed
// against the traces recorded for them: the overlay, the view, leer, the clipboard and the
// marking's state after every event must stay what they were.

#include <gtest/gtest.h>

#include <optional>

#include "edit/clipboard_commands.h"
#include "edit/mark_engine.h"
#include "support/replay_trace.h"

namespace monopx {
namespace {

// replay(n) for seeds 0 to kSequences - 1 is checked against these values. A sequence is fixed by
// its dice draws, so adding, dropping or reordering a draw anywhere below changes the traces even
// when the engine behaves as before.
constexpr std::uint64_t kRecorded[] = {
#include "mark_engine_replay.inc"
};
// 300 sequences of 60 events give 18000 observed states.
constexpr int kSequences = 300;
constexpr int kEventsPerSequence = 60;

// Keeps the replay independent of the desktop's clipboard. An empty optional means no picture, and
// the member is public so that observe() can read it directly.
class MemoryClipboard : public ClipboardPort {
  public:
    bool has_bitmap() const override { return content.has_value(); }
    std::optional<MonoBitmap> bitmap() const override { return content; }
    void set_bitmap(const MonoBitmap& picture) override { content = picture; }
    std::optional<MonoBitmap> content;
};

// Members are initialised in the order they are declared, so picture must stand before undo, and
// commands, which is built from the other four, must stay last.
struct Desk {
    Desk() : undo(picture), commands(picture, undo, engine, clipboard) {}
    Picture picture;
    UndoRing undo;
    MarkEngine engine;
    MemoryClipboard clipboard;
    ClipboardCommands commands;
};

// A point anywhere on the layer and beyond it, or on the marking's edges and handles, where
// the interesting hits are.
Point some_point(ReplayDice& dice, const MarkEngine& engine) {
    if (dice.chance(40)) {
        return Point{dice.between(-60, 460), dice.between(-60, 260)};
    }
    const Rect m = engine.markrect();
    const int xs[] = {m.left, (m.left + m.right) / 2, m.right};
    const int ys[] = {m.top, (m.top + m.bottom) / 2, m.bottom};
    // The shift of up to 8 pixels outweighs the 6-pixel handles outside the outline. With a left
    // edge at 30, handle 1 spans x from 24 to 30, so points fall inside the marking, on the handle
    // and just past it.
    return Point{xs[dice.below(3)] + dice.between(-8, 8), ys[dice.below(3)] + dice.between(-8, 8)};
}

// Width and height may be 0 and the corner may be negative, so empty rectangles and ones partly or
// wholly off the picture are replayed too.
Rect some_rect(ReplayDice& dice) {
    const int left = dice.between(-40, 380);
    const int top = dice.between(-40, 180);
    return Rect{left, top, left + dice.between(0, 120), top + dice.between(0, 80)};
}

MonoBitmap some_bitmap(ReplayDice& dice) {
    MonoBitmap b(dice.between(1, 60), dice.between(1, 40));
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            b.set_pixel(x, y, dice.chance(40) ? Colour::Black : Colour::White);
        }
    }
    return b;
}

void observe(ReplayTrace& trace, const Desk& d) {
    const MarkEngine& e = d.engine;
    trace.add(e.overlay());
    trace.add(e.overlay_blank());
    trace.add(e.markrect());
    trace.add(static_cast<std::uint64_t>(e.mark_mode()));
    trace.add(static_cast<std::uint64_t>(e.cursor()));
    trace.add(e.band_start());
    trace.add(static_cast<std::uint64_t>(e.nudge_step()));
    trace.add(e.key_shift());
    trace.add(e.drag_active());
    trace.add(e.hit_zone());
    trace.add(d.picture.Image());
    trace.add(d.picture.leer());
    trace.add(static_cast<std::uint64_t>(d.undo.undo_cursor()));
    trace.add(d.commands.bildzwischenablage());
    trace.add(d.commands.move_done());
    // Recorded before the picture itself, so that an empty clipboard leaves its own mark in the
    // trace.
    trace.add(d.clipboard.content.has_value());
    if (d.clipboard.content) {
        trace.add(*d.clipboard.content);
    }
}

std::uint64_t replay(std::uint64_t seed) {
    ReplayDice dice(seed);
    Desk d;
    for (int y = 0; y < Picture::kViewHeight; ++y) {
        for (int x = 0; x < Picture::kViewWidth; ++x) {
            // Two pixels in every five along a row are black. With seed 0, row 0 gives 0, 2, 4, 1,
            // 3 for x from 0 to 4, so columns 0 and 3 are black; the seed shifts this pattern.
            d.picture.Image().set_pixel(
                x, y,
                (x * 7 + y * 3 + static_cast<int>(seed)) % 5 < 2 ? Colour::Black : Colour::White);
        }
    }
    // Has to follow the fill, since leer is derived here from the view's pixels.
    d.picture.leer_from_view();
    // Mostly after the tool was switched on, sometimes before (all state still zero).
    if (dice.chance(90)) {
        d.engine.start_marking(dice.chance(70) ? 3 : 1);
    }
    ReplayTrace trace;
    for (int event = 0; event < kEventsPerSequence; ++event) {
        // Drawn for every event, whatever its kind, because marking_exists() at the end of the
        // loop takes it too.
        const bool tool_on = dice.chance(85);
        // The limits below are cumulative: under 14 is a press, 14 to 39 a move and 40 to 51 a
        // release, so about half the events are mouse events.
        const int kind = dice.below(100);
        trace.add(static_cast<std::uint64_t>(kind));
        if (kind < 14) {
            d.engine.press(some_point(dice, d.engine));
        } else if (kind < 40) {
            d.engine.move(some_point(dice, d.engine));
        } else if (kind < 52) {
            d.engine.release();
        } else if (kind < 64) {
            static constexpr std::uint16_t kKeys[] = {
                kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyPadPlus, kKeyPadMinus, 16, 17, 65};
            static constexpr std::uint8_t kShifts[] = {0, kShiftBit, kCtrlBit, kShiftBit | kCtrlBit,
                                                       kAltBit};
            // The bounds 9 and 5 are the lengths of the two tables and must change with them.
            d.engine.key_down(kKeys[dice.below(9)], kShifts[dice.below(5)]);
        } else if (kind < 67) {
            d.engine.key_up();
        } else if (kind < 70) {
            d.engine.start_marking(dice.chance(50) ? 3 : 1);
        } else if (kind < 72) {
            d.engine.replace_marking(some_rect(dice));
        } else if (kind < 74) {
            d.engine.mark_pasted(some_rect(dice));
        } else if (kind < 78) {
            d.engine.clear_overlay();
            // Drawing inverts pixels, so the cases that skip it let later events run on an overlay
            // that lacks the marking.
            if (dice.chance(70)) {
                d.engine.draw_marking();
            }
        } else if (kind < 80) {
            d.commands.cut(tool_on);
        } else if (kind < 83) {
            d.commands.copy(tool_on);
        } else if (kind < 87) {
            trace.add(static_cast<std::uint64_t>(d.commands.paste(tool_on)));
        } else if (kind < 90) {
            const std::optional<PasteResult> r = d.commands.start_move(tool_on);
            // Shifted by one so that 0 stands for no result and cannot be confused with a
            // PasteResult whose value is 0.
            trace.add(r ? static_cast<std::uint64_t>(*r) + 1 : 0);
        } else if (kind < 94) {
            trace.add(static_cast<std::uint64_t>(d.commands.move_step(tool_on)));
        } else if (kind < 96) {
            Rect r = some_rect(dice);
            r.left = std::max(r.left, 0);
            r.top = std::max(r.top, 0);
            // Raising left can carry it past right: -40 to -10 becomes 0 to -10, and this line
            // makes it the empty range 0 to 0.
            r.right = std::max(r.right, r.left);
            r.bottom = std::max(r.bottom, r.top);
            trace.add(d.commands.take_area(r));
        } else if (kind < 98) {
            d.commands.hold(some_bitmap(dice));
        } else {
            d.commands.whiten_marking();
        }
        trace.add(d.engine.marking_exists(tool_on));
        observe(trace, d);
    }
    return trace.value();
}

TEST(MarkEngineReplay, RandomSequencesShowWhatTheyShowedWhenRecorded) {
    std::vector<std::uint64_t> traces;
    for (int seed = 0; seed < kSequences; ++seed) {
        traces.push_back(replay(static_cast<std::uint64_t>(seed)));
    }
    check_replay("mark_engine_replay", traces, kRecorded);
}

}  // namespace
}  // namespace monopx
