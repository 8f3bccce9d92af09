#pragma once

#include <QDialog>

#include "app/language/language.h"

class QLabel;
class QPushButton;

namespace monopx {

// The language dialog of the first run: "Deutsch" or "English". Its texts are the same in
// both languages. Client area 283 x 104; places in pixels of the client area.
class TSprachauswahl : public QDialog {
    Q_OBJECT

  public:
    explicit TSprachauswahl(QWidget* parent = nullptr);
    ~TSprachauswahl() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;  // "Deutsch"
    QPushButton* Button2 = nullptr;  // "English"

    // The choice; English until a button chooses, so closing the dialog otherwise means
    // English.
    Language language() const { return language_; }

    void Button1Click();
    void Button2Click();

  protected:
    // Turns every hourglass of the start-up (the splash's and the dialog's own) back into the
    // arrow while the dialog waits for a choice.
    void showEvent(QShowEvent* event) override;

  private:
    void restore_cursor();

    Language language_ = Language::English;
    bool waiting_cursor_ = false;
};

// Shows the language dialog modally and returns the language chosen.
Language ask_language(QWidget* parent = nullptr);

}  // namespace monopx
