#include "app/splash/intro.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "app/hourglass_cursor.h"
#include "app/splash/gradient.h"
#include "app/splash/gradient_painter.h"
#include "app/splash/gradient_view.h"
#include "app/splash/server_background.h"

namespace monopx {

namespace {

constexpr int kPanelWidth = 313;
constexpr int kPanelHeight = 89;

// Arial at 19 pixels; where Arial is missing a wider face may stand in, and it is shrunk so
// that `text` fits `width`. Each size measured loads the face in that size, so the size that
// fits is worked out from the first measure (the advance grows with the size) and only
// checked, not searched pixel by pixel.
QFont fitting_font(const QString& text, int width) {
    constexpr int kSize = 19;
    constexpr int kSmallest = 9;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kSize);
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance <= width) {
        return font;
    }
    int size = std::max(kSmallest, kSize * width / advance);
    font.setPixelSize(size);
    while (size > kSmallest && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPixelSize(--size);
    }
    return font;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(fitting_font(text, place.width()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setGeometry(place);
    return label;
}

}  // namespace

TIntro::TIntro(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      server_background_(std::make_unique<ServerBackground>()) {
    setObjectName(QStringLiteral("Intro"));
    setWindowTitle(QStringLiteral("Intro"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);

    Image1 = new GradientView(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->installEventFilter(this);

    // Raised outside, lowered inside: the inner frame sits one pixel in from the edge.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(56, 80, kPanelWidth, kPanelHeight);
    auto* inner = new QFrame(Panel1);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->setLineWidth(1);
    inner->setGeometry(1, 1, kPanelWidth - 2, kPanelHeight - 2);

    // The X server starts filling the picture while the labels below load their font.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
    }
    if (server_background_->begin(*this, splash_gradient_plan(size()))) {
        server_picture_size_ = size();
    }

    Label1 = make_label(Panel1, "Label1", QStringLiteral("Das Programm wird geladen!"),
                        QRect(41, 18, 246, 22));
    Label2 = make_label(Panel1, "Label2", QStringLiteral("Bitte haben Sie ein wenig Geduld."),
                        QRect(17, 50, 284, 22));
}

TIntro::~TIntro() = default;

void TIntro::show_in_front() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
    }
    FormActivate();
    // On an X server the server is handed the whole picture, by a thread of its own, and
    // paints the window by itself: nothing to wait for.
    showFullScreen();
    painted_by_server_ = hand_picture_to_server();
    raise();
    activateWindow();
    FormActivate();
    // Else the first paint needs the window system's expose. Painting flushes the picture to
    // the window system, which draws it while the program goes on creating its windows.
    if (!painted_ && !painted_by_server_) {
        QEventLoop waiting;
        QTimer::singleShot(kPaintWaitMs, &waiting, &QEventLoop::quit);
        paint_wait_ = &waiting;
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
        paint_wait_ = nullptr;
    }
}

void TIntro::FormActivate() {
    // A dialog that waits for the user (the language choice) keeps its arrow, even when the
    // window system activates the splash behind it.
    const QCursor* cursor = QApplication::overrideCursor();
    const bool user_asked = QApplication::activeModalWidget() != nullptr;
    if (!user_asked && !is_start_up_hourglass(cursor)) {
        QApplication::setOverrideCursor(start_up_hourglass());
    }
    Image1->setGeometry(rect());
    Image1->show_gradient();

    const QScreen* on = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QSize screen_size = on != nullptr ? on->geometry().size() : size();
    const QRect bounds = Panel1->geometry();
    const Rect placed =
        rechteck_aktion("screen_center",
                        Rect{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                             bounds.top() + bounds.height()},
                        ScreenSize{screen_size.width(), screen_size.height()});
    Panel1->setGeometry(placed.left, placed.top, placed.width(), placed.height());
}

bool TIntro::hand_picture_to_server() {
    if (panel_picture_.isNull()) {
        panel_picture_ = Panel1->grab().toImage();
    }
    const bool begun = server_picture_size_ == size() ||
                       server_background_->begin(*this, splash_gradient_plan(size()));
    // A later picture (another screen size) is begun afresh.
    server_picture_size_ = QSize();
    if (!begun ||
        !server_background_->finish(panel_picture_, Panel1->pos(), [this] { paint_with_qt(); })) {
        return false;
    }
    // Qt paints nothing of this window any more: no backing store of the screen's size.
    setAttribute(Qt::WA_PaintOnScreen);
    Image1->hide();
    Panel1->hide();
    return true;
}

void TIntro::paint_with_qt() {
    painted_by_server_ = false;
    setAttribute(Qt::WA_PaintOnScreen, false);
    Image1->show();
    Panel1->show();
    Image1->show_gradient();
    update();
}

QPaintEngine* TIntro::paintEngine() const {
    return painted_by_server_ ? nullptr : QWidget::paintEngine();
}

void TIntro::paintEvent(QPaintEvent* /*event*/) {
    // The children paint the picture, or the X server does from the window's background.
}

bool TIntro::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return QWidget::event(event);
}

bool TIntro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::Paint) {
        // The window's whole picture is painted and flushed before this event's dispatch ends.
        painted_ = true;
        if (paint_wait_ != nullptr) {
            paint_wait_->quit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TIntro::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Image1->setGeometry(rect());
    if (painted_by_server_) {
        FormActivate();
        hand_picture_to_server();
    } else if (Image1->planned_size().isValid()) {
        Image1->show_gradient();
    }
}

}  // namespace monopx
