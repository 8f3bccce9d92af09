// The marking tool's handlers of the main window.

#include <QToolButton>

#include "app/form1.h"

namespace monopx {

void TForm1::connect_marking() {
    connect(markierenbutton, &QToolButton::clicked, this, [this] { markierenbuttonClick(); });
}

void TForm1::markierenbuttonClick() {}

std::optional<Rect> TForm1::marked_area() const { return std::nullopt; }

}  // namespace monopx
