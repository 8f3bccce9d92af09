// The text tool's handlers of the main window: they place the caret and the edit field, and
// let TextTool (HP 48 fonts) or write_truetype_text (TrueType) put the typed text on the view.

#include <QAbstractItemView>
#include <QAction>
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
#include "app/hint_style.h"
#include "app/user_dialogs.h"
#include "edit/qt/truetype_text.h"
#include "session/controls.h"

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
    return form.ui().hint_switch == nullptr || form.ui().hint_switch->hints_shown();
}

// The preview lies on the view at the text's start, its top 10 above it.
void place_preview(TForm1& form) {
    const DrawingTools& drawing = form.session().drawing();
    form.ui().tt_voransicht->move(drawing.text_x + form.ui().Image->x(),
                                  drawing.text_y + form.ui().Image->y() + kTrueTypeTop);
}

// The TrueType line typed so far goes onto the view; only the glyphs' black pixels are set.
void write_pending_line(TForm1& form) {
    const DrawingTools& drawing = form.session().drawing();
    write_truetype_text(form.picture().Image(),
                        Point{drawing.text_x, drawing.text_y + kTrueTypeTop},
                        QString::fromStdString(form.session().pending_line()), form.truetype_font(),
                        Brush{Colour::White, BrushStyle::Clear});
}

}  // namespace

void TForm1::connect_text() {
    truetype_font_ = QFont(QStringLiteral("hpg"));
    truetype_font_.setPixelSize(24);
    ui_.tt_voransicht->setAutoFillBackground(true);
    QPalette white = ui_.tt_voransicht->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    ui_.tt_voransicht->setPalette(white);
    ui_.tt_voransicht->setFont(truetype_font_);
    ui_.caretimage->setScaledContents(true);
    ui_.caretimage->setCursor(Qt::IBeamCursor);
    ui_.Schreibfeld->setMaxLength(TextTool::kMaxLineLength);
    new FontListWatcher(
        ui_.schriftwahlpopup, [this] { return schriftwahlpopup_hint_; },
        [this] { schriftwahlpopupDropDown(); });
    connect(ui_.Schreibe, &QToolButton::clicked, this, [this] { SchreibeClick(); });
    connect(ui_.schriftwahlpopup, &QComboBox::currentIndexChanged, this,
            [this] { schriftwahlpopupChange(); });
    connect(ui_.Schriftart, &QToolButton::clicked, this, [this] { SchriftartClick(); });
    connect(ui_.Schreibfeld, &QLineEdit::textChanged, this, [this] { SchreibfeldChange(); });
}

void TForm1::SchreibeClick() {
    // A line left unfinished by the last use of the tool is dropped: no font is in use while
    // the field is cleared.
    session_.start_text_tool();
    ui_.Schreibfeld->clear();
    ui_.tt_voransicht->clear();
    session_.set_text_mode(text_mode_of_font_entry(ui_.schriftwahlpopup->currentIndex()));
    show_session();
}

void TForm1::schriftwahlpopupChange() {
    if (session_.tool() == Tool::Text) {
        session_.set_text_mode(text_mode_of_font_entry(ui_.schriftwahlpopup->currentIndex()));
    }
    schriftwahlpopup_hint_ = hints_on(*this);
}

void TForm1::schriftwahlpopupDropDown() {
    schriftwahlpopup_hint_ = false;
}

void TForm1::SchriftartClick() {
    truetype_font_ = dialogs_.choose_font(this, truetype_font_);
    ui_.tt_voransicht->setFont(truetype_font_);
    ui_.tt_voransicht->adjustSize();
}

void TForm1::place_text_caret(Point at) {
    const TextMode mode = session_.text_mode();
    const int height = mode == TextMode::TrueType ? font_pixel_height(truetype_font_)
                                                  : hp48_caret_height(text_mode_number(mode));
    ui_.caretimage->setGeometry(at.x + ui_.Image->x() + kCaretLeft,
                                at.y + ui_.Image->y() + kCaretTop, 10, height);
    ui_.caretimage->raise();
}

void TForm1::open_text_field() {
    session_.open_text_field();
    if (!session_.text_field_open()) {
        return;
    }
    if (session_.text_mode() == TextMode::TrueType) {
        ui_.tt_voransicht->setCursor(Qt::IBeamCursor);
        ui_.tt_voransicht->setFont(truetype_font_);
        place_preview(*this);
        ui_.tt_voransicht->raise();
    } else {
        ui_.Schreibfeld->setCursor(Qt::IBeamCursor);
        ui_.tt_voransicht->move(0, 0);
        ui_.Schreibfeld->clear();
    }
    show_session();
}

void TForm1::SchreibfeldChange() {
    const QString typed = ui_.Schreibfeld->text();
    const TextMode mode = session_.text_mode();
    if (mode == TextMode::TrueType) {
        session_.set_pending_line(typed.toStdString());
        place_preview(*this);
        ui_.tt_voransicht->setText(typed);
        ui_.tt_voransicht->adjustSize();
    } else if (is_hp48_font(mode)) {
        const DrawingTools& drawing = session_.drawing();
        session_.text_tool().text_changed(picture().Image(), drawing.text_x, drawing.text_y,
                                          text_mode_number(mode), typed.toLatin1().toStdString());
        refresh_canvas();
    }
}

bool TForm1::SchreibfeldKeyDown(int key, ShiftState shift) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    const bool truetype = session_.text_mode() == TextMode::TrueType;
    const bool line_break = shift.alt && !shift.shift && !shift.ctrl;
    if (line_break) {
        ui_.tt_voransicht->move(-100, ui_.tt_voransicht->y());
        int height = 0;
        if (truetype) {
            write_pending_line(*this);
            height = font_pixel_height(truetype_font_);
            session_.drawing().text_y += height;
        } else {
            session_.hp48_line_break();
            height = session_.text_tool().cell_height;
        }
        ui_.caretimage->move(ui_.caretimage->x(), ui_.caretimage->y() + height);
        ui_.Schreibfeld->clear();
    } else {
        if (truetype) {
            write_pending_line(*this);
        }
        session_.finish_text_line();
        ui_.Schreibfeld->clear();
        ui_.tt_voransicht->clear();
    }
    show_session();
    refresh_canvas();
    return true;
}

}  // namespace monopx
