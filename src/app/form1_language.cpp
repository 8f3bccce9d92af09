// Settings, language and the INFO dialog of the main window.

#include <QAction>

#include "app/form1.h"

namespace monopx {

void TForm1::connect_language() {
    connect(GelbeHinweiseausblenden1, &QAction::triggered, this,
            [this] { GelbeHinweiseausblenden1Click(); });
    connect(WhleSprache1, &QAction::triggered, this, [this] { WhleSprache1Click(); });
    connect(OnlenHilfe1, &QAction::triggered, this, [this] { OnlenHilfe1Click(); });
    connect(Info1, &QAction::triggered, this, [this] { Info1Click(); });
}

void TForm1::start_settings() {}
void TForm1::apply_current_language() {}
void TForm1::GelbeHinweiseausblenden1Click() {}
void TForm1::WhleSprache1Click() {}
void TForm1::OnlenHilfe1Click() {}
void TForm1::Info1Click() {}

}  // namespace monopx
