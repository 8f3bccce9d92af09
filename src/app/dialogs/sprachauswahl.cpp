#include "app/dialogs/sprachauswahl.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/hourglass_cursor.h"
#include "app/language/ui_text.h"
#include "messages/window_texts.h"
#include "platform/qt/busy_cursor.h"

namespace monopx {

TSprachauswahl::TSprachauswahl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Sprachauswahl"));
    // Shown before a language is chosen: the texts of both languages at once.
    const auto column = [](WindowText row, Language language) {
        return ui_text(words(row, language));
    };
    setWindowTitle(column(WindowText::LanguageDialogTitle, Language::German));
    // The system font of height 13 includes its internal leading: 12 pixels of letters.
    QFont system_font = font();
    system_font.setPixelSize(12);
    setFont(system_font);
    setFixedSize(283, 104);

    Label1 = new QLabel(column(WindowText::LanguageQuestion, Language::English), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(48, 16);
    Label1->adjustSize();
    Label2 = new QLabel(column(WindowText::LanguageQuestion, Language::German), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(32, 40);
    Label2->adjustSize();

    Button1 = new QPushButton(column(WindowText::LanguageName, Language::German), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(16, 72, 113, 25);
    Button2 = new QPushButton(column(WindowText::LanguageName, Language::English), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(152, 72, 113, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // From its creation until it shows, the program is busy starting.
    QApplication::setOverrideCursor(start_up_hourglass());
    waiting_cursor_ = true;
}

TSprachauswahl::~TSprachauswahl() {
    restore_cursor();
}

void TSprachauswahl::Button1Click() {
    language_ = Language::German;
    accept();
}

void TSprachauswahl::Button2Click() {
    language_ = Language::English;
    accept();
}

void TSprachauswahl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog waits for the user: the arrow, also in place of the splash's hourglass, which
    // nobody else takes back before the main window shows.
    waiting_cursor_ = false;
    restore_normal_cursor();
}

void TSprachauswahl::restore_cursor() {
    if (waiting_cursor_) {
        waiting_cursor_ = false;
        QApplication::restoreOverrideCursor();
    }
}

Language ask_language(QWidget* parent) {
    TSprachauswahl dialog(parent);
    dialog.exec();
    return dialog.language();
}

}  // namespace monopx
