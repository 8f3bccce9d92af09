// The clipboard commands and moving a cut-out. The session does the work on the picture;
// these handlers add the messages.

#include <QAction>
#include <QPushButton>

#include "app/form1.h"
#include "app/language/ui_text.h"
#include "app/user_dialogs.h"

namespace monopx {

void TForm1::connect_clipboard() {
    connect(ui_.Cut1, &QAction::triggered, this, [this] { Cut1Click(); });
    connect(ui_.Copy1, &QAction::triggered, this, [this] { Copy1Click(); });
    connect(ui_.Paste1, &QAction::triggered, this, [this] { Paste1Click(); });
    connect(ui_.desktop_cut, &QAction::triggered, this, [this] {
        Copy1Click();
        Cut1Click();
    });
    connect(ui_.loeschenbutton, &QPushButton::clicked, this, [this] { Cut1Click(); });
    connect(ui_.kopierenbutton, &QPushButton::clicked, this, [this] { Copy1Click(); });
    connect(ui_.Einfuegenbutton, &QPushButton::clicked, this, [this] { Paste1Click(); });
    connect(ui_.verschiebenbutton, &QPushButton::clicked, this,
            [this] { verschiebenbuttonClick(); });
    connect(ui_.bmp_import_client_button, &QPushButton::clicked, this,
            [this] { bmp_import_client_buttonClick(); });
}

void TForm1::warn(const QString& text) {
    // Titled with the program's name like every other box, not with the caption (which may
    // be a file's path).
    dialogs_.warn(this, QStringLiteral("MONOPX"), text);
}

void TForm1::Cut1Click() {
    session_.cut();
    show_session();
    refresh_canvas();
}

void TForm1::Copy1Click() {
    session_.copy();
}

void TForm1::Paste1Click() {
    show_paste_result(session_.paste());
    show_session();
    refresh_canvas();
}

void TForm1::show_paste_result(PasteResult result) {
    if (result == PasteResult::ClipboardEmpty) {
        warn(ui_text(text_slots_.msg_clipboard_empty));
    }
}

void TForm1::verschiebenbuttonClick() {
    // The button has toggled itself; the session follows it.
    if (const std::optional<PasteResult> pasted =
            session_.toggle_moving(ui_.verschiebenbutton->isChecked())) {
        show_paste_result(*pasted);
    }
    show_session();
    refresh_canvas();
}

void TForm1::move_step(QObject*) {
    // Both senders (PaintBox1 and mark_edit) step the undo ring back, as undo does.
    show_paste_result(session_.move_step());
    show_session();
    refresh_canvas();
}

void TForm1::bmp_import_client_buttonClick() {
    session_.import_over_whole_canvas();
    RueckaengigClick(ui_.Rueckgaengigplus);
    show_paste_result(session_.paste_held());
    session_.set_moving(true);
    session_.drop_pending_import();
    show_session();
    refresh_canvas();
    adopt_opened_image();
}

}  // namespace monopx
