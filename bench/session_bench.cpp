// What the window pays after each event for noting changes of the picture: the view compared
// with the one seen last, and after a change the HPG size made afresh.

#include <benchmark/benchmark.h>

#include <optional>

#include "edit/clipboard_port.h"
#include "files/hpg_writer.h"
#include "session/editor_session.h"
// The benchmark draws straight onto the picture, as the tests' fixtures do.
#include "../tests/support/session_test_access.h"

namespace {

class NoClipboard : public monopx::ClipboardPort {
  public:
    bool has_bitmap() const override { return false; }
    std::optional<monopx::MonoBitmap> bitmap() const override { return std::nullopt; }
    void set_bitmap(const monopx::MonoBitmap&) override {}
};

// Every refresh without a change: one comparison of the 393 x 192 view.
void BM_note_changes_nothing_changed(benchmark::State& state) {
    NoClipboard clipboard;
    monopx::EditorSession session(clipboard);
    monopx::SessionTestAccess::picture(session).Image().set_pixel(392, 191, monopx::Colour::Black);
    session.note_changes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.note_changes());
    }
}
BENCHMARK(BM_note_changes_nothing_changed)->Unit(benchmark::kMicrosecond);

// A change: the comparison, the copy of the view and the HPG size of a full black picture.
void BM_note_changes_with_hpg_size(benchmark::State& state) {
    NoClipboard clipboard;
    monopx::EditorSession session(clipboard);
    monopx::MonoBitmap& view = monopx::SessionTestAccess::picture(session).Image();
    view.fill(monopx::Colour::Black);
    monopx::Colour corner = monopx::Colour::White;
    for (auto _ : state) {
        view.set_pixel(392, 191, corner);
        corner = corner == monopx::Colour::White ? monopx::Colour::Black : monopx::Colour::White;
        if (session.note_changes()) {
            benchmark::DoNotOptimize(monopx::hpg_text(monopx::scan_view(view)).size());
        }
    }
}
BENCHMARK(BM_note_changes_with_hpg_size)->Unit(benchmark::kMicrosecond);

}  // namespace
