// The help commands of the main window: each opens the program's own help viewer, a window of
// the main window, at its page in the language of `help_file_`.

#include <QAction>

#include "app/form1.h"
#include "app/help/help_topics.h"
#include "app/help/help_viewer.h"

namespace monopx {

void TForm1::connect_help() {
    connect(ui_.Inhalt1, &QAction::triggered, this, [this] { Inhalt1Click(); });
    connect(ui_.SinnundZweck1, &QAction::triggered, this, [this] { SinnundZweck1Click(); });
    connect(ui_.WiekommtdieGrafikindenHP1, &QAction::triggered, this,
            [this] { WiekommtdieGrafikindenHP1Click(); });
}

void TForm1::Inhalt1Click() {
    show_help(help_file_, kHelpShowContext, 1, this);
}

void TForm1::SinnundZweck1Click() {
    show_help(help_file_, kHelpShowContext, 4, this);
}

void TForm1::WiekommtdieGrafikindenHP1Click() {
    show_help(help_file_, kHelpShowContext, 5, this);
}

void TForm1::show_help_contents() {
    show_help(help_file_, kHelpContents, 1, this);
}

}  // namespace monopx
