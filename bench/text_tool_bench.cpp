// Typing with an HP 48 font: one keystroke saves the view under the glyph in Textfeld and
// copies the glyph from the font picture; a backspace puts the saved pixels back. Budget
// (Release build): a keystroke or a backspace at most 20 us, so typing never lags.

#include <benchmark/benchmark.h>

#include <string>

#include "edit/text_tool.h"

namespace monopx {
namespace {

// Types a character and deletes it again, in the large font. One iteration is both steps.
void BM_hp48_type_and_erase(benchmark::State& state) {
    TextTool tool;
    MonoBitmap view(393, 192, Colour::White);
    const std::string typed = "W";
    const std::string empty;
    for (auto _ : state) {
        tool.text_changed(view, 30, 40, 4, typed);
        tool.text_changed(view, 30, 40, 4, empty);
        benchmark::DoNotOptimize(view.row(40));
    }
}
BENCHMARK(BM_hp48_type_and_erase);

// A whole line of 21 characters typed one by one in the medium font, then the line break.
void BM_hp48_type_line(benchmark::State& state) {
    TextTool tool;
    MonoBitmap view(393, 192, Colour::White);
    const std::string line = "Hello HP 48, graphic!";
    for (auto _ : state) {
        for (std::size_t n = 1; n <= line.size(); ++n) {
            tool.text_changed(view, 0, 10, 3, line.substr(0, n));
        }
        tool.reset();
        benchmark::DoNotOptimize(view.row(10));
    }
}
BENCHMARK(BM_hp48_type_line);

}  // namespace
}  // namespace monopx
