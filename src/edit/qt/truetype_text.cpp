/*
 * Measures, renders and previews system-font text on one-bit bitmaps. Measuring and drawing both
 * use the same unsmoothed copy of the font, so the cell that is measured is the cell that gets
 * painted. The preview does not imitate the drawing: it runs the real write on a scratch picture,
 * snaps that and cuts out the grid-aligned box. Nothing is kept between calls.
 */
#include "edit/qt/truetype_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "picture/picture.h"
#include "platform/qt/qt_image.h"

namespace monopx {

int font_pixel_height(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

namespace {

// The font as the text is written: without smoothing.
QFont sharp_font(const QFont& font) {
    QFont sharp = font;
    sharp.setStyleStrategy(QFont::NoAntialias);
    return sharp;
}

// The grid line at or before `view` (view pixels; also for negative ones).
int grid_floor(int view) {
    const int k = Picture::kScale;
    // Integer division truncates toward zero, so a negative value is first rounded up in
    // magnitude: with a scale of 3, 4 gives 3 and -4 gives -6.
    return view >= 0 ? view / k * k : -((-view + k - 1) / k * k);
}

int grid_ceil(int view) {
    // Mirrors the floor: with a scale of 3, 4 is negated to -4, floored to -6 and returned as 6.
    return -grid_floor(-view);
}

}  // namespace

Rect truetype_text_cell(Point at, const QString& text, const QFont& font) {
    if (text.isEmpty()) {
        return Rect{at.x, at.y, at.x, at.y};
    }
    const QFontMetrics metrics(sharp_font(font));
    return Rect{at.x, at.y, at.x + std::max(metrics.horizontalAdvance(text), 0),
                at.y + std::max(metrics.height(), 0)};
}

TrueTypePreview truetype_preview(const MonoBitmap& view, Point at, const QString& text,
                                 const QFont& font) {
    const Rect cell = truetype_text_cell(at, text, font);
    TrueTypePreview preview;
    if (cell.is_empty()) {
        return preview;
    }
    // Written and snapped exactly as ENTER does it, in a picture of its own.
    Picture written;
    written.Image() = view;
    write_truetype_text(written.Image(), at, text, font, Brush{Colour::White, BrushStyle::Clear});
    written.snap_view();
    preview.area = Rect{grid_floor(cell.left), grid_floor(cell.top), grid_ceil(cell.right),
                        grid_ceil(cell.bottom)}
                       .intersected(written.Image().bounds());
    // A cell wholly outside the view has nothing left after clipping; resetting the area gives
    // callers one plain empty result, without pixels.
    if (preview.area.is_empty()) {
        preview.area = Rect{};
        return preview;
    }
    preview.pixels = MonoBitmap(preview.area.width(), preview.area.height());
    Canvas(preview.pixels)
        .copy_rect(Rect{0, 0, preview.area.width(), preview.area.height()}, written.Image(),
                   preview.area);
    return preview;
}

void write_truetype_text(MonoBitmap& target, Point at, const QString& text, const QFont& font,
                         const Brush& brush) {
    if (text.isEmpty()) {
        return;
    }
    const QFont sharp = sharp_font(font);
    const QFontMetrics metrics(sharp);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    if (width <= 0 || height <= 0) {
        return;
    }
    QImage cell(width, height, QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
        // The inner scope ends the painter before to_mono reads the image.
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(sharp);
        painter.setPen(Qt::black);
        // drawText takes the baseline, so the ascent puts the top of the line at row 0 of the
        // cell.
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
