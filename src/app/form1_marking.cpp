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

QString status_line(const std::string& prefix, Point numbers) {
    return QString::fromStdString(status_text(prefix, numbers.x, numbers.y));
}

}  // namespace

void TForm1::connect_marking() {
    connect(markierenbutton, &QToolButton::clicked, this, [this] { markierenbuttonClick(); });
    connect(PaintBox1, &MarkingLayer::pressed, this, &TForm1::PaintBox1MouseDown);
    connect(PaintBox1, &MarkingLayer::moved, this, &TForm1::PaintBox1MouseMove);
    connect(PaintBox1, &MarkingLayer::released, this, &TForm1::PaintBox1MouseUp);
    connect(PaintBox1, &MarkingLayer::repainted, this, [this] {
        marking.clear_overlay();
        PaintBox1Paint();
    });
    auto* keys = new MarkKeyRelay(mark_edit);
    connect(keys, &MarkKeyRelay::key_down, this, &TForm1::mark_editKeyDown);
    connect(keys, &MarkKeyRelay::key_up, this, &TForm1::mark_editKeyUp);
}

bool TForm1::marking_tool_on() const {
    return !Panel1->isHidden();
}

std::optional<Rect> TForm1::marked_area() const {
    if (!marking.marking_exists(marking_tool_on())) {
        return std::nullopt;
    }
    return marking.mark.markrect;
}

void TForm1::markierenbuttonClick() {
    zielpoint->clear();
    Startpoint->clear();
    Cut1->setShortcut(QKeySequence(Qt::Key_Delete));
    set_moving(verschiebenbutton->isChecked());
    if (PaintBox1->isEnabled()) {
        clipboard->move_done = false;
        set_moving(false);
        PaintBox1->set_show_hint(false);
        LineButton->setChecked(true);
        drawing.draw_tool = DrawTool::Line;
        Panel1->hide();
        PaintBox1->setEnabled(false);
        bmp_import_client_button->hide();
        Texthint->hide();
        picture_.snap_view();
        refresh_canvas();
        return;
    }
    hide_text_tool();
    Image->unsetCursor();
    text_mode = 0;
    PaintBox1->set_show_hint(true);
    bmp_import_client_button->hide();
    Texthint->hide();
    mark_edit->setFocus();
    marking.start_marking(3);
    PaintBox1->setEnabled(true);
    Panel1->show();
}

void TForm1::PaintBox1MouseDown(MouseButton button, ShiftState, Point at) {
    bmp_import_client_button->hide();
    if (button == MouseButton::Left) {
        if (marking.mark.mark_mode == MarkMode::marked) {
            mark_edit->setFocus();
        }
        marking.mark_engine("paintbox_mousedown", at.x, at.y);
        PaintBox1->overlay_changed();
    } else if (button == MouseButton::Right) {
        // Throws the marking away and keeps the tool on.
        zielpoint->clear();
        Startpoint->clear();
        clipboard->move_done = false;
        set_moving(false);
        PaintBox1->set_show_hint(false);
        Texthint->hide();
        markierenbutton->setChecked(true);
        marking.start_marking(3);
        PaintBox1->set_mark_cursor(marking.mark.cursor);
        PaintBox1->picture_changed();  // shows the picture without outline and handles
        restore_normal_cursor();
    }
}

void TForm1::PaintBox1MouseMove(ShiftState shift, Point at) {
    marking.mark_engine("paintbox_mousemove", at.x, at.y);
    PaintBox1->set_mark_cursor(marking.mark.cursor);
    PaintBox1->overlay_changed();
    if (shift != ShiftState{.left = true}) {
        return;
    }
    const MarkState& m = marking.mark;
    if (m.cursor != MarkCursor::Default) {
        Startpoint->setText(status_line(text_slots.txt_origin, marking_origin(m.markrect)));
        return;
    }
    Startpoint->setText(status_line(text_slots.txt_origin, band_origin(m.band_start)));
    if (const auto size = band_size(m.band_start, at)) {
        zielpoint->setText(status_line(text_slots.txt_mark_size, *size));
    }
}

void TForm1::PaintBox1MouseUp(MouseButton button, ShiftState, Point at) {
    // The middle button's press does nothing here, so neither does its release (it would
    // toggle the handles).
    if (button == MouseButton::Middle) {
        return;
    }
    marking.mark_engine("paintbox_mouseup", at.x, at.y);
    PaintBox1->overlay_changed();
    if (marking.mark.markrect.right != kNoMarking.right) {
        show_marking_status();
    }
    if (marking.mark.paste_pending) {
        marking.mark.paste_pending = false;
        Paste1Click();
        set_moving(true);
    }
    if (verschiebenbutton->isChecked()) {
        move_step(PaintBox1);
    }
}

void TForm1::PaintBox1Paint() {
    if (marking_tool_on()) {
        marking.mark_engine("zeichne_rechteck");
        marking.mark_engine("zeichne_q");
    }
}

void TForm1::mark_editKeyDown(std::uint16_t key, std::uint8_t shift) {
    marking.mark.key_shift = shift;
    marking.mark.last_key = key;
    marking.mark_engine("mark_editkeydown");
    PaintBox1->overlay_changed();
    if (shift != kAltBit && verschiebenbutton->isChecked()) {
        move_step(mark_edit);
    }
}

void TForm1::mark_editKeyUp() {
    marking.mark.key_shift = 0;
    if (marking.mark.markrect.right != kNoMarking.right) {
        show_marking_status();
    }
}

void TForm1::show_marking_status() {
    const Rect& r = marking.mark.markrect;
    Startpoint->setText(status_line(text_slots.txt_origin, marking_origin(r)));
    zielpoint->setText(status_line(text_slots.txt_mark_size, marking_size(r)));
}

void TForm1::select_moving(Rect block) {
    if (Panel1->isHidden()) {
        markierenbuttonClick();
    }
    markierenbutton->setChecked(true);
    set_moving(true);
    marking.replace_marking(block);
    refresh_canvas();
}

void TForm1::receive_imported_picture() {
    markierenbutton->setChecked(true);
    mark_edit->setFocus();
    marking.start_marking(1);
    PaintBox1->setEnabled(true);
    Panel1->show();
    marking.mark.paste_pending = true;
    refresh_canvas();
}

}  // namespace monopx
