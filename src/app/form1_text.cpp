// The text tool's handlers of the main window: they place the caret and the edit field, and
// let TextTool (HP 48 fonts) or write_truetype_text (TrueType) put the typed text on the view.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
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
#include "app/hint_style.h"
#include "edit/qt/truetype_text.h"

namespace monopx {

namespace {

// The caret stands 10 view pixels left of and 9 above the press; TrueType text is written
// with its cell's top 10 above the press.
constexpr int kCaretLeft = -10;
constexpr int kCaretTop = -9;
constexpr int kTrueTypeTop = -10;

// Keeps the hint of the font list away while it is dropped down, and reports the drop-down.
// It is a child of the list and never touches the window for events other than these two,
// so it stays harmless while the window is being destroyed.
class FontListWatcher : public QObject {
  public:
    FontListWatcher(QComboBox* list, std::function<bool()> hint_allowed,
                    std::function<void()> dropped_down)
        : QObject(list),
          list_(list),
          hint_allowed_(std::move(hint_allowed)),
          dropped_down_(std::move(dropped_down)) {
        list->installEventFilter(this);
        popup_ = list->view()->window();
        popup_->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::ToolTip) {
            return !hint_allowed_();
        }
        if (watched == popup_ && event->type() == QEvent::Show) {
            dropped_down_();
        }
        return false;
    }

  private:
    QComboBox* list_;
    QObject* popup_ = nullptr;
    std::function<bool()> hint_allowed_;
    std::function<void()> dropped_down_;
};

bool hints_on(const TForm1& form) {
    return form.hint_switch == nullptr || form.hint_switch->hints_shown();
}

QCursor text_cursor(const TForm1& form) {
    return form.cursors().cursor(CursorRegistry::kText);
}

// The preview lies on the view at the text's start, its top 10 above it.
void place_preview(TForm1& form) {
    form.tt_voransicht->move(form.drawing.text_x + form.Image->x(),
                             form.drawing.text_y + form.Image->y() + kTrueTypeTop);
}

void write_pending_line(TForm1& form) {
    write_truetype_text(
        form.picture().Image(), Point{form.drawing.text_x, form.drawing.text_y + kTrueTypeTop},
        form.tt_voransicht->text(), form.FontDialog1, form.picture().image_canvas().brush);
}

}  // namespace

void TForm1::connect_text() {
    FontDialog1 = QFont(QStringLiteral("hpg"));
    FontDialog1.setPixelSize(24);
    tt_voransicht->setAutoFillBackground(true);
    QPalette white = tt_voransicht->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    tt_voransicht->setPalette(white);
    tt_voransicht->setFont(FontDialog1);
    caretimage->setScaledContents(true);
    caretimage->setCursor(Qt::IBeamCursor);
    Schreibfeld->setMaxLength(TextTool::kMaxLineLength);
    new FontListWatcher(
        schriftwahlpopup, [this] { return schriftwahlpopup_hint; },
        [this] { schriftwahlpopupDropDown(); });
    connect(Schreibe, &QToolButton::clicked, this, [this] { SchreibeClick(); });
    connect(schriftwahlpopup, &QComboBox::currentIndexChanged, this,
            [this] { schriftwahlpopupChange(); });
    connect(Schriftart, &QToolButton::clicked, this, [this] { SchriftartClick(); });
    connect(Schreibfeld, &QLineEdit::textChanged, this, [this] { SchreibfeldChange(); });
}

void TForm1::SchreibeClick() {
    clipboard->move_done = false;
    set_moving(false);
    PaintBox1->set_show_hint(false);
    PaintBox1->setEnabled(false);
    PaintBox1->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Image->setCursor(text_cursor(*this));
    Panel1->hide();
    Panel5->show();
    Cut1->setShortcut(QKeySequence());
    if (hints_on(*this)) {
        bmp_import_client_button->hide();
        Texthint->show();
    }
    // A line left unfinished by the last use of the tool is dropped.
    text_mode = 0;
    Schreibfeld->clear();
    tt_voransicht->clear();
    text_mode = schriftwahlpopup->currentIndex() + 1;
    text_tool.reset();
}

void TForm1::hide_text_tool() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{caretimage, Panel5, Schreibfeld, tt_voransicht}) {
        w->hide();
    }
}

void TForm1::schriftwahlpopupChange() {
    text_mode = schriftwahlpopup->currentIndex() + 1;
    text_tool.reset();
    schriftwahlpopup_hint = hints_on(*this);
}

void TForm1::schriftwahlpopupDropDown() {
    schriftwahlpopup_hint = false;
}

void TForm1::SchriftartClick() {
    Panel1->hide();
    FontDialog1 = run_font_dialog ? run_font_dialog(FontDialog1)
                                  : QFontDialog::getFont(nullptr, FontDialog1, this);
    tt_voransicht->setFont(FontDialog1);
    tt_voransicht->adjustSize();
}

void TForm1::place_text_caret(Point at) {
    const int height =
        text_mode == 1 ? font_pixel_height(FontDialog1) : hp48_caret_height(text_mode);
    caretimage->setGeometry(at.x + Image->x() + kCaretLeft, at.y + Image->y() + kCaretTop, 10,
                            height);
    caretimage->show();
    caretimage->raise();
    if (hints_on(*this)) {
        Texthint->show();
    }
}

void TForm1::open_text_field() {
    Image->setCursor(Qt::IBeamCursor);
    Cut1->setShortcut(QKeySequence());
    if (text_mode == 1) {
        tt_voransicht->setCursor(Qt::IBeamCursor);
        tt_voransicht->setFont(FontDialog1);
        place_preview(*this);
        tt_voransicht->show();
        tt_voransicht->raise();
    } else {
        Schreibfeld->setCursor(Qt::IBeamCursor);
        text_tool.reset();
        tt_voransicht->move(0, 0);
        Schreibfeld->clear();
    }
    Schreibfeld->show();
    Schreibfeld->setFocus();
}

void TForm1::SchreibfeldChange() {
    const QString typed = Schreibfeld->text();
    if (text_mode == 1) {
        place_preview(*this);
        tt_voransicht->setText(typed);
        tt_voransicht->adjustSize();
    } else if (text_mode >= 2) {
        text_tool.text_changed(picture_.Image(), drawing.text_x, drawing.text_y, text_mode,
                               typed.toLatin1().toStdString());
        refresh_canvas();
    }
}

bool TForm1::SchreibfeldKeyDown(int key, ShiftState shift) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    const bool line_break = shift.alt && !shift.shift && !shift.ctrl;
    if (line_break) {
        tt_voransicht->hide();
        tt_voransicht->move(-100, tt_voransicht->y());
        picture_.image_canvas().brush.style = BrushStyle::Clear;
        if (text_mode == 1) {
            write_pending_line(*this);
            const int height = font_pixel_height(FontDialog1);
            drawing.text_y += height;
            caretimage->move(caretimage->x(), caretimage->y() + height);
        } else {
            // The font's own line height, also before the first character of the line.
            text_tool.cell_height = hp48_caret_height(text_mode);
            text_tool.line_break();
            caretimage->move(caretimage->x(), caretimage->y() + text_tool.cell_height);
        }
        tt_voransicht->show();
        Schreibfeld->clear();
    } else {
        if (text_mode == 1) {
            tt_voransicht->hide();
            write_pending_line(*this);
        }
        Schreibfeld->hide();
        // The keys go back to the canvas area, not to whichever control comes next.
        ScrollBox1->setFocus();
        text_tool.reset();
        Schreibfeld->clear();
        tt_voransicht->clear();
        Cut1->setShortcut(QKeySequence(Qt::Key_Delete));
        Image->setCursor(text_cursor(*this));
        tt_voransicht->hide();
        caretimage->hide();
        Texthint->hide();
        picture_.snap_view();
        undo_.record_result(picture_);
    }
    refresh_canvas();
    return true;
}

}  // namespace monopx
