#include "edit/qt/truetype_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "picture/picture.h"
#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

constexpr int kScale = Picture::kScale;

// The font as the text is rasterised for a one-bit screen: no smoothing, and the outlines
// fitted to the pixel grid in both directions, so that thin stems and bars become whole
// pixels instead of grey ones that a threshold would drop.
QFont one_bit_font(const QFont& font) {
    QFont sharp = font;
    sharp.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    sharp.setHintingPreference(QFont::PreferFullHinting);
    return sharp;
}

// The grid line at or before `view` (view pixels; also for negative ones).
int grid_floor(int view) {
    return view >= 0 ? view / kScale * kScale : -((-view + kScale - 1) / kScale * kScale);
}

// The text's glyphs at picture resolution, black on white; a null image for an empty text.
QImage rasterise(const QString& text, const QFont& font) {
    if (text.isEmpty()) {
        return QImage();
    }
    const QFont sharp = one_bit_font(font);
    const QFontMetrics metrics(sharp);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    if (width <= 0 || height <= 0) {
        return QImage();
    }
    QImage cell(width, height, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(sharp);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
    return cell;
}

}  // namespace

int font_pixel_height(const QFont& font) {
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return kScale * pixels;
}

Rect truetype_text_cell(Point at, const QString& text, const QFont& font) {
    const int left = grid_floor(at.x);
    const int top = grid_floor(at.y);
    if (text.isEmpty()) {
        return Rect{left, top, left, top};
    }
    const QFontMetrics metrics(one_bit_font(font));
    return Rect{left, top, left + kScale * std::max(metrics.horizontalAdvance(text), 0),
                top + kScale * std::max(metrics.height(), 0)};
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
    preview.area = cell.intersected(written.Image().bounds());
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
    const QImage cell = rasterise(text, font);
    if (cell.isNull()) {
        return;
    }
    const MonoBitmap glyphs = to_mono(cell);
    const bool opaque = brush.style == BrushStyle::Solid;
    const int left = grid_floor(at.x);
    const int top = grid_floor(at.y);
    for (int y = 0; y < glyphs.height(); ++y) {
        for (int x = 0; x < glyphs.width(); ++x) {
            const bool black = glyphs.pixel(x, y) == Colour::Black;
            if (!black && !opaque) {
                continue;
            }
            const Colour colour = black ? Colour::Black : brush.colour;
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    target.set_pixel_clipped(left + kScale * x + dx, top + kScale * y + dy, colour);
                }
            }
        }
    }
}

}  // namespace monopx
