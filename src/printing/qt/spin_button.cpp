/*
 * Builds two arrow buttons as children of one widget, passes their clicks on as its own signals
 * and places them anew at each resize.
 */
#include "printing/qt/spin_button.h"

#include <QToolButton>

namespace monopx {

namespace {

QToolButton* make_arrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click on an arrow leaves the keyboard focus where it was, for instance in the edit field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent),
      up_(make_arrow(this, Qt::UpArrow, "up")),
      down_(make_arrow(this, Qt::DownArrow, "down")) {
    connect(up_, &QToolButton::clicked, this, &SpinButton::up_clicked);
    connect(down_, &QToolButton::clicked, this, &SpinButton::down_clicked);
}

void SpinButton::resizeEvent(QResizeEvent*) {
    // The upper half for the up arrow, the rest for the down arrow.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // Subtracting keeps an odd height filled: 25 pixels give 12 and 13.
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace monopx
