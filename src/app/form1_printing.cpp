// The print command of the main window: the preview dialog places the picture on an A4 sheet
// and prints it.

#include <QAction>

#include "app/form1.h"
#include "app/user_dialogs.h"
#include "platform/qt/qt_image.h"
#include "printing/qt/druckvorschau.h"

namespace monopx {

void TForm1::connect_printing() {
    connect(ui_.Print1, &QAction::triggered, this, [this] { Print1Click(); });
}

void TForm1::create_print_preview() {
    if (ui_.Form_Druckvorschau == nullptr) {
        ui_.Form_Druckvorschau = new TForm_Druckvorschau(dialogs_, this);
        ui_.Form_Druckvorschau->set_language(language_);
    }
}

void TForm1::Print1Click() {
    create_print_preview();
    ui_.Form_Druckvorschau->set_picture(to_qimage(picture().Image()));
    dialogs_.show_print_preview(*ui_.Form_Druckvorschau);
}

}  // namespace monopx
