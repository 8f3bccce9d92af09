#include "app/splash/intro.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <iterator>
#include <vector>

#include "app/hourglass_cursor.h"
#include "app/splash/gradient.h"
#include "app/splash/gradient_painter.h"
#include "app/splash/gradient_view.h"
#include "app/splash/panel_lines.h"
#include "app/splash/server_background.h"

namespace monopx {

namespace {

constexpr int kPanelWidth = 313;
constexpr int kPanelHeight = 89;

const PanelLine kLines[] = {
    {QStringLiteral("Das Programm wird geladen!"), QRect(41, 18, 246, 22)},
    {QStringLiteral("Bitte haben Sie ein wenig Geduld."), QRect(17, 50, 284, 22)},
};

// The label's font is given once the lines are laid out (TIntro::take_lines).
QLabel* make_label(QWidget* parent, const char* name, const PanelLine& line) {
    auto* label = new QLabel(line.text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setGeometry(line.place);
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

    // The X server starts filling the picture while the lines' font is loaded.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
    }
    if (server_background_->begin(*this, splash_gradient_plan(size()))) {
        server_picture_size_ = size();
    }

    // The lines are laid out and drawn on the panel's picture by a thread of its own, whose
    // font cache goes with it; the labels show them where Qt paints the splash.
    QImage panel = Panel1->grab().toImage();
    lines_ = std::make_unique<PanelLinesPainter>(
        std::move(panel), std::vector<PanelLine>(std::begin(kLines), std::end(kLines)));
    Label1 = make_label(Panel1, "Label1", kLines[0]);
    Label2 = make_label(Panel1, "Label2", kLines[1]);
}

TIntro::~TIntro() = default;

void TIntro::show_in_front() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
    }
    FormActivate();
    // Where Qt paints the labels, they need the lines' fonts before they are shown.
    if (server_picture_size_ != size()) {
        take_lines();
    }
    // On an X server the server is handed the whole picture, by a thread of its own, and
    // paints the window by itself: nothing to wait for.
    showFullScreen();
    painted_by_server_ = hand_picture_to_server();
    if (!painted_by_server_) {
        take_lines();
    }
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

void TIntro::take_lines() {
    if (lines_taken_) {
        return;
    }
    lines_taken_ = true;
    const PanelWithLines& drawn = lines_->result();
    Label1->setFont(drawn.fonts.at(0));
    Label2->setFont(drawn.fonts.at(1));
}

const QImage& TIntro::panel_picture() {
    return lines_->result().picture;
}

bool TIntro::hand_picture_to_server() {
    const bool begun = server_picture_size_ == size() ||
                       server_background_->begin(*this, splash_gradient_plan(size()));
    // A later picture (another screen size) is begun afresh.
    server_picture_size_ = QSize();
    // The painting thread waits for the lines, not this one: the program goes on meanwhile.
    PanelLinesPainter* lines = lines_.get();
    if (!begun || !server_background_->finish([lines] { return lines->result().picture; },
                                              Panel1->pos(), [this] { paint_with_qt(); })) {
        return false;
    }
    // Qt paints nothing of this window any more: no backing store of the screen's size.
    setAttribute(Qt::WA_PaintOnScreen);
    Image1->hide();
    Panel1->hide();
    return true;
}

void TIntro::paint_with_qt() {
    take_lines();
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
