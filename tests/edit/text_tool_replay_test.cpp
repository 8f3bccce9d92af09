// Random typing with the HP 48 fonts (characters added, taken back one or several at a time,
// the last one typed over, line breaks, font changes and resets), replayed against the traces
// recorded for it: the view and the line state after every change must stay what they were.

#include <gtest/gtest.h>

#include <string>

#include "edit/text_tool.h"
#include "support/replay_trace.h"

namespace monopx {
namespace {

constexpr std::uint64_t kRecorded[] = {
#include "text_tool_replay.inc"
};
constexpr int kSequences = 300;
constexpr int kEventsPerSequence = 60;

char some_code(ReplayDice& dice) {
    // Mostly printable codes, sometimes control characters and the upper half of the table.
    const int code = dice.chance(80) ? dice.between(32, 126) : dice.between(0, 255);
    return static_cast<char>(code);
}

void observe(ReplayTrace& trace, const MonoBitmap& view, const TextTool& tool, Point at) {
    trace.add(view);
    trace.add(static_cast<std::uint64_t>(tool.text_advance()));
    trace.add(static_cast<std::uint64_t>(tool.line_offset()));
    trace.add(static_cast<std::uint64_t>(tool.cell_width()));
    trace.add(static_cast<std::uint64_t>(tool.cell_height()));
    trace.add(tool.drawn_text());
    trace.add(tool.glyph_box(at.x, at.y, 12));
}

std::uint64_t replay(std::uint64_t seed, TextTool& tool) {
    ReplayDice dice(seed);
    MonoBitmap view(TextTool::kShadowWidth, TextTool::kShadowHeight - 1, Colour::White);
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            if ((x / 2 + y + static_cast<int>(seed)) % 3 == 0) {
                view.set_pixel(x, y, Colour::Black);
            }
        }
    }
    tool.reset();
    int mode = dice.between(2, 4);
    Point at{dice.between(-10, 400), dice.between(-10, 200)};
    std::string text;
    ReplayTrace trace;
    for (int event = 0; event < kEventsPerSequence; ++event) {
        const int kind = dice.below(100);
        trace.add(static_cast<std::uint64_t>(kind));
        if (kind < 55) {
            text.push_back(some_code(dice));
        } else if (kind < 70) {
            if (!text.empty()) {
                text.pop_back();
            }
        } else if (kind < 75) {
            text.resize(text.size() - std::min<std::size_t>(text.size(), dice.between(2, 5)));
        } else if (kind < 82) {
            if (!text.empty()) {
                text.back() = some_code(dice);
            }
        } else if (kind < 88) {
            tool.line_break(dice.chance(70) ? hp48_caret_height(mode) : dice.between(0, 40));
            text.clear();
            observe(trace, view, tool, at);
            continue;
        } else if (kind < 92) {
            // Another font from the list, or the TrueType font and the modes past the fonts.
            mode = dice.chance(80) ? dice.between(2, 4) : dice.between(0, 5);
        } else if (kind < 95) {
            tool.reset();
            text.clear();
        } else {
            at = Point{dice.between(-10, 400), dice.between(-10, 200)};
        }
        tool.text_changed(view, at.x, at.y, mode, text);
        observe(trace, view, tool, at);
    }
    return trace.value();
}

TEST(TextToolReplay, RandomTypingShowsWhatItShowedWhenRecorded) {
    // One tool for all sequences, as the window has one: a reset starts each.
    TextTool tool;
    std::vector<std::uint64_t> traces;
    for (int seed = 0; seed < kSequences; ++seed) {
        traces.push_back(replay(static_cast<std::uint64_t>(seed), tool));
    }
    check_replay("text_tool_replay", traces, kRecorded);
}

}  // namespace
}  // namespace monopx
