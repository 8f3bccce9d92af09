// The drawing tools' handlers of the main window: they read the tool bar, let DrawingTools
// work on the picture and show the result.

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
#include <algorithm>
#include <functional>

#include "app/canvas_widget.h"
#include "app/cursors.h"
#include "app/form1.h"
#include "picture/line_styles.h"
#include "platform/qt/qt_image.h"
#include "platform/status_text.h"

namespace monopx {

namespace {

// Calls back when the watched control receives the focus.
class FocusWatcher : public QObject {
  public:
    FocusWatcher(QObject* watched, std::function<void()> on_focus)
        : QObject(watched), on_focus_(std::move(on_focus)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            on_focus_();
        }
        return false;
    }

  private:
    std::function<void()> on_focus_;
};

// The status panels' texts in the current language, with the shown position of `at`.
QString origin_text(const TForm1& form, Point at) {
    return QString::fromStdString(
        status_text(form.text_slots.txt_origin, shown_coordinate(at.x), shown_coordinate(at.y)));
}
QString position_text(const TForm1& form, Point at) {
    return QString::fromStdString(
        status_text(form.text_slots.txt_position, shown_coordinate(at.x), shown_coordinate(at.y)));
}

// The marking layer steps back: no hint, no mouse, and the canvas below gets the clicks.
void disable_marking_layer(TForm1& form) {
    form.PaintBox1->set_show_hint(false);
    form.PaintBox1->setEnabled(false);
    form.PaintBox1->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    form.Panel1->hide();
}

// Whatever the marking, the clipboard and the text tool showed goes when a drawing tool is
// chosen.
void leave_other_tools(TForm1& form) {
    form.clipboard->move_done = false;
    form.set_moving(false);
    disable_marking_layer(form);
    form.bmp_import_client_button->hide();
    form.Texthint->hide();
    form.Cut1->setShortcut(QKeySequence(Qt::Key_Delete));
    form.hide_text_tool();
}

DrawTool tool_of(const TForm1& form, const QObject* sender, DrawTool unchanged) {
    if (sender == form.RoundRectButton)
        return DrawTool::RoundRect;
    if (sender == form.KreisButton)
        return DrawTool::Circle;
    if (sender == form.EllipseButton)
        return DrawTool::Ellipse;
    if (sender == form.RectangleButton)
        return DrawTool::Rectangle;
    if (sender == form.LineButton)
        return DrawTool::Line;
    if (sender == form.Stiftbutton)
        return DrawTool::Pen;
    return unchanged;
}

}  // namespace

void TForm1::connect_drawing() {
    for (QToolButton* b :
         {Stiftbutton, LineButton, RectangleButton, RoundRectButton, EllipseButton, KreisButton}) {
        connect(b, &QToolButton::clicked, this, [this, b] { zeichnenButtonClick(b); });
    }
    connect(Image, &CanvasWidget::pressed, this, &TForm1::FormMouseDown);
    connect(Image, &CanvasWidget::moved, this, &TForm1::FormMouseMove);
    connect(Image, &CanvasWidget::released, this, &TForm1::FormMouseUp);
    connect(Image, &CanvasWidget::clicked, this, &TForm1::ImageClick);
    connect(Stiftbreite, &QComboBox::currentIndexChanged, this, [this] { StiftbreiteChange(); });
    new FocusWatcher(Stiftbreite, [this] { StiftbreiteEnter(); });
    for (QToolButton* b : {hweis, hschwarz}) {
        connect(b, &QToolButton::clicked, this, [this, b] { hintergrundfarbeClick(b); });
    }
}

void TForm1::build_line_style_chooser(QWidget* tool_bar) {
    CB_stifttyp = new TBmpComboBox(tool_bar);
    CB_stifttyp->setObjectName(QStringLiteral("CB_stifttyp"));
    CB_stifttyp->setGeometry(88, 5, 97, 22);
    CB_stifttyp->set_item_style(TBmpComboBox::ItemStyle::OwnerDrawVariable);
    QFont times(QStringLiteral("Times New Roman"));
    times.setPixelSize(16);
    CB_stifttyp->setFont(times);
    CB_stifttyp->set_item_height(16);
    CB_stifttyp->setMaxVisibleItems(4);
    CB_stifttyp->setBmpItemWidth(kLineStylePieceWidth);
    CB_stifttyp->setBitmapStrip(to_qimage(line_style_strip()));
    CB_stifttyp->addItems({" ", " ", " ", " "});
}

DrawingOptions TForm1::drawing_options() const {
    DrawingOptions options;
    options.pen_width = std::clamp(Stiftbreite->currentText().toInt(), 1, 5);
    options.line_style = line_style_of_item(CB_stifttyp->currentIndex());
    options.filled = SolidBrush->isChecked();
    options.fill_colour = hschwarz->isHidden() ? Colour::White : Colour::Black;
    return options;
}

StrokeContext TForm1::stroke_context() const {
    return StrokeContext{text_mode, markierenbutton->isChecked()};
}

QCursor TForm1::pen_cursor() const {
    if (!cursors().registered()) {
        return QCursor(Qt::CrossCursor);
    }
    return cursors().cursor(CursorRegistry::kPenWidth1 - 1 + drawing_options().pen_width);
}

void TForm1::zeichnenButtonClick(QObject* sender) {
    leave_other_tools(*this);
    Image->setCursor(Qt::ArrowCursor);
    text_mode = 0;
    drawing.draw_tool = tool_of(*this, sender, drawing.draw_tool);
    if (sender == Stiftbutton) {
        Image->setCursor(pen_cursor());
    }
    picture_.snap_view();
    refresh_canvas();
}

void TForm1::FormMouseDown(MouseButton, ShiftState, Point at) {
    if (text_mode > 0) {
        place_text_caret(at);
    }
    Image->setToolTip(QString());
    // Pen width and style hold for the whole stroke, so that every preview can be removed
    // with the pen it was drawn with, even when the keyboard changes the lists meanwhile.
    drawing.options = drawing_options();
    drawing.press(picture_, undo_, at, stroke_context());
    Startpoint->setText(origin_text(*this, at));
    refresh_canvas();
}

void TForm1::FormMouseMove(ShiftState shift, Point at) {
    if (drawing.stroke_active) {
        drawing.move(picture_, shift, at, stroke_context());
        refresh_canvas();
    }
    zielpoint->setText(position_text(*this, at));
}

void TForm1::FormMouseUp(MouseButton button, ShiftState, Point at) {
    Image->setToolTip(QString());
    const DrawingOptions now = drawing_options();
    drawing.options.filled = now.filled;
    drawing.options.fill_colour = now.fill_colour;
    drawing.release(picture_, undo_, button, at, stroke_context());
    refresh_canvas();
}

void TForm1::ImageClick() {
    picture_.picture_modified = true;
    if (text_mode > 0) {
        open_text_field();
    }
}

void TForm1::StiftbreiteChange() {
    if (drawing.draw_tool == DrawTool::Pen) {
        Image->setCursor(pen_cursor());
    }
    // Line styles exist for width 1 only; wider lines are solid whatever the chooser holds.
    CB_stifttyp->setVisible(Stiftbreite->currentText() == QLatin1String("1"));
}

void TForm1::StiftbreiteEnter() {
    disable_marking_layer(*this);
}

void TForm1::hintergrundfarbeClick(QObject*) {
    if (!hschwarz->isHidden()) {
        hweis->show();
        hschwarz->hide();
    } else if (!hweis->isHidden()) {
        hweis->hide();
        hschwarz->show();
    }
}

}  // namespace monopx
