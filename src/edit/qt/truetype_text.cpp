#include "edit/qt/truetype_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_image.h"

namespace monopx {

int font_pixel_height(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

void write_truetype_text(MonoBitmap& target, Point at, const QString& text, const QFont& font,
                         const Brush& brush) {
    if (text.isEmpty()) {
        return;
    }
    QFont sharp = font;
    sharp.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(sharp);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    if (width <= 0 || height <= 0) {
        return;
    }
    QImage cell(width, height, QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(sharp);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), text);
    }
    const MonoBitmap glyphs = to_mono(cell);
    const bool opaque = brush.style == BrushStyle::Solid;
    for (int y = 0; y < glyphs.height(); ++y) {
        for (int x = 0; x < glyphs.width(); ++x) {
            if (glyphs.pixel(x, y) == Colour::Black) {
                target.set_pixel_clipped(at.x + x, at.y + y, Colour::Black);
            } else if (opaque) {
                target.set_pixel_clipped(at.x + x, at.y + y, brush.colour);
            }
        }
    }
}

}  // namespace monopx
