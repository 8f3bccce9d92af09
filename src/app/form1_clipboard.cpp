// The clipboard commands and moving a cut-out.

#include <QAction>
#include <QPushButton>

#include "app/form1.h"

namespace monopx {

void TForm1::connect_clipboard() {
    connect(Cut1, &QAction::triggered, this, [this] { Cut1Click(); });
    connect(Copy1, &QAction::triggered, this, [this] { Copy1Click(); });
    connect(Paste1, &QAction::triggered, this, [this] { Paste1Click(); });
    connect(loeschenbutton, &QPushButton::clicked, this, [this] { Cut1Click(); });
    connect(kopierenbutton, &QPushButton::clicked, this, [this] { Copy1Click(); });
    connect(Einfuegenbutton, &QPushButton::clicked, this, [this] { Paste1Click(); });
    connect(verschiebenbutton, &QPushButton::clicked, this, [this] { verschiebenbuttonClick(); });
    connect(bmp_import_client_button, &QPushButton::clicked, this,
            [this] { bmp_import_client_buttonClick(); });
}

void TForm1::Cut1Click() {}
void TForm1::Copy1Click() {}
void TForm1::Paste1Click() {}
void TForm1::verschiebenbuttonClick() {}
void TForm1::bmp_import_client_buttonClick() {}

}  // namespace monopx
