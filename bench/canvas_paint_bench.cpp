// What one change of the picture costs on the screen: the marking layer (the widget that shows
// the view, with the marking inverted on it) brought up to date after a change of a 20 x 20
// area and after a change of the whole view, painted and flushed to the (offscreen) window.
// Goals: a drag step's paint well under 0.1 ms, the whole view under 1 ms (Release medians).
// And one motion of a drag in the main window, from the mouse event on the canvas to the
// changed pixels flushed and the status panels painted: the line tool's rubber band (a long
// diagonal line removed and another drawn) and the pen. Goal: each at most 50 us. And the
// rubber band's motion up to its pixels flushed, which the handler does itself before the
// status panels change. Goal: at most 15 us.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <memory>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "bench_window.h"
#include "edit/qt/marking_layer.h"
#include "picture/picture.h"
#include "platform/canvas.h"

namespace {

using monopx::Picture;

void paint_after_inverting(benchmark::State& state, monopx::Rect area) {
    monopx::MonoBitmap view(Picture::kViewWidth, Picture::kViewHeight);
    monopx::MonoBitmap overlay(Picture::kViewWidth, Picture::kViewHeight);
    monopx::MarkingLayer layer(&view, &overlay, nullptr);
    layer.resize(Picture::kViewWidth, Picture::kViewHeight);
    monopx::bench::show_until_exposed(layer);
    QApplication::processEvents();
    monopx::Canvas canvas(view);
    for (auto _ : state) {
        canvas.invert_rect(area);
        layer.overlay_changed();
        QApplication::processEvents();  // the paint and the flush of the changed area
    }
    state.SetItemsProcessed(state.iterations() * area.width() * area.height());
}

void BM_canvas_paint_changed_20x20(benchmark::State& state) {
    paint_after_inverting(state, monopx::Rect{180, 90, 200, 110});
}
BENCHMARK(BM_canvas_paint_changed_20x20)->Unit(benchmark::kMicrosecond);

void BM_canvas_paint_whole_view(benchmark::State& state) {
    paint_after_inverting(state, monopx::Rect{0, 0, Picture::kViewWidth, Picture::kViewHeight});
}
BENCHMARK(BM_canvas_paint_whole_view)->Unit(benchmark::kMicrosecond);

void send_mouse(QWidget* target, QEvent::Type type, monopx::Point at, Qt::MouseButton button,
                Qt::MouseButtons buttons) {
    const QPointF local(at.x, at.y);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A drag across the canvas with the tool behind `tool`, three view pixels a motion as a hand
// moves, from the left towards the right edge and back; the press and the release are not
// timed. The rubber band runs from near the top-left corner, so each motion removes one long
// diagonal line and draws another. With `to_screen_only` only the motion's handler is timed,
// up to the changed pixels flushed to the screen (the status panels' paint, which follows in
// the next turn of the event loop, is not).
void window_drag(benchmark::State& state, QToolButton* monopx::Form1Ui::*tool,
                 bool to_screen_only = false) {
    const monopx::bench::ProgramFolder folder;
    const std::unique_ptr<monopx::UserDialogs> dialogs = monopx::make_qt_user_dialogs();
    monopx::bench::MainWindow window(*dialogs, folder.paths());
    monopx::bench::show_until_exposed(window.form);
    (window.form.ui().*tool)->click();
    QWidget* canvas = window.form.ui().Image;
    QApplication::processEvents();
    const monopx::Point start{12, 9};
    send_mouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    monopx::Point at = start;
    int step = 3;
    for (auto _ : state) {
        at.x += step;
        at.y = 9 + (at.x * 170) / monopx::Picture::kViewWidth;
        if (at.x >= monopx::Picture::kViewWidth - 3 || at.x <= 3) {
            step = -step;
        }
        send_mouse(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        if (to_screen_only) {
            state.PauseTiming();
        }
        QApplication::processEvents();  // the status panels and whatever else the motion changed
        if (to_screen_only) {
            state.ResumeTiming();
        }
    }
    send_mouse(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

void BM_window_line_rubber_band(benchmark::State& state) {
    window_drag(state, &monopx::Form1Ui::LineButton);
}
BENCHMARK(BM_window_line_rubber_band)->Unit(benchmark::kMicrosecond);

void BM_window_pen_drag(benchmark::State& state) {
    window_drag(state, &monopx::Form1Ui::Stiftbutton);
}
BENCHMARK(BM_window_pen_drag)->Unit(benchmark::kMicrosecond);

void BM_window_line_rubber_band_to_screen(benchmark::State& state) {
    window_drag(state, &monopx::Form1Ui::LineButton, true);
}
BENCHMARK(BM_window_line_rubber_band_to_screen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return monopx::bench::run_qt_benchmarks(argc, argv);
}
