// What the window shows beside the status panels' own texts: the pointer's picture pixel as
// the calculator names it, and the size of the HPG file the picture would give.

#include <QLabel>

#include "app/form1.h"
#include "files/hpg_writer.h"
#include "platform/status_text.h"

namespace monopx {

void TForm1::show_calculator_position(Point at) {
    const int x = picture_coordinate(at.x);
    const int y = picture_coordinate(at.y);
    if (at.x < 0 || at.y < 0 || x >= Picture::kWidth || y >= Picture::kHeight) {
        ui_.hp48_position->clear();
        return;
    }
    ui_.hp48_position->setText(QString::fromStdString(calculator_position_text(x, y)));
}

void TForm1::show_hpg_size() {
    // Made after each change of the picture, not on pointer moves: a scan and a text of at
    // most a few kilobytes.
    const std::size_t bytes = hpg_text(scan_view(picture().Image())).size();
    ui_.hpg_size->setText(QStringLiteral("HPG: %1 Bytes").arg(bytes));
}

}  // namespace monopx
