// The text tool's handlers of the main window: they place the caret and the edit field, and
// let TextTool (HP 48 fonts) or write_truetype_text (TrueType) put the typed text on the view.
// With an HP 48 font a character can also be typed by its code (ALT and the numeric keypad)
// or chosen in the character palette.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>

#include "app/canvas_widget.h"
#include "app/cursors.h"
#include "app/form1.h"
#include "app/hint_style.h"
#include "app/language/ui_text.h"
#include "app/memo_fit.h"
#include "app/user_dialogs.h"
#include "edit/hp48_charset.h"
#include "edit/qt/character_palette.h"
#include "edit/qt/truetype_text.h"
#include "platform/qt/qt_image.h"
#include "session/controls.h"

namespace monopx {

namespace {

// With TrueType the caret stands 10 view pixels left of and 9 above the press, and the text is
// written with its cell's top 10 above the press. With an HP 48 font the caret's right edge
// touches the first cell, its top one pixel above the cell's.
constexpr int kCaretLeft = -10;
constexpr int kCaretTop = -9;
constexpr int kTrueTypeTop = -10;
constexpr int kCaretWidth = 10;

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

// The preview shows the line typed so far at its place on the view exactly as ENTER will
// leave it: written without smoothing and snapped to the picture grid, on the picture under
// it. An empty line shows nothing.
void show_preview(const TForm1& form) {
    const Point text = form.session().text_position();
    const TrueTypePreview preview = truetype_preview(
        form.picture().Image(), Point{text.x, text.y + kTrueTypeTop},
        QString::fromStdString(form.session().pending_line()), form.truetype_font());
    QLabel* label = form.ui().tt_voransicht;
    if (preview.area.is_empty()) {
        label->setPixmap(QPixmap());
        label->resize(0, 0);
        return;
    }
    label->setPixmap(QPixmap::fromImage(to_qimage(preview.pixels)));
    label->setGeometry(preview.area.left + form.ui().Image->x(),
                       preview.area.top + form.ui().Image->y(), preview.area.width(),
                       preview.area.height());
}

// The digit of a key of the numeric keypad, with NumLock on (the digits) or off (the keys'
// other meanings, as ALT codes are typed on either).
std::optional<int> keypad_digit(const QKeyEvent& key) {
    if (!key.modifiers().testFlag(Qt::KeypadModifier)) {
        return std::nullopt;
    }
    const int k = key.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        return k - Qt::Key_0;
    }
    struct KeyDigit {
        int key;
        int digit;
    };
    static constexpr KeyDigit kWithoutNumLock[] = {
        {Qt::Key_Insert, 0}, {Qt::Key_End, 1},    {Qt::Key_Down, 2},  {Qt::Key_PageDown, 3},
        {Qt::Key_Left, 4},   {Qt::Key_Clear, 5},  {Qt::Key_Right, 6}, {Qt::Key_Home, 7},
        {Qt::Key_Up, 8},     {Qt::Key_PageUp, 9},
    };
    for (const KeyDigit& d : kWithoutNumLock) {
        if (d.key == k) {
            return d.digit;
        }
    }
    return std::nullopt;
}

// Keys that change how the others type, not keys of their own: they leave the digits be.
bool is_modifier_or_lock(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_NumLock:
        case Qt::Key_CapsLock:
        case Qt::Key_ScrollLock:
            return true;
        default:
            return false;
    }
}

// ALT and a code on the numeric keypad in the edit field: while ALT is held the keypad's
// digits go to the session instead of into the field, and when ALT goes up the code is
// typed. Any other key, or the focus leaving, drops the digits collected.
class AltCodeKeys : public QObject {
  public:
    AltCodeKeys(QLineEdit* field, EditorSession& session,
                std::function<void(std::uint8_t)> type_code)
        : QObject(field), session_(session), type_code_(std::move(type_code)) {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_Alt) {
                    if (!key->isAutoRepeat()) {
                        session_.cancel_alt_code();
                    }
                    return false;
                }
                if (is_modifier_or_lock(key->key())) {
                    return false;
                }
                const std::optional<int> digit = keypad_digit(*key);
                if (digit && key->modifiers().testFlag(Qt::AltModifier) &&
                    session_.alt_code_digit(*digit)) {
                    return true;
                }
                session_.cancel_alt_code();
                return false;
            }
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() != Qt::Key_Alt || key->isAutoRepeat()) {
                    return false;
                }
                if (const std::optional<std::uint8_t> code = session_.alt_code_released()) {
                    type_code_(*code);
                    return true;
                }
                return false;
            }
            case QEvent::FocusOut:
                session_.cancel_alt_code();
                return false;
            default:
                return false;
        }
    }

  private:
    EditorSession& session_;
    std::function<void(std::uint8_t)> type_code_;
};

// Tells the window when the user closes the palette's own window.
class PaletteCloseWatcher : public QObject {
  public:
    PaletteCloseWatcher(QWidget* palette, std::function<void()> closed)
        : QObject(palette), closed_(std::move(closed)) {
        palette->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            closed_();
        }
        return false;
    }

  private:
    std::function<void()> closed_;
};

CharacterPaletteTexts palette_texts(const LanguageTexts& texts) {
    return CharacterPaletteTexts{ui_text(texts.palette_title), ui_text(texts.palette_cell_hint),
                                 ui_text(texts.palette_empty_hint)};
}

// The TrueType line typed so far goes onto the view; only the glyphs' black pixels are set.
void write_pending_line(TForm1& form, EditorSession& session) {
    const Point text = session.text_position();
    MonoBitmap glyphs(Picture::kViewWidth, Picture::kViewHeight, Colour::White);
    write_truetype_text(glyphs, Point{text.x, text.y + kTrueTypeTop},
                        QString::fromStdString(session.pending_line()), form.truetype_font(),
                        Brush{Colour::White, BrushStyle::Clear});
    session.write_text_pixels(glyphs);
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
    ui_.tt_voransicht->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    new AltCodeKeys(ui_.Schreibfeld, session_, [this](std::uint8_t code) { type_hp48_code(code); });

    // The palette is a small window of its own that stays over the main window and does not
    // take the keyboard from the edit field. Its parent is the client area, which the window
    // deletes while the session is still there.
    ui_.character_palette =
        new CharacterPalette(palette_texts(language_texts(language_)), 2, centralWidget());
    ui_.character_palette->setObjectName(QStringLiteral("character_palette"));
    ui_.character_palette->setWindowFlags(Qt::Tool | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus);
    ui_.character_palette->setAttribute(Qt::WA_ShowWithoutActivating);
    ui_.character_palette->setAttribute(Qt::WA_AlwaysShowToolTips);
    new PaletteCloseWatcher(ui_.character_palette, [this] {
        session_.set_palette_open(false);
        show_session();
    });
    connect(ui_.character_palette, &CharacterPalette::code_chosen, this,
            [this](int code) { type_hp48_code(static_cast<std::uint8_t>(code)); });
    connect(ui_.Zeichentabelle, &QToolButton::clicked, this, [this] { ZeichentabelleClick(); });

    // The usage memo shows its lines whole in either language.
    // Arial of 11 pixels, given to the memo when it first shows.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    new MemoLineKeeper(*ui_.Texthint, arial);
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
    // The palette follows the font.
    show_session();
}

void TForm1::schriftwahlpopupDropDown() {
    schriftwahlpopup_hint_ = false;
}

void TForm1::SchriftartClick() {
    truetype_font_ = dialogs_.choose_font(this, truetype_font_);
    ui_.tt_voransicht->setFont(truetype_font_);
    show_preview(*this);
}

void TForm1::ZeichentabelleClick() {
    session_.set_palette_open(ui_.Zeichentabelle->isChecked());
    show_session();
}

void TForm1::type_hp48_code(std::uint8_t code) {
    if (!session_.text_field_open()) {
        return;
    }
    // Typed at the field's cursor like any other character, as its Unicode text.
    ui_.Schreibfeld->insert(QString::fromStdU32String(hp48_code_to_unicode(code)));
    ui_.Schreibfeld->setFocus();
}

void TForm1::show_character_palette(const Controls& controls) {
    CharacterPalette* palette = ui_.character_palette;
    ui_.Zeichentabelle->setEnabled(controls.palette_button);
    ui_.Zeichentabelle->setChecked(controls.character_palette);
    if (!controls.character_palette) {
        palette->hide();
        return;
    }
    palette->set_hp48_font(controls.palette_font);
    if (palette->isVisible()) {
        return;
    }
    // Beside the main window's right edge, moved into the screen where there is no room.
    // Its frame is taken as wide as the main window's.
    QPoint at = frameGeometry().topRight() + QPoint(8, 0);
    const QSize outer = palette->size() + (frameGeometry().size() - size());
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - outer.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - outer.height())));
    }
    palette->move(at);
    palette->show();
}

void TForm1::set_palette_texts(const LanguageTexts& texts) {
    ui_.character_palette->set_texts(palette_texts(texts));
}

void TForm1::place_text_caret(Point at) {
    const TextMode mode = session_.text_mode();
    const int height = mode == TextMode::TrueType ? font_pixel_height(truetype_font_)
                                                  : hp48_caret_height(text_mode_number(mode));
    const Point corner = mode == TextMode::TrueType ? Point{at.x + kCaretLeft, at.y + kCaretTop}
                                                    : Point{hp48_text_origin(at).x - kCaretWidth,
                                                            hp48_text_origin(at).y - 1};
    ui_.caretimage->setGeometry(corner.x + ui_.Image->x(), corner.y + ui_.Image->y(), kCaretWidth,
                                height);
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
        show_preview(*this);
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
        show_preview(*this);
    } else if (is_hp48_font(mode)) {
        session_.hp48_field_changed(typed.toStdU32String());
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
            write_pending_line(*this, session_);
            height = font_pixel_height(truetype_font_);
            session_.truetype_line_break(height);
        } else {
            session_.hp48_line_break();
            height = session_.text_cell_height();
        }
        ui_.caretimage->move(ui_.caretimage->x(), ui_.caretimage->y() + height);
        ui_.Schreibfeld->clear();
    } else {
        if (truetype) {
            write_pending_line(*this, session_);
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
