// The clipboard commands and moving a cut-out. ClipboardCommands does the work on the
// picture; these handlers add the messages and the controls.

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "app/form1.h"
#include "app/language/ui_text.h"
#include "edit/qt/qt_clipboard.h"

namespace monopx {

void TForm1::connect_clipboard() {
    system_clipboard = std::make_unique<QtClipboard>();
    clipboard = std::make_unique<ClipboardCommands>(picture_, undo_, marking, *system_clipboard);
    connect(Cut1, &QAction::triggered, this, [this] { Cut1Click(); });
    connect(Copy1, &QAction::triggered, this, [this] { Copy1Click(); });
    connect(Paste1, &QAction::triggered, this, [this] { Paste1Click(); });
    connect(loeschenbutton, &QPushButton::clicked, this, [this] { Cut1Click(); });
    connect(kopierenbutton, &QPushButton::clicked, this, [this] { Copy1Click(); });
    connect(Einfuegenbutton, &QPushButton::clicked, this, [this] { Paste1Click(); });
    connect(verschiebenbutton, &QPushButton::clicked, this, [this] { verschiebenbuttonClick(); });
    connect(bmp_import_client_button, &QPushButton::clicked, this,
            [this] { bmp_import_client_buttonClick(); });
}

void TForm1::set_moving(bool down) {
    verschiebenbutton->setChecked(down);
    QPalette palette = verschiebenbutton->palette();
    palette.setColor(QPalette::ButtonText, down ? Qt::red : Qt::black);
    verschiebenbutton->setPalette(palette);
}

void TForm1::warn(const QString& text) {
    if (show_warning) {
        show_warning(text);
    } else {
        QMessageBox::warning(this, windowTitle(), text);
    }
}

void TForm1::Cut1Click() {
    drawing.abandon_stroke(picture_, stroke_context());
    clipboard->cut(marking_tool_on());
    refresh_canvas();
}

void TForm1::Copy1Click() {
    clipboard->copy(marking_tool_on());
}

void TForm1::Paste1Click() {
    drawing.abandon_stroke(picture_, stroke_context());
    show_paste_result(clipboard->paste(marking_tool_on()));
    refresh_canvas();
}

void TForm1::show_paste_result(PasteResult result) {
    switch (result) {
        case PasteResult::ClipboardEmpty:
            warn(ui_text(text_slots.msg_clipboard_empty));
            break;
        case PasteResult::IntoMarking:
            break;
        case PasteResult::AtCorner:
            // The picture lies marked at the top-left corner, ready to be moved.
            bmp_import_client_button->show();
            markierenbutton->setChecked(true);
            set_moving(true);
            mark_edit->setFocus();
            PaintBox1->setEnabled(true);
            Panel1->show();
            break;
    }
}

void TForm1::verschiebenbuttonClick() {
    set_moving(verschiebenbutton->isChecked());
    bmp_import_client_button->hide();
    if (const std::optional<PasteResult> pasted = clipboard->start_move(marking_tool_on())) {
        show_paste_result(*pasted);
    }
    refresh_canvas();
}

void TForm1::move_step(QObject*) {
    // Both senders (PaintBox1 and mark_edit) step the undo ring back, as undo does.
    show_paste_result(clipboard->move_step(marking_tool_on()));
    refresh_canvas();
}

void TForm1::bmp_import_client_buttonClick() {
    marking.replace_marking(picture_.Image().bounds());
    marking.mark.paste_pending = false;
    RueckaengigClick(Rueckgaengigplus);
    Paste1Click();
    set_moving(true);
    bmp_import_client_button->hide();
}

}  // namespace monopx
