#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace monopx {

// The information dialog: product name, date of the last revision and version beside a
// picture of the calculator; the language switch sets its labels by object name. Places in
// pixels of the client area.
class TINFO : public QDialog {
    Q_OBJECT

  public:
    explicit TINFO(QWidget* parent = nullptr);

    QToolButton* SpeedButton1 = nullptr;  // the picture, 97 x 93
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;  // "Produktname:"
    QLabel* iProduktname = nullptr;
    QLabel* Label2 = nullptr;  // "Überarbeitet am:"
    QLabel* iueberarbeitet = nullptr;
    QLabel* Label3 = nullptr;  // "Versionsnummer"
    QLabel* iVersion = nullptr;
    QLabel* Label4 = nullptr;  // what the program is for
    QLabel* Label5 = nullptr;  // where the help is
    QPushButton* okbutton = nullptr;

    // Gives the two lines below the version the height their texts need (both wrap at the
    // panel's width) and grows the panel and the dialog to hold them; runs at each showing.
    void fit_texts();

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace monopx
