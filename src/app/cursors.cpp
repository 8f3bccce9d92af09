/*
 * Turns outline pictures from the resources into two-colour mouse cursors and hands them out by
 * number. register_cursors() walks the picture table and passes each loaded image through
 * outline_cursor(); cursor() only looks up the stored result, so it gives the arrow until
 * registration has run.
 */
#include "app/cursors.h"

#include <QBitmap>
#include <QImage>

#include "app/resource_pictures.h"
#include "platform/grey_level.h"

namespace monopx {

namespace {

struct CursorPicture {
    int number;
    const char* resource;
    int hot_x;
    int hot_y;
};

constexpr CursorPicture kPictures[] = {
    {CursorRegistry::kText, "cursor_text", 2, 15},
    {CursorRegistry::kPenWidth1 + 0, "cursor_kreis1", 15, 15},
    {CursorRegistry::kPenWidth1 + 1, "cursor_kreis2", 15, 15},
    {CursorRegistry::kPenWidth1 + 2, "cursor_kreis3", 15, 15},
    {CursorRegistry::kPenWidth1 + 3, "cursor_kreis4", 15, 15},
    {CursorRegistry::kPenWidth1 + 4, "cursor_kreis5", 15, 15},
};

// Positions outside the picture count as not outline, so outline_cursor() can probe all neighbours
// of an edge pixel, such as (-1, -1) from (0, 0), without a bounds check of its own.
bool is_outline(const QImage& picture, int x, int y) {
    if (!picture.valid(x, y)) {
        return false;
    }
    const QRgb c = picture.pixel(x, y);
    return is_black(qRed(c), qGreen(c), qBlue(c), qAlpha(c));
}

}  // namespace

QCursor outline_cursor(const QImage& picture, int hot_x, int hot_y) {
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // QBitmap::fromImage reads index 1 as "set" only where the colour table says index 0 is
    // white and index 1 black; with Qt's default table (0 black, 1 white) it inverts every bit.
    const QList<QRgb> white_black = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    QImage bits(source.size(), QImage::Format_MonoLSB);
    QImage mask(source.size(), QImage::Format_MonoLSB);
    bits.setColorTable(white_black);
    mask.setColorTable(white_black);
    // A new QImage holds uninitialised memory and the loop below writes only ones, so both must be
    // cleared first.
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            bool near_outline = false;
            // A pixel is visible if it or one of its eight neighbours is outline; visible pixels
            // whose bit stays 0 form the white rim. A lone outline pixel at (5, 5) makes (4, 4) to
            // (6, 6) visible: black in the middle, white around it.
            for (int dy = -1; dy <= 1 && !near_outline; ++dy) {
                for (int dx = -1; dx <= 1 && !near_outline; ++dx) {
                    near_outline = is_outline(source, x + dx, y + dy);
                }
            }
            // QBitmap: bit 1 is drawn in the foreground (black), mask 1 makes it visible.
            if (is_outline(source, x, y)) {
                bits.setPixel(x, y, 1);
            }
            if (near_outline) {
                mask.setPixel(x, y, 1);
            }
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hot_x, hot_y);
}

void CursorRegistry::register_cursors() {
    cursors_.clear();
    for (const auto& p : kPictures) {
        const QImage picture =
            resource_image(QStringLiteral(":/images/%1.png").arg(QLatin1String(p.resource)));
        cursors_[p.number] =
            picture.isNull() ? QCursor(Qt::CrossCursor) : outline_cursor(picture, p.hot_x, p.hot_y);
    }
}

QCursor CursorRegistry::cursor(int number) const {
    auto found = cursors_.find(number);
    return found == cursors_.end() ? QCursor(Qt::ArrowCursor) : found->second;
}

}  // namespace monopx
