#include "app/dialogs/info_dialog.h"

#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "app/language/language_texts.h"
#include "app/language/ui_text.h"
#include "app/resource_pictures.h"
#include "messages/window_texts.h"

namespace monopx {

namespace {

// The sizes fit together: 8 + 132 for the panel, 8 of gap, 25 for the button and 8 below give 181.
// Across, the panel's 113 + 232 and a margin of 8 give 353. Change one and the others must follow.
constexpr int kClientWidth = 353;
constexpr int kClientHeight = 181;
constexpr int kPanelHeight = 132;
constexpr int kPanelBottomGap = 4;  // below the last line, inside the panel
constexpr int kGapAboveButton = 8;  // between the panel and the OK button
constexpr int kGapBelowButton = 8;  // between the OK button and the dialog's bottom edge
constexpr auto kPicture = ":/images/info_picture.png";

// The label belongs to its parent, which deletes it. The object name must stay as it is, because
// texts are assigned through it.
QLabel* make_label(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                   int h) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, h);
    return label;
}

}  // namespace

TINFO::TINFO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("INFO"));
    QFont system_font = font();
    system_font.setPixelSize(12);
    setFont(system_font);
    setFixedSize(kClientWidth, kClientHeight);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(8, 8, 97, 93);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    if (QFile::exists(QString::fromLatin1(kPicture))) {
        SpeedButton1->setIcon(resource_icon(QString::fromLatin1(kPicture)));
        SpeedButton1->setIconSize(QSize(93, 89));
    }

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(113, 8, 232, kPanelHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Label1 = make_label(Panel1, "Label1", QString(), 8, 8, 216, 16);
    iProduktname = make_label(Panel1, "iProduktname", QString(), 8, 24, 216, 16);
    QFont bold = iProduktname->font();
    bold.setBold(true);
    iProduktname->setFont(bold);
    Label2 = make_label(Panel1, "Label2", QString(), 8, 46, 110, 16);
    iueberarbeitet = make_label(Panel1, "iueberarbeitet", QString(), 120, 46, 104, 16);
    Label3 = make_label(Panel1, "Label3", QString(), 8, 64, 110, 16);
    iVersion = make_label(Panel1, "iVersion", QString(), 120, 64, 104, 16);
    Label4 = make_label(Panel1, "Label4", QString(), 8, 84, 216, 28);
    Label4->setWordWrap(true);
    Label5 = make_label(Panel1, "Label5", QString(), 8, 112, 216, 16);

    Label5->setWordWrap(true);

    okbutton = new QPushButton(QStringLiteral("OK"), this);
    okbutton->setObjectName(QStringLiteral("okbutton"));
    okbutton->setGeometry(8, 148, kClientWidth - 16, 25);
    okbutton->setDefault(true);
    connect(okbutton, &QPushButton::clicked, this, &QDialog::accept);
    // Made with the German texts of the language table; the language switch replaces them.
    setWindowTitle(ui_text(words(WindowText::InfoTitle, Language::German)));
    for (const NamedText& text : language_texts(Language::German).info_labels) {
        if (auto* label = Panel1->findChild<QLabel*>(QString::fromStdString(text.name))) {
            label->setText(ui_text(text.text));
        }
    }
    // Fitted when shown: laying the texts out loads the dialog's font, which the start does
    // not show.
}

void TINFO::fit_texts() {
    // The two lines below the version take the height their texts need in the dialog's font;
    // the panel, the OK button and the dialog grow with them, never below their first size.
    int top = Label4->y();
    for (QLabel* label : {Label4, Label5}) {
        // The height of the wrapped text at the label's present width, which therefore must be set
        // beforehand.
        const int needed = label->heightForWidth(label->width());
        label->setGeometry(label->x(), top, label->width(), std::max(needed, 16));
        // QRect::bottom() is the last row inside, hence the + 1: Label4 at 84 with height 28 ends
        // at 111, and Label5 starts at 112.
        top = label->geometry().bottom() + 1;
    }
    // If Label4 needs 42 pixels and Label5 16, top ends at 142 and the panel becomes 146 high. The
    // button then moves to 162 and the dialog grows to 195.
    const int panel_height = std::max(kPanelHeight, top + kPanelBottomGap);
    Panel1->resize(Panel1->width(), panel_height);
    const int button_top = Panel1->geometry().bottom() + 1 + kGapAboveButton;
    okbutton->move(okbutton->x(), button_top);
    setFixedSize(kClientWidth,
                 std::max(kClientHeight, okbutton->geometry().bottom() + 1 + kGapBelowButton));
}

void TINFO::showEvent(QShowEvent* event) {
    // The language switch sets the texts while the dialog is hidden.
    fit_texts();
    QDialog::showEvent(event);
}

}  // namespace monopx
