// The drawing tools' handlers of the main window: the tool bar's changes go to the session,
// the canvas's mouse events become strokes there, and the result is shown.

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "app/canvas_widget.h"
#include "app/cursors.h"
#include "app/form1.h"
#include "edit/qt/marking_layer.h"
#include "picture/line_styles.h"
#include "platform/qt/qt_image.h"
#include "platform/status_text.h"
#include "session/controls.h"

namespace monopx {

namespace {

// Calls back when the watched control receives the focus.
class FocusWatcher : public QObject {
  public:
    // The watched control becomes the parent and deletes the watcher with itself, so the caller
    // needs to keep no pointer to it.
    FocusWatcher(QObject* watched, std::function<void()> on_focus)
        : QObject(watched), on_focus_(std::move(on_focus)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            on_focus_();
        }
        // False lets the event go on to the control, which still has to handle its own focus
        // change.
        return false;
    }

  private:
    std::function<void()> on_focus_;
};

// The status panels' texts in the current language, with the shown position of `at`.
QString origin_text(const TForm1& form, Point at) {
    return QString::fromStdString(
        status_text(form.text_slots().txt_origin, shown_coordinate(at.x), shown_coordinate(at.y)));
}
QString position_text(const TForm1& form, Point at) {
    return QString::fromStdString(status_text(form.text_slots().txt_position,
                                              shown_coordinate(at.x), shown_coordinate(at.y)));
}

// While it lives, the canvas and the marking layer put each change on the screen at once.
class ShownAtOnce {
  public:
    ShownAtOnce(CanvasWidget* canvas, MarkingLayer* layer) : canvas_(canvas), layer_(layer) {
        canvas_->set_show_at_once(true);
        layer_->set_show_at_once(true);
    }
    ~ShownAtOnce() {
        canvas_->set_show_at_once(false);
        layer_->set_show_at_once(false);
    }
    ShownAtOnce(const ShownAtOnce&) = delete;
    ShownAtOnce& operator=(const ShownAtOnce&) = delete;

  private:
    CanvasWidget* canvas_;
    MarkingLayer* layer_;
};

// Recognises the shape by comparing the sender with the buttons' addresses. Any other sender, null
// included, gives `unchanged`, so the caller passes in the current shape to keep it.
DrawTool tool_of(const TForm1& form, const QObject* sender, DrawTool unchanged) {
    const Form1Ui& ui = form.ui();
    if (sender == ui.RoundRectButton)
        return DrawTool::RoundRect;
    if (sender == ui.KreisButton)
        return DrawTool::Circle;
    if (sender == ui.EllipseButton)
        return DrawTool::Ellipse;
    if (sender == ui.RectangleButton)
        return DrawTool::Rectangle;
    if (sender == ui.LineButton)
        return DrawTool::Line;
    if (sender == ui.Stiftbutton)
        return DrawTool::Pen;
    return unchanged;
}

}  // namespace

void TForm1::connect_drawing() {
    for (QToolButton* b : {ui_.Stiftbutton, ui_.LineButton, ui_.RectangleButton,
                           ui_.RoundRectButton, ui_.EllipseButton, ui_.KreisButton}) {
        connect(b, &QToolButton::clicked, this, [this, b] { zeichnenButtonClick(b); });
    }
    connect(ui_.Image, &CanvasWidget::pressed, this, &TForm1::FormMouseDown);
    connect(ui_.Image, &CanvasWidget::moved, this, &TForm1::FormMouseMove);
    connect(ui_.Image, &CanvasWidget::released, this, &TForm1::FormMouseUp);
    connect(ui_.Image, &CanvasWidget::clicked, this, &TForm1::ImageClick);
    connect(ui_.Stiftbreite, &QComboBox::currentIndexChanged, this,
            [this] { StiftbreiteChange(); });
    connect(ui_.CB_stifttyp, &QComboBox::currentIndexChanged, this,
            [this] { CB_stifttypChange(); });
    connect(ui_.SolidBrush, &QToolButton::toggled, this, [this] { brushClick(); });
    new FocusWatcher(ui_.Stiftbreite, [this] { StiftbreiteEnter(); });
    for (QToolButton* b : {ui_.hweis, ui_.hschwarz}) {
        connect(b, &QToolButton::clicked, this, [this, b] { hintergrundfarbeClick(b); });
    }
}

void TForm1::build_line_style_chooser(QWidget* tool_bar) {
    ui_.CB_stifttyp = new TBmpComboBox(tool_bar);
    ui_.CB_stifttyp->setObjectName(QStringLiteral("CB_stifttyp"));
    ui_.CB_stifttyp->setGeometry(88, 5, 97, 22);
    ui_.CB_stifttyp->set_item_style(TBmpComboBox::ItemStyle::OwnerDrawVariable);
    QFont times(QStringLiteral("Times New Roman"));
    times.setPixelSize(16);
    ui_.CB_stifttyp->setFont(times);
    ui_.CB_stifttyp->set_item_height(16);
    ui_.CB_stifttyp->setMaxVisibleItems(4);
    ui_.CB_stifttyp->setBmpItemWidth(kLineStylePieceWidth);
    ui_.CB_stifttyp->setBitmapStrip(to_qimage(line_style_strip()));
    // The entries have blank texts; what counts is the index, which drawing_options() turns into a
    // line style. All four fit into the open list without scrolling.
    ui_.CB_stifttyp->addItems({" ", " ", " ", " "});
}

QCursor TForm1::pen_cursor() const {
    if (!cursors().registered()) {
        return QCursor(Qt::CrossCursor);
    }
    // Width 1 gives kPenWidth1 itself and width 3 gives kPenWidth1 + 2. The clamped width keeps
    // the number within the five pen cursors.
    return cursors().cursor(CursorRegistry::kPenWidth1 - 1 + drawing_options().pen_width);
}

void TForm1::zeichnenButtonClick(QObject* sender) {
    session_.choose_shape(tool_of(*this, sender, session_.shape()));
    show_session();
    refresh_canvas();
}

void TForm1::FormMouseDown(MouseButton button, ShiftState shift, Point at) {
    if (session_.text_mode() != TextMode::Off) {
        place_text_caret(at);
    }
    // Pen width and style hold for the whole stroke, so that every preview can be removed
    // with the pen it was drawn with, even when the keyboard changes the lists meanwhile.
    session_.press(Surface::Canvas, button, shift, at);
    if (session_.stroke_active()) {
        stroke_pairing_.begin();
    }
    ui_.Startpoint->setText(origin_text(*this, at));
    show_session();
    refresh_canvas();
}

void TForm1::FormMouseMove(ShiftState shift, Point at) {
    if (session_.stroke_active()) {
        session_.move(Surface::Canvas, shift, at);
        {
            // The stroke's new pixels go to the screen before the status texts below change,
            // without waiting for a turn of the event loop.
            const ShownAtOnce at_once(ui_.Image, ui_.PaintBox1);
            refresh_canvas();
        }
        show_canvas_now();  // what could not be painted at once
    }
    ui_.zielpoint->setText(position_text(*this, at));
    show_calculator_position(at);
}

void TForm1::abandon_stroke() {
    if (!session_.stroke_active()) {
        return;
    }
    session_.abandon_stroke();
    stroke_pairing_.end();
    refresh_canvas();
}

void TForm1::FormMouseUp(MouseButton button, ShiftState shift, Point at) {
    session_.release(Surface::Canvas, button, shift, at);
    if (!session_.stroke_active()) {
        stroke_pairing_.end();
    }
    show_session();
    refresh_canvas();
}

void TForm1::ImageClick() {
    open_text_field();
}

void TForm1::StiftbreiteChange() {
    session_.set_pen_width(ui_.Stiftbreite->currentText().toInt());
    show_session();
}

void TForm1::CB_stifttypChange() {
    session_.set_line_style(line_style_of_item(ui_.CB_stifttyp->currentIndex()));
    show_session();
}

void TForm1::brushClick() {
    session_.set_filled(ui_.SolidBrush->isChecked());
    show_session();
}

void TForm1::StiftbreiteEnter() {
    // The marking steps back while the width is chosen.
    if (session_.tool() == Tool::Mark) {
        session_.enter(Tool::Draw);
    }
    show_session();
}

// The sender does not matter: apply() shows just one of the two buttons at a time, so a click on
// either one asks for the other colour.
void TForm1::hintergrundfarbeClick(QObject*) {
    session_.toggle_fill_colour();
    show_session();
}

}  // namespace monopx
