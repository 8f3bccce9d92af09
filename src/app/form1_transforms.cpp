// Undo and the transforms of the main window.

#include <QAction>

#include "app/form1.h"

namespace monopx {

void TForm1::connect_transforms() {
    connect(Invertieren1, &QAction::triggered, this, [this] { Invertieren1Click(); });
    for (QAction* a : {Horizontalspiegel, Vertikalspiegeln}) {
        connect(a, &QAction::triggered, this, [this, a] { SpiegelnClick(a); });
    }
    for (QAction* a : {Drehenum_R, Drehenum_l}) {
        connect(a, &QAction::triggered, this, [this, a] { Drehenum90Click(a); });
    }
    for (QAction* a : {Rueckgaengigplus, Rueckgaengigminus}) {
        connect(a, &QAction::triggered, this, [this, a] { RueckaengigClick(a); });
    }
}

void TForm1::Invertieren1Click() {}
void TForm1::SpiegelnClick(QObject*) {}
void TForm1::Drehenum90Click(QObject*) {}
void TForm1::RueckaengigClick(QObject*) {}

}  // namespace monopx
