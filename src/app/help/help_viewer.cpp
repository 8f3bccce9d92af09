#include "app/help/help_viewer.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/language/ui_text.h"
#include "app/resources.h"
#include "app/window_placement.h"
#include "messages/window_texts.h"

namespace monopx {

namespace {

constexpr int kViewerWidth = 680;
constexpr int kViewerHeight = 560;
// Room the window manager's frame takes around the window (borders and title bar), kept free
// when the screen is too small for the whole viewer (640 x 480).
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

// The viewer's size on `screen`: the usual one, or less where the screen's available area,
// less the frame, is smaller.
QSize viewer_size(const QScreen* screen) {
    QSize size(kViewerWidth, kViewerHeight);
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(QSize(room.width() - kFrameWidth, room.height() - kFrameHeight));
    }
    return size;
}

const char* const kPageStyle =
    "body { font-size: 10pt; }"
    "h1 { font-size: 16pt; }"
    "h2 { font-size: 13pt; margin-top: 14px; }"
    "h3 { font-size: 11pt; }"
    "pre { background-color: #f0f0e8; }"
    "th { background-color: #e8e8e0; text-align: left; }";

QToolButton* make_button(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

QUrl page_url(HelpLanguage language, const QString& page) {
    return QUrl(QString::fromStdString(help_page_url(language, page.toStdString())));
}

// Gives each owner one viewer, reused by later calls and deleted with its owner. Only direct
// children are searched, so a viewer that belongs to a widget deeper inside the owner is not taken
// for the owner's own.
HelpViewer* viewer_of(QWidget* owner) {
    if (owner != nullptr) {
        if (auto* viewer = owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly)) {
            return viewer;
        }
        return new HelpViewer(owner);
    }
    // Without an owner there is one viewer for the whole program, gone when it is closed.
    static QPointer<HelpViewer> lone;
    // The QPointer becomes null when closing deletes the viewer, so the next call builds a new one
    // instead of using a dangling pointer.
    if (lone.isNull()) {
        lone = new HelpViewer();
        lone->setAttribute(Qt::WA_DeleteOnClose);
    }
    return lone.data();
}

// The top-left corner that centres a window of `size` on `over` (screen coordinates), moved
// as little as needed to keep it on the screen's available area.
QPoint centred_on(const QRect& over, const QSize& size, const QScreen* screen) {
    // With no screen known the result is centred but not limited to a visible area. Over a 1000 x
    // 800 rectangle at (0, 0), whose QRect centre is (499, 399), a 680 x 560 window goes to (159,
    // 119).
    if (screen == nullptr) {
        return over.center() - QPoint(size.width() / 2, size.height() / 2);
    }
    return centred_top_left(over, size, screen->availableGeometry());
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    init_resources();
    setObjectName(QStringLiteral("HelpViewer"));
    resize(viewer_size(QGuiApplication::primaryScreen()));

    back_ = make_button(this, "back", QStyle::SP_ArrowBack);
    forward_ = make_button(this, "forward", QStyle::SP_ArrowForward);
    contents_ = make_button(this, "contents", QStyle::SP_DirHomeIcon);
    back_->setEnabled(false);
    forward_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("help_browser"));
    browser_->setOpenExternalLinks(true);
    browser_->document()->setDefaultStyleSheet(QString::fromLatin1(kPageStyle));
    browser_->document()->setDocumentMargin(10);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(4, 4, 4, 0);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents_);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(browser_);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QToolButton::clicked, this, &HelpViewer::show_contents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });
    label_buttons();
}

// Loads a page and brings the buttons into its language. language_ must be set before
// label_buttons, which reads it. has_page_ stays false until the first page, so that the initial
// value of language_ is not mistaken for a change.
void HelpViewer::show_page(HelpLanguage language, const QString& page) {
    const bool language_changed = has_page_ && language != language_;
    language_ = language;
    label_buttons();
    browser_->setSource(page_url(language, page));
    // Clearing comes after setSource because the browser keeps the current page as its only entry.
    // Done earlier, the page in the old language would stay in the history, and Back would lead to
    // it under buttons labelled in the new one.
    if (language_changed) {
        browser_->clearHistory();
    }
    has_page_ = true;
}

// Loads the contents as an ordinary page, so Back returns to the page shown before.
void HelpViewer::show_contents() {
    browser_->setSource(page_url(language_, QString::fromLatin1(help_page(HelpTopic::Contents))));
}

void HelpViewer::label_buttons() {
    const Language language =
        language_ == HelpLanguage::German ? Language::German : Language::English;
    const auto text = [language](WindowText which) { return ui_text(words(which, language)); };
    back_->setText(text(WindowText::HelpBack));
    forward_->setText(text(WindowText::HelpForward));
    contents_->setText(text(WindowText::HelpContents));
}

// Returns false when the file name has no language or the command no topic. Both are checked
// before a viewer is looked up, so a refused request creates no window and leaves an open one
// unchanged.
bool show_help(const QString& help_file_name, int command, int data, QWidget* owner) {
    const std::optional<HelpLanguage> language = help_language(help_file_name.toStdString());
    const std::optional<HelpTopic> topic = help_topic(command, data);
    if (!language || !topic) {
        return false;
    }
    HelpViewer* viewer = viewer_of(owner);
    viewer->show_page(*language, QString::fromLatin1(help_page(*topic)));
    // Closing a viewer that has an owner only hides it, so it is centred again the next time it is
    // opened. Without an owner there is nothing to centre on, and the placement is left to the
    // window system.
    if (!viewer->isVisible() && owner != nullptr) {
        // Where the user looks; once open, the viewer stays where the user put it.
        // move() places the frame, whose size is known once the viewer has been shown.
        viewer->move(centred_on(owner->window()->frameGeometry(),
                                viewer->frameGeometry().size().expandedTo(viewer->size()),
                                owner->window()->screen()));
    }
    viewer->show();
    // show() does nothing for a viewer that is already open, so these two calls bring it out from
    // behind other windows and ask for the keyboard focus.
    viewer->raise();
    viewer->activateWindow();
    return true;
}

}  // namespace monopx
