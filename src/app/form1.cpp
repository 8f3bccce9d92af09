#include "app/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/canvas_widget.h"
#include "app/cursors.h"
#include "app/hint_style.h"
#include "app/resource_pictures.h"
#include "app/resources.h"
#include "app/window_placement.h"
#include "platform/qt/busy_cursor.h"
#include "session/tool.h"

namespace monopx {

namespace {

constexpr int kClientWidth = 583;
constexpr int kClientHeight = 434;

// The popup (a dropped-down list, a menu) that `widget` lies in when that popup belongs to
// `window`; nullptr otherwise.
QWidget* popup_of(QWidget* widget, const QWidget* window) {
    QWidget* popup = widget->window();
    for (QWidget* w = popup; w != nullptr && w->windowType() == Qt::Popup;) {
        QWidget* owner = w->parentWidget();
        if (owner == nullptr) {
            return nullptr;
        }
        if (owner->window() == window) {
            return popup;
        }
        w = owner->window();
    }
    return nullptr;
}

// The edit keys of a text field (paste, copy, cut, select all, undo, redo).
bool is_edit_command(const QKeyEvent& key) {
    for (QKeySequence::StandardKey command :
         {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::SelectAll,
          QKeySequence::Undo, QKeySequence::Redo}) {
        if (key.matches(command)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TForm1::TForm1(EditorSession& session, UserDialogs& dialogs, ProgramPaths paths,
               QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      dialogs_(dialogs),
      paths_(std::move(paths)),
      arguments_(std::move(arguments)),
      cursors_(std::make_unique<CursorRegistry>()) {
    // The program's style goes in before the first control: set later, it would polish every
    // control of the window a second time.
    install_yellow_hints();
    init_resources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("HP48-Grafikerstellung"));
    setWindowIcon(resource_icon(QStringLiteral(":/images/monopx_icon.png")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont system_font = font();
    system_font.setPixelSize(12);
    setFont(system_font);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    build_tool_bars(client);
    build_calculator(client);
    build_hidden_helpers();
    build_status_panels(client);
    build_gallery_panel(client);
    build_menu();
    // Stacking: the marking layer over the canvas, the bars and messages over the case.
    ui_.PaintBox1->raise();
    for (QWidget* w :
         {static_cast<QWidget*>(ui_.Panel1), static_cast<QWidget*>(ui_.Panel5),
          static_cast<QWidget*>(ui_.Texthint), static_cast<QWidget*>(ui_.bmp_import_client_button),
          static_cast<QWidget*>(ui_.Prozentanzeige)}) {
        w->raise();
    }
    ui_.Schreibfeld->raise();

    connect_drawing();
    connect_files();
    connect_transfer();
    connect_import_preview();
    connect_transforms();
    connect_language();
    connect_help();
    connect_marking();
    connect_clipboard();
    connect_text();
    connect_printing();
    connect_gallery();
    qApp->installEventFilter(this);

    FormCreate();
    ui_.ScrollBox1->setFocus();
    // One line of menus above the client area. Before the window's first layout the menu bar
    // measures itself at a width and font it does not keep, and it would count the Help menu
    // behind its separator as a second line: its height is fixed to one line instead.
    menuBar()->ensurePolished();
    const int menu_height = menuBar()->heightForWidth(kClientWidth);
    menuBar()->setFixedHeight(menu_height);
    setFixedSize(kClientWidth, kClientHeight + menu_height);
    // Again at the first exposure, when the window system has told the frame's size.
    centre_frame_on_screen(*this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    // The controls' event filters and lambdas call into this window: they go while every
    // member they reach is still there, not after, when Qt deletes the children.
    delete centralWidget();
    for (QObject* child : findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWidgetType() && qobject_cast<QLayout*>(child) == nullptr) {
            delete child;
        }
    }
}

void TForm1::FormCreate() {
    session_.clear_modified();
    start_settings();
    ui_.Stiftbreite->setCurrentIndex(0);
    ui_.CB_stifttyp->setCurrentIndex(0);
    ui_.schriftwahlpopup->setCurrentIndex(2);
    ui_.Prozentanzeige->hide();
    ui_.Panel5->move(0, ui_.Panel5->y());
    set_current_file_name(QString());
    apply_current_language();
    show_session();
    show_hpg_size();
}

void TForm1::FormActivate() {
    cursors_->register_cursors();
    gallery_start_up_load();
}

void TForm1::FormShow() {
    restore_normal_cursor();
    open_from_command_line_ = 0;
    // The file is opened once the window is on the screen, so that a message about it
    // stands over the window and not alone before it (eventFilter).
    open_when_exposed_ = arguments_.size() == 1;
}

void TForm1::first_exposure() {
    if (!framed_) {
        framed_ = true;
        // The title bar and borders are known now: the whole frame is centred and kept on
        // the screen's available area.
        centre_frame_on_screen(*this);
    }
    if (open_when_exposed_) {
        open_when_exposed_ = false;
        // After this expose has painted the window.
        QTimer::singleShot(0, this, [this] { open_command_line_file(); });
    }
}

void TForm1::open_command_line_file() {
    open_from_command_line_ = 1;
    Open1Click(nullptr);
    open_from_command_line_ = 0;
}

void TForm1::FormKeyPress(QChar& key) {
    if (is_hp48_font(session_.text_mode()) && key.unicode() < 32 && key.unicode() != 8) {
        key = QChar(0);
    }
}

void TForm1::FormKeyDown(int key) {
    if (key == Qt::Key_F1) {
        show_help_contents();
    }
}

void TForm1::refresh_canvas() {
    ui_.Image->view_changed();
    ui_.PaintBox1->picture_changed();
    // Every handler that changed pixels comes here: the one place that notes the change.
    if (session_.note_changes()) {
        show_hpg_size();
    }
}

void TForm1::show_canvas_now() {
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    } else if (event->type() == QEvent::WindowDeactivate) {
        stroke_pairing_.end();  // a stroke whose release goes elsewhere
    }
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: every key typed anywhere in this window reaches FormKeyDown and
    // FormKeyPress before the focused control. A key the control ignores travels on to its
    // parents as the same event, which must be seen only once: only its first receiver, the
    // focused control (or the window itself when nothing has the focus), counts.
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        first_exposure();
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QMainWindow::eventFilter(watched, event);
    }
    if (static_cast<QWidget*>(watched)->window() != this) {
        // A popup of this window (a dropped-down list) keeps its keys, except F1: the help
        // opens from anywhere in the window, once the popup has gone.
        QWidget* popup = popup_of(static_cast<QWidget*>(watched), this);
        QWidget* focus = QApplication::focusWidget();
        const bool first =
            watched == (focus != nullptr && focus->window() == popup ? focus : popup);
        if (popup != nullptr && first && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            popup->close();
            FormKeyDown(Qt::Key_F1);
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    QWidget* first_receiver = QApplication::focusWidget();
    if (watched != (first_receiver != nullptr ? first_receiver : this)) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* key_event = static_cast<QKeyEvent*>(event);
    FormKeyDown(key_event->key());
    // The edit field's key-down comes before the key preview filters the typed character.
    if (watched == ui_.Schreibfeld) {
        const Qt::KeyboardModifiers m = key_event->modifiers();
        SchreibfeldKeyDown(key_event->key(), ShiftState{.shift = m.testFlag(Qt::ShiftModifier),
                                                        .ctrl = m.testFlag(Qt::ControlModifier),
                                                        .alt = m.testFlag(Qt::AltModifier)});
    }
    // Paste, copy and the other edit keys of a field carry a control character as their text
    // (Ctrl+V is 0x16); they are commands to the field, not characters typed.
    const QString text = is_edit_command(*key_event) ? QString() : key_event->text();
    if (text.size() == 1) {
        QChar typed = text.at(0);
        FormKeyPress(typed);
        if (typed.isNull()) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (ask_to_save_before_closing()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace monopx
