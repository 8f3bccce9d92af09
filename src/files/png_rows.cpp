/*
 * Decodes a PNG with libpng and hands its pixels to an ImageRowSink as grey rows. The state sits
 * in a PngDecoding that the libpng callbacks reach through their user pointers: read_bytes pulls
 * input through ReadNext, decode_png sets up the conversions so that rows arrive as RGBA, and
 * feed_png_row turns them grey. A libpng error jumps back into decode_png, and the text kept in
 * the PngDecoding ends up in the FileError. For a file on disk the chunk list is checked before
 * libpng starts.
 */
#include "files/png_rows.h"

#include <png.h>

#include <vector>

#include "files/file_stream.h"
#include "files/png_chunks.h"

namespace monopx {

namespace {

// Everything the decoding touches lives here, outside the frame that libpng's error handling
// jumps back to, so nothing is left in an undefined state after an error.
struct PngDecoding {
    // Both pointers are borrowed from the caller of read_png_rows and used only until it returns.
    const ReadNext* read_next = nullptr;
    ImageRowSink* sink = nullptr;
    std::string error;
    // Set only by the pixel count check in decode_png; errors raised by libpng are reported as
    // NotAnImage.
    bool too_large = false;
    std::vector<png_byte> row;
    std::vector<std::uint8_t> grey;
};

void on_error(png_structp png, png_const_charp message) {
    auto* d = static_cast<PngDecoding*>(png_get_error_ptr(png));
    // A reason stored by read_bytes before it raised the error is kept.
    if (d->error.empty()) {
        d->error = message;
    }
    png_longjmp(png, 1);
}

// Without a handler libpng would print its warnings to stderr.
void on_warning(png_structp, png_const_charp) {}

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
    auto* d = static_cast<PngDecoding*>(png_get_io_ptr(png));
    bool failed = false;
    {
        // Nothing that owns memory may live in the frame png_error jumps out of.
        auto failure = (*d->read_next)(out, length);
        if (failure) {
            failed = true;
            d->error = std::move(*failure);
        }
    }
    // The jump happens only here, after `failure` has been destroyed; jumping from inside the
    // block would skip its destructor.
    if (failed) {
        png_error(png, d->error.c_str());
    }
}

// One decoded RGBA row (count pixels) as grey, handed to the sink.
void feed_png_row(PngDecoding& d, int y, int count, int x_start, int x_step) {
    const png_byte* p = d.row.data();
    for (int i = 0; i < count; ++i, p += 4) {
        d.grey[static_cast<std::size_t>(i)] = grey_over_white(p[0], p[1], p[2], p[3]);
    }
    d.sink->add_row(y, d.grey.data(), count, x_start, x_step);
}

// Returns false after an error (d.error says which). Only plain values live in this frame.
bool decode_png(png_structp png, png_infop info, PngDecoding& d) {
    // on_error lands here, so any libpng call below can end the function at this point.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &d, read_bytes);
    png_set_user_limits(png, 1u << 20, 1u << 20);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Multiplied as double because 65536 x 65536 would wrap to 0 in 32 bits.
    if (static_cast<double>(width) * height > kMaxSourcePixels) {
        d.too_large = true;
        d.error = pixels_text(width, height);
        return false;
    }
    const int colour = png_get_color_type(png, info);
    // These conversions bring every colour type to 8 bits per channel, with palettes and low
    // depths expanded and transparency turned into alpha.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Adds an opaque alpha byte where there is no alpha channel, so that a pixel is four bytes, as
    // feed_png_row's step of 4 requires.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the conversions and precede png_get_rowbytes, which then gives the converted
    // size: 400 bytes for a width of 100.
    png_read_update_info(png, info);

    d.sink->start(static_cast<int>(width), static_cast<int>(height));
    d.sink->rows_come_as(static_cast<int>(width), static_cast<int>(height));
    d.row.resize(png_get_rowbytes(png, info));
    d.grey.resize(width);

    if (png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7) {
        // Each pass is a small image of its own: rows and columns at a fixed step.
        for (int pass = 0; pass < 7; ++pass) {
            // For a 10 x 10 image pass 0 has 2 columns, at x = 0 and 8: start 0, step 1 << 3.
            const png_uint_32 columns = PNG_PASS_COLS(width, pass);
            const png_uint_32 rows = PNG_PASS_ROWS(height, pass);
            // libpng skips empty passes itself, so reading a row here would take one from the next
            // pass.
            if (columns == 0 || rows == 0) {
                continue;
            }
            for (png_uint_32 r = 0; r < rows; ++r) {
                png_read_row(png, d.row.data(), nullptr);
                feed_png_row(d, static_cast<int>(PNG_ROW_FROM_PASS_ROW(r, pass)),
                             static_cast<int>(columns), static_cast<int>(PNG_PASS_START_COL(pass)),
                             1 << PNG_PASS_COL_SHIFT(pass));
            }
        }
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, d.row.data(), nullptr);
            // Rows can only be decoded in sequence, so an unwanted one is still read; just its
            // conversion and delivery are saved.
            if (d.sink->wants_row(static_cast<int>(y))) {
                feed_png_row(d, static_cast<int>(y), static_cast<int>(width), 0, 1);
            }
        }
    }
    return true;
}

}  // namespace

std::optional<FileError> read_png_rows(const ReadNext& read_next, const std::string& name,
                                       ImageRowSink& sink) {
    PngDecoding d;
    d.read_next = &read_next;
    d.sink = &sink;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, on_error, on_warning);
    if (png == nullptr) {
        return make_file_error(FileErrorKind::NotAnImage, name, "the PNG decoder cannot start");
    }
    png_infop info = png_create_info_struct(png);
    const bool ok = info != nullptr && decode_png(png, info, d);
    // Reached after success and failure alike, as decode_png returns normally in both cases.
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (!ok) {
        return make_file_error(d.too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage,
                               name, d.error);
    }
    return std::nullopt;
}

std::optional<FileError> read_png_file_rows(const InputFile& file, const std::string& name,
                                            ImageRowSink& sink) {
    if (auto overrun = png_chunk_overrun_in_file(file.fd(), file.size())) {
        return make_file_error(
            overrun->too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage, name,
            std::move(overrun->reason));
    }
    FileStream stream(file.fd());
    // The lambda may refer to `stream` because decoding is over when read_png_rows returns.
    return read_png_rows(
        [&](unsigned char* out, std::size_t count) { return stream.read(out, count); }, name, sink);
}

}  // namespace monopx
