// The help commands of the main window.

#include <QAction>

#include "app/form1.h"

namespace monopx {

void TForm1::connect_help() {
    connect(Inhalt1, &QAction::triggered, this, [this] { Inhalt1Click(); });
    connect(SinnundZweck1, &QAction::triggered, this, [this] { SinnundZweck1Click(); });
    connect(WiekommtdieGrafikindenHP1, &QAction::triggered, this,
            [this] { WiekommtdieGrafikindenHP1Click(); });
}

void TForm1::Inhalt1Click() {}
void TForm1::SinnundZweck1Click() {}
void TForm1::WiekommtdieGrafikindenHP1Click() {}
void TForm1::show_help_contents() {}

}  // namespace monopx
