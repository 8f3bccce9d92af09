/*
 * Builds a complete one-bit bitmap file in memory: headers, two palette entries, then the pixel
 * rows. All numbers go through put16 and put32, which write the lowest byte first, so the order of
 * the calls is the file layout itself.
 */
#include "files/bmp_writer.h"

#include <cstdint>

namespace monopx {

namespace {

void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::string bmp_bytes(const MonoBitmap& bitmap) {
    constexpr std::uint32_t kHeaderSize = 14 + 40 + 2 * 4;
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dpi
    const auto width = static_cast<std::uint32_t>(bitmap.width());
    const auto height = static_cast<std::uint32_t>(bitmap.height());
    // A width of 393 gives 424 / 32 = 13 words, so 52 bytes a row.
    const std::uint32_t stride = (width + 31) / 32 * 4;
    const std::uint32_t image_size = stride * height;

    std::string out;
    out.reserve(kHeaderSize + image_size);
    out += "BM";
    put32(out, kHeaderSize + image_size);
    put32(out, 0);
    put32(out, kHeaderSize);
    put32(out, 40);
    put32(out, width);
    // A positive height declares the rows bottom-up, which the loop below must match.
    put32(out, height);
    put16(out, 1);  // planes
    put16(out, 1);  // bits per pixel
    put32(out, 0);  // no compression
    put32(out, image_size);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, 2);           // colours used
    put32(out, 2);           // colours important
    put32(out, 0x00000000);  // colour 0: black
    put32(out, 0x00FFFFFF);  // colour 1: white

    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const std::uint8_t* row = bitmap.row(y);
        std::string line(stride, '\0');
        for (int x = 0; x < bitmap.width(); ++x) {
            if (row[x] != 0) {
                // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1. Padding
                // bits stay 0.
                line[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        out += line;
    }
    return out;
}

}  // namespace monopx
