// The marking tool's handlers of the main window. The marking engine does the geometry and
// the drawing; these handlers route the events and keep the controls in step.

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "edit/qt/mark_key_relay.h"
#include "platform/qt/busy_cursor.h"
#include "platform/status_text.h"

namespace monopx {

namespace {

// The Point is just a pair of numbers here: an origin in one call, a width and height in another.
QString status_line(const std::string& prefix, Point numbers) {
    return QString::fromStdString(status_text(prefix, numbers.x, numbers.y));
}

}  // namespace

// Needs the finished controls, mark_edit included, so it must run after the build methods.
void TForm1::connect_marking() {
    // The button's checked flag is dropped: the session switches the tool, and show_session then
    // brings the controls in line.
    connect(ui_.markierenbutton, &QToolButton::clicked, this, [this] { markierenbuttonClick(); });
    connect(ui_.PaintBox1, &MarkingLayer::pressed, this, &TForm1::PaintBox1MouseDown);
    connect(ui_.PaintBox1, &MarkingLayer::moved, this, &TForm1::PaintBox1MouseMove);
    connect(ui_.PaintBox1, &MarkingLayer::released, this, &TForm1::PaintBox1MouseUp);
    connect(ui_.PaintBox1, &MarkingLayer::repainted, this, [this] { PaintBox1Paint(); });
    auto* keys = new MarkKeyRelay(ui_.mark_edit);
    connect(keys, &MarkKeyRelay::key_down, this, &TForm1::mark_editKeyDown);
    connect(keys, &MarkKeyRelay::key_up, this, &TForm1::mark_editKeyUp);
}

void TForm1::markierenbuttonClick() {
    ui_.zielpoint->clear();
    ui_.Startpoint->clear();
    session_.toggle_marking_tool();
    show_session();
    // Tested after the switch, so this is true only when the marking tool has just been left.
    if (session_.tool() != Tool::Mark) {
        refresh_canvas();  // the picture snapped to its grid, without the marking
    }
}

// The session handles the press first; the cursor and the overlay are then taken from its new
// state.
void TForm1::PaintBox1MouseDown(MouseButton button, ShiftState shift, Point at) {
    session_.press(Surface::MarkingLayer, button, shift, at);
    if (button == MouseButton::Right) {
        ui_.zielpoint->clear();
        ui_.Startpoint->clear();
        ui_.PaintBox1->set_mark_cursor(session_.marking().cursor());
        ui_.PaintBox1->picture_changed();  // shows the picture without outline and handles
        restore_normal_cursor();
    }
    ui_.PaintBox1->overlay_changed();
    show_session();
}

void TForm1::PaintBox1MouseMove(ShiftState shift, Point at) {
    session_.move(Surface::MarkingLayer, shift, at);
    show_calculator_position(at);
    const MarkEngine& m = session_.marking();
    ui_.PaintBox1->set_mark_cursor(m.cursor());
    ui_.PaintBox1->overlay_changed();
    show_canvas_now();
    // The whole state is compared, so a left drag with a further flag set, such as Shift, also
    // ends here and leaves the status texts alone.
    if (shift != ShiftState{.left = true}) {
        return;
    }
    // Over an existing marking the origin comes from its rectangle; with the default cursor a new
    // band is being drawn, and its start is shown instead.
    if (m.cursor() != MarkCursor::Default) {
        ui_.Startpoint->setText(status_line(text_slots_.txt_origin, marking_origin(m.markrect())));
        return;
    }
    ui_.Startpoint->setText(status_line(text_slots_.txt_origin, band_origin(m.band_start())));
    // Without a size the former text stays in zielpoint.
    if (const auto size = band_size(m.band_start(), at)) {
        ui_.zielpoint->setText(status_line(text_slots_.txt_mark_size, *size));
    }
}

void TForm1::PaintBox1MouseUp(MouseButton button, ShiftState shift, Point at) {
    // Must be read before the release, which may end the pending import; only the comparison
    // before and after tells that it ended just now.
    const bool placing = session_.import_pending();
    const std::vector<PasteResult> pasted =
        session_.release(Surface::MarkingLayer, button, shift, at);
    if (placing && !session_.import_pending()) {
        adopt_opened_image();
    }
    ui_.PaintBox1->overlay_changed();
    // The right edge alone tells whether there is a marking.
    if (button != MouseButton::Middle && session_.marking().markrect().right != kNoMarking.right) {
        show_marking_status();
    }
    // One release can bring several results, and each is reported in turn.
    for (const PasteResult result : pasted) {
        show_paste_result(result);
    }
    show_session();
    if (!pasted.empty()) {
        refresh_canvas();
    }
}

void TForm1::PaintBox1Paint() {
    session_.repaint_marking();
}

// The overlay is renewed after each key, but the canvas and the controls only when the key led to
// a paste.
void TForm1::mark_editKeyDown(std::uint16_t key, std::uint8_t shift) {
    const std::optional<PasteResult> pasted = session_.key(key, shift);
    ui_.PaintBox1->overlay_changed();
    if (pasted) {
        show_paste_result(*pasted);
        show_session();
        refresh_canvas();
    }
}

void TForm1::mark_editKeyUp() {
    session_.key_up();
    if (session_.marking().markrect().right != kNoMarking.right) {
        show_marking_status();
    }
}

// Callers check first that there is a marking; otherwise the numbers of the empty one would be
// shown.
void TForm1::show_marking_status() {
    const Rect r = session_.marking().markrect();
    ui_.Startpoint->setText(status_line(text_slots_.txt_origin, marking_origin(r)));
    ui_.zielpoint->setText(status_line(text_slots_.txt_mark_size, marking_size(r)));
}

// The session must hold the new marking before the controls and the canvas are drawn from it.
void TForm1::select_moving(Rect block) {
    session_.mark(block);
    show_session();
    refresh_canvas();
}

void TForm1::receive_imported_picture(MonoBitmap picture) {
    // The bitmap is handed over, so picture must not be used after this line.
    session_.receive_import(std::move(picture));
    show_session();
    refresh_canvas();
}

}  // namespace monopx
