// How the session turns what reaches the text field into the calculator's codes on the view:
// Unicode text through the character table, codes typed with ALT on the numeric keypad, and
// the character palette's controls.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "edit/hp48_charset.h"
#include "edit/hp48_font.h"
#include "session/controls.h"
#include "session/editor_session.h"

namespace monopx {
namespace {

class NoClipboard : public ClipboardPort {
  public:
    bool has_bitmap() const override { return false; }
    std::optional<MonoBitmap> bitmap() const override { return std::nullopt; }
    void set_bitmap(const MonoBitmap&) override {}
};

constexpr ShiftState kLeftHeld{.left = true};
constexpr Point kStart{30, 40};

class TextInputTest : public ::testing::Test {
  protected:
    // The text tool with `mode`, its field open at kStart.
    void start_typing(TextMode mode) {
        session_.start_text_tool();
        session_.set_text_mode(mode);
        session_.press(Surface::Canvas, MouseButton::Left, kLeftHeld, kStart);
        session_.release(Surface::Canvas, MouseButton::Left, {}, kStart);
        session_.open_text_field();
    }
    // The view after typing `codes` one by one into a fresh text at kStart with font 2.
    MonoBitmap typed_one_by_one(const std::string& codes) {
        NoClipboard clipboard;
        EditorSession other(clipboard);
        other.start_text_tool();
        other.set_text_mode(TextMode::Hp48Font2);
        other.press(Surface::Canvas, MouseButton::Left, kLeftHeld, kStart);
        other.open_text_field();
        std::u32string field;
        for (char c : codes) {
            field += hp48_code_to_unicode(static_cast<std::uint8_t>(c));
            other.hp48_field_changed(field);
        }
        return other.picture().Image();
    }
    const std::string& drawn() { return session_.text_tool().drawn_text(); }

    NoClipboard clipboard_;
    EditorSession session_{clipboard_};
};

TEST_F(TextInputTest, UnicodeOfTheFieldBecomesTheCalculatorsCodes) {
    start_typing(TextMode::Hp48Font2);
    struct Step {
        std::u32string field;
        std::string drawn;
    };
    const Step steps[] = {
        {U"A", "A"},
        {U"A\u2192", "A\x8D"},                   // the arrow is 141
        {U"A\u2192\u20AC", "A\x8D"},             // the euro sign has no code: nothing drawn
        {U"A\u2192\u20ACx", "A\x8Dx"},           // the next character goes on after the arrow
        {U"A\u2192\u20ACx\u0304", "A\x8D\x81"},  // x takes the macron: x bar in its place
        {U"A\u2192\u20ACx", "A\x8Dx"},           // and loses it again
        {U"A\u2192\u20AC", "A\x8D"},
    };
    for (const Step& step : steps) {
        session_.hp48_field_changed(step.field);
        EXPECT_EQ(drawn(), step.drawn);
    }
    // What stands on the view is what typing the codes alone draws: no glyph twice, none
    // over another.
    EXPECT_EQ(session_.picture().Image(), typed_one_by_one("A\x8D"));
}

TEST_F(TextInputTest, SeveralCharactersPastedAtOnceAreEachDrawn) {
    start_typing(TextMode::Hp48Font2);
    session_.hp48_field_changed(U"A");
    session_.hp48_field_changed(U"A\u2264\u03C0b");  // less-or-equal 137, pi 135
    EXPECT_EQ(drawn(),
              "A\x89\x87"
              "b");
    EXPECT_EQ(session_.text_tool().text_advance(),
              3 * (hp48_glyph_width(2, 'A') + hp48_glyph_width(2, 137) + hp48_glyph_width(2, 135) +
                   hp48_glyph_width(2, 'b')));
    EXPECT_EQ(session_.picture().Image(), typed_one_by_one("A\x89\x87"
                                                           "b"));
}

TEST_F(TextInputTest, TheLastCharacterTypedOverIsReplacedInPlace) {
    start_typing(TextMode::Hp48Font2);
    session_.hp48_field_changed(U"Ab");
    session_.hp48_field_changed(U"Ac");
    EXPECT_EQ(session_.picture().Image(), typed_one_by_one("Ac"));
}

TEST_F(TextInputTest, TrueTypeAndTheClosedFieldTakeNoCodes) {
    start_typing(TextMode::TrueType);
    const MonoBitmap before = session_.picture().Image();
    session_.hp48_field_changed(U"A");
    EXPECT_EQ(session_.picture().Image(), before);
    EXPECT_FALSE(session_.alt_code_digit(1));
}

TEST_F(TextInputTest, AltCodesAreCollectedOnlyWhileTheFieldTakesThem) {
    struct Case {
        const char* name;
        TextMode mode;
        bool field_open;
        std::optional<std::uint8_t> code;
    };
    const Case cases[] = {
        {"HP 48 font, field open", TextMode::Hp48Font1, true, 141},
        {"HP 48 font, no field yet", TextMode::Hp48Font3, false, std::nullopt},
        {"TrueType", TextMode::TrueType, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoClipboard clipboard;
        EditorSession session(clipboard);
        session.start_text_tool();
        session.set_text_mode(c.mode);
        if (c.field_open) {
            session.open_text_field();
        }
        const bool taken = c.code.has_value();
        for (int digit : {0, 1, 4, 1}) {
            EXPECT_EQ(session.alt_code_digit(digit), taken);
        }
        EXPECT_EQ(session.alt_code_released(), c.code);
        // Each ALT starts afresh.
        EXPECT_EQ(session.alt_code_released(), std::nullopt);
    }
}

TEST_F(TextInputTest, AnotherKeyOrLeavingTheToolDropsTheDigits) {
    start_typing(TextMode::Hp48Font2);
    session_.alt_code_digit(9);
    session_.cancel_alt_code();
    session_.alt_code_digit(6);
    session_.alt_code_digit(5);
    EXPECT_EQ(session_.alt_code_released(), std::uint8_t{'A'});

    session_.alt_code_digit(6);
    session_.alt_code_digit(5);
    session_.choose_shape(DrawTool::Line);
    start_typing(TextMode::Hp48Font2);
    EXPECT_EQ(session_.alt_code_released(), std::nullopt);
}

TEST_F(TextInputTest, ThePaletteShowsWhileAnHp48FontIsInUse) {
    struct Case {
        TextMode mode;
        bool button;
        bool shown;
        int font;
    };
    start_typing(TextMode::Hp48Font2);
    session_.set_palette_open(true);
    for (const Case& c :
         {Case{TextMode::Hp48Font1, true, true, 1}, Case{TextMode::TrueType, false, false, 0},
          Case{TextMode::Hp48Font3, true, true, 3}}) {
        session_.set_text_mode(c.mode);
        const Controls shown = controls_for(session_);
        EXPECT_EQ(shown.palette_button, c.button) << text_mode_number(c.mode);
        EXPECT_EQ(shown.character_palette, c.shown) << text_mode_number(c.mode);
        EXPECT_EQ(shown.palette_font, c.font) << text_mode_number(c.mode);
    }
    // Leaving the tool closes it; coming back does not open it again.
    session_.choose_shape(DrawTool::Pen);
    EXPECT_FALSE(controls_for(session_).palette_button);
    EXPECT_FALSE(controls_for(session_).character_palette);
    start_typing(TextMode::Hp48Font2);
    EXPECT_FALSE(controls_for(session_).character_palette);
}

}  // namespace
}  // namespace monopx
