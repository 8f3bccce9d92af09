// The file commands of the main window.

#include <QAction>

#include "app/form1.h"

namespace monopx {

void TForm1::connect_files() {
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(Open1); });
    connect(ImportierenBMP1, &QAction::triggered, this, [this] { Open1Click(ImportierenBMP1); });
    connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(Saveas1, &QAction::triggered, this, [this] { Saveas1Click(); });
    connect(Dateischlieen1, &QAction::triggered, this, [this] { Dateischlieen1Click(); });
    connect(SpeichernalsHPGrafik1, &QAction::triggered, this,
            [this] { SpeichernalsHPGrafik1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
}

void TForm1::Open1Click(QObject*) {}
void TForm1::Save1Click() {}
void TForm1::Saveas1Click() {}
void TForm1::SpeichernalsHPGrafik1Click() {}
void TForm1::Dateischlieen1Click() {}
void TForm1::Exit1Click() { close(); }
bool TForm1::ask_to_save_before_closing() { return true; }

}  // namespace monopx
