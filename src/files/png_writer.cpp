/*
 * Encodes a bitmap as a PNG in memory. png_bytes owns the libpng structures and the PngEncoding,
 * encode packs and writes the rows, and append collects what libpng puts out. An error jumps back
 * into encode, and the partial output is dropped.
 */
#include "files/png_writer.h"

#include <png.h>

#include <algorithm>
#include <vector>

namespace monopx {

namespace {

struct PngEncoding {
    std::string bytes;
    std::vector<png_byte> row;
};

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* e = static_cast<PngEncoding*>(png_get_io_ptr(png));
    e->bytes.append(reinterpret_cast<const char*>(data), length);
}

// Nothing to do for memory, but needed: given a null pointer, libpng would use its default, which
// treats the user pointer as a FILE.
void flush(png_structp) {}

// Returns false after an error. Only plain values live in this frame, which png_error may jump
// back to.
bool encode(png_structp png, png_infop info, const MonoBitmap& bitmap, PngEncoding& e) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &e, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
                 static_cast<png_uint_32>(bitmap.height()), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height(); ++y) {
        // Bits are only ever set below, so the previous row must be cleared first.
        std::fill(e.row.begin(), e.row.end(), png_byte{0});
        const std::uint8_t* in = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            if (in[x] == static_cast<std::uint8_t>(Colour::White)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                e.row[static_cast<std::size_t>(x / 8)] |= static_cast<png_byte>(0x80 >> (x % 8));
            }
        }
        png_write_row(png, e.row.data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::string png_bytes(const MonoBitmap& bitmap) {
    if (bitmap.width() < 1 || bitmap.height() < 1) {
        return {};
    }
    PngEncoding e;
    // Rounded up to whole bytes: a width of 131 needs 17.
    e.row.resize((static_cast<std::size_t>(bitmap.width()) + 7) / 8);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return {};
    }
    png_infop info = png_create_info_struct(png);
    const bool ok = info != nullptr && encode(png, info, bitmap, e);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return ok ? std::move(e.bytes) : std::string();
}

}  // namespace monopx
