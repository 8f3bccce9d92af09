#include "app/hourglass_cursor.h"

#include <QBitmap>
#include <QImage>
#include <array>

namespace monopx {

namespace {

// '#' black, '.' white, ' ' transparent.
constexpr std::array<const char*, 22> kHourglass = {
    "#################", "#################", " #.............# ", " #.............# ",
    " #.###########.# ", " ##.#########.## ", "  ##.#######.##  ", "   ##.#####.##   ",
    "    ##.###.##    ", "     ##.#.##     ", "      ##.##      ", "      ##.##      ",
    "     ##...##     ", "    ##..#..##    ", "   ##...#...##   ", "  ##....#....##  ",
    " ##.....#.....## ", " #.....###.....# ", " #...#######...# ", " #.###########.# ",
    "#################", "#################",
};
constexpr int kSize = 32;
constexpr int kLeft = 7;
constexpr int kTop = 5;
// The middle of the neck.
constexpr int kHotX = kLeft + 8;
constexpr int kHotY = kTop + 11;

// One of the two bitmaps: bit 1 where `set` says.
QImage hourglass_bits(bool (*set)(char)) {
    // QBitmap::fromImage reads index 1 as "set" where the colour table says index 0 is white
    // and index 1 black.
    QImage bits(kSize, kSize, QImage::Format_MonoLSB);
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bits.fill(0);
    for (int row = 0; row < static_cast<int>(kHourglass.size()); ++row) {
        for (int column = 0; kHourglass[row][column] != '\0'; ++column) {
            if (set(kHourglass[row][column])) {
                bits.setPixel(kLeft + column, kTop + row, 1);
            }
        }
    }
    return bits;
}

// Bit 1 draws black.
QImage black_bits() {
    return hourglass_bits([](char c) { return c == '#'; });
}

// Bit 1 makes the pixel visible.
QImage visible_bits() {
    return hourglass_bits([](char c) { return c != ' '; });
}

}  // namespace

QCursor start_up_hourglass() {
    return QCursor(QBitmap::fromImage(black_bits()), QBitmap::fromImage(visible_bits()), kHotX,
                   kHotY);
}

bool is_start_up_hourglass(const QCursor* cursor) {
    return cursor != nullptr && cursor->shape() == Qt::BitmapCursor &&
           cursor->hotSpot() == QPoint(kHotX, kHotY) &&
           cursor->bitmap().toImage().convertToFormat(QImage::Format_MonoLSB) ==
               QBitmap::fromImage(black_bits()).toImage().convertToFormat(QImage::Format_MonoLSB);
}

}  // namespace monopx
