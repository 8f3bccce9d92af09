// The one place where the session's state reaches the window's controls: every bar, hint,
// shortcut and cursor that depends on the tool is set here from controls_for(session).

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/canvas_widget.h"
#include "app/cursors.h"
#include "app/form1.h"
#include "app/hint_style.h"
#include "app/language/ui_text.h"
#include "edit/qt/marking_layer.h"
#include "picture/line_styles.h"
#include "session/controls.h"

namespace monopx {

namespace {

// The tool is tested first, and the shape counts only under Tool::Draw. With Tool::Text and
// DrawTool::Circle the result is Schreibe; with Tool::Draw and the same shape it is KreisButton.
QToolButton* tool_button(const Form1Ui& ui, const Controls& c) {
    switch (c.tool) {
        case Tool::Mark:
            return ui.markierenbutton;
        case Tool::Text:
            return ui.Schreibe;
        case Tool::Draw:
            break;
    }
    switch (c.shape) {
        case DrawTool::Pen:
            return ui.Stiftbutton;
        case DrawTool::Line:
            return ui.LineButton;
        case DrawTool::Rectangle:
            return ui.RectangleButton;
        case DrawTool::RoundRect:
            return ui.RoundRectButton;
        case DrawTool::Ellipse:
            return ui.EllipseButton;
        case DrawTool::Circle:
            return ui.KreisButton;
    }
    // Reached only when the shape matches no case, so apply() still gets a button to check.
    return ui.LineButton;
}

// The canvas's hint in `language`, as the language table gives it.
QString canvas_hint_text(Language language) {
    for (const NamedText& hint : language_texts(language).hints) {
        if (hint.name == "Image") {
            return ui_text(hint.text);
        }
    }
    // Without an "Image" entry the text is empty, which setToolTip() takes as no tooltip.
    return {};
}

// The line style chooser's entry that draws `style`.
int line_style_item(PenStyle style) {
    // Inverts line_style_of_item() by trying each index. The count must match the four entries
    // that build_line_style_chooser() adds; a style that none of them draws selects entry 0.
    constexpr int kItems = 4;
    for (int item = 0; item < kItems; ++item) {
        if (line_style_of_item(item) == style) {
            return item;
        }
    }
    return 0;
}

}  // namespace

// The hint switch is passed on before controls_for() reads the session, so this pass already
// follows it; a missing switch counts as hints shown. focus_taken() comes after apply() has acted
// on c.focus.
void TForm1::show_session() {
    session_.set_hints_shown(ui_.hint_switch == nullptr || ui_.hint_switch->hints_shown());
    apply(controls_for(session_));
    session_.focus_taken();
}

void TForm1::apply(const Controls& c) {
    // The tool buttons are connected through clicked, which setChecked() does not emit, so
    // zeichnenButtonClick() is not run from here.
    tool_button(ui_, c)->setChecked(true);

    ui_.Panel1->setVisible(c.marking_bar);
    ui_.PaintBox1->setEnabled(c.marking_layer);
    ui_.PaintBox1->set_show_hint(c.marking_hint);
    ui_.Image->setToolTip(c.canvas_hint ? canvas_hint_text(language_) : QString());
    ui_.verschiebenbutton->setChecked(c.moving);
    // Changes a copy of the button's palette, so its other colours stay as they are.
    QPalette palette = ui_.verschiebenbutton->palette();
    palette.setColor(QPalette::ButtonText, c.moving ? Qt::red : Qt::black);
    ui_.verschiebenbutton->setPalette(palette);
    ui_.bmp_import_client_button->setVisible(c.import_button);

    ui_.Panel5->setVisible(c.text_bar);
    ui_.Texthint->setVisible(c.text_hint);
    ui_.caretimage->setVisible(c.caret);
    ui_.Schreibfeld->setVisible(c.text_field);
    ui_.tt_voransicht->setVisible(c.truetype_preview);
    show_character_palette(c);
    // An empty key sequence takes Delete away from the menu item, leaving the key to the focused
    // widget, such as Schreibfeld.
    ui_.Cut1->setShortcut(c.cut_on_delete ? QKeySequence(Qt::Key_Delete) : QKeySequence());
    ui_.desktop_cut->setEnabled(c.cut_on_delete);

    // One flag drives both buttons in opposite senses, so exactly one of the pair is shown.
    ui_.hweis->setVisible(c.white_fill_button);
    ui_.hschwarz->setVisible(!c.white_fill_button);
    // Each list shows the session's option; set to what it shows already, it stays silent.
    ui_.Stiftbreite->setCurrentIndex(c.pen_width - 1);
    ui_.CB_stifttyp->setCurrentIndex(line_style_item(c.line_style));
    ui_.CB_stifttyp->setVisible(c.line_style_chooser);
    (c.filled ? ui_.SolidBrush : ui_.ClearBrush)->setChecked(true);

    switch (c.cursor) {
        case CanvasCursor::Arrow:
            ui_.Image->setCursor(Qt::ArrowCursor);
            break;
        case CanvasCursor::Pen:
            // The width comes from the session rather than from c: width 3 gives kPenWidth1 + 2,
            // or the cross while no cursors are registered.
            ui_.Image->setCursor(pen_cursor());
            break;
        case CanvasCursor::Text:
            ui_.Image->setCursor(cursors().cursor(CursorRegistry::kText));
            break;
        case CanvasCursor::IBeam:
            ui_.Image->setCursor(Qt::IBeamCursor);
            break;
    }

    // Focus is set after the visibility changes above, so a text field opened in this pass is
    // already shown when it is asked to take the keys.
    switch (c.focus) {
        case KeyFocus::MarkKeys:
            ui_.mark_edit->setFocus();
            break;
        case KeyFocus::TextField:
            ui_.Schreibfeld->setFocus();
            break;
        case KeyFocus::CanvasArea:
            ui_.ScrollBox1->setFocus();
            break;
        case KeyFocus::Unchanged:
            break;
    }
}

}  // namespace monopx
