/*
 * Keeps one picture and paints it over the whole widget; replacing it only asks for a repaint,
 * which paintEvent() does later.
 */
#include "printing/qt/picture_box.h"

#include <QPainter>

namespace monopx {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::set_picture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(rect(), picture_);
}

}  // namespace monopx
