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

#include "app/splash/gradient.h"
#include "app/splash/gradient_view.h"

namespace monopx {

namespace {

constexpr int kPanelWidth = 313;
constexpr int kPanelHeight = 89;

QLabel* make_label(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(19);
    // Where Arial is missing a wider face may stand in: shrink it until the line fits its place.
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(text) > place.width()) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setGeometry(place);
    return label;
}

}  // namespace

TIntro::TIntro(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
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
    showFullScreen();
    raise();
    activateWindow();
    FormActivate();
    // The first paint needs the window system's expose. Painting flushes the picture to the
    // window system, which draws it while the program goes on creating its windows.
    if (!painted_) {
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
    if (!user_asked && (cursor == nullptr || cursor->shape() != Qt::WaitCursor)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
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
    if (Image1->planned_size().isValid()) {
        Image1->show_gradient();
    }
}

}  // namespace monopx
