#pragma once

#include <string>
#include <variant>

#include "edit/alt_code_entry.h"
#include "session/tool.h"

namespace monopx {

// What a tool keeps while it is on. A tool's state is made fresh when the tool is entered and
// goes when another tool comes, so that nothing of one visit reaches the next and leaving a
// tool has nothing to reset. The tools' engines (DrawingTools, MarkEngine, TextTool) stay with
// the session: the marking layer shows the engine's overlay for the session's life.

// The drawing tool keeps nothing beyond its stroke, which DrawingTools carries.
struct DrawToolState {
    friend bool operator==(const DrawToolState&, const DrawToolState&) = default;
};

struct MarkToolState {
    // The layer's hint, from the marking button until the first right click.
    bool marking_hint = false;
    // The next marking drawn receives the imported picture.
    bool import_pending = false;
};

struct TextToolState {
    // No font is in use until the font list names one.
    TextMode mode = TextMode::Off;
    bool caret_shown = false;
    bool field_open = false;
    // While a text line is being typed DELETE belongs to the edit field, not to Cut.
    bool typing = false;
    bool hint = false;
    // The character palette was opened by its button and not closed since.
    bool palette_open = false;
    // The TrueType line typed but not yet written onto the picture.
    std::string pending_line;
    AltCodeEntry alt_code;
};

// One visit of a tool: what every tool may have on (the cut-out following the marking, the
// whole-canvas button of an import) and the tool's own state. The alternative's index is the
// Tool.
struct ToolState {
    // The cut-out follows the marking (the move button is down).
    bool moving = false;
    // The button that puts the imported picture over the whole canvas is offered.
    bool import_offered = false;
    std::variant<DrawToolState, MarkToolState, TextToolState> own;

    // A fresh visit of `tool`.
    static ToolState entering(Tool tool);
    Tool tool() const { return static_cast<Tool>(own.index()); }
};

static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Tool::Draw),
                                                        decltype(ToolState::own)>,
                             DrawToolState>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Tool::Mark),
                                                        decltype(ToolState::own)>,
                             MarkToolState>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Tool::Text),
                                                        decltype(ToolState::own)>,
                             TextToolState>);

inline ToolState ToolState::entering(Tool tool) {
    switch (tool) {
        case Tool::Mark:
            return ToolState{.own = MarkToolState{}};
        case Tool::Text:
            return ToolState{.own = TextToolState{}};
        case Tool::Draw:
            break;
    }
    return ToolState{.own = DrawToolState{}};
}

}  // namespace monopx
