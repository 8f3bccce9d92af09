#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_store.h"

namespace monopx {

// Where the image reader delivers an image: its size first, then its rows as grey values
// 0 (black) .. 255 (white). Colours become grey with grey_level; a transparent or half
// transparent pixel is laid over white first, so that anti-aliased edges keep their grey.
class ImageRowSink {
  public:
    virtual ~ImageRowSink() = default;

    // The image is width x height pixels. Returns by how much (1, 2, 4 or 8) a decoder that
    // can reduce while decoding (JPEG) may do so; 1 asks for every pixel.
    virtual int start(int width, int height) = 0;
    // The size the rows come in: the image's own size, or smaller by the factor start allowed.
    // Called once, after start, before the first row.
    virtual void rows_come_as(int width, int height) = 0;
    // Whether row y (in the size of rows_come_as) is wanted; others may be skipped.
    virtual bool wants_row(int y) const = 0;
    // One row, or the pixels x_start, x_start + x_step, ... of it (interlaced files deliver them
    // pass by pass): `count` grey values. Every wanted pixel comes exactly once.
    virtual void add_row(int y, const std::uint8_t* grey, int count, int x_start, int x_step) = 0;
};

// A colour laid over white by its opacity (0 .. 255), as grey 0 .. 255.
std::uint8_t grey_over_white(int r, int g, int b, int alpha);

// Images with more pixels than this are refused as too large before they are decoded (a
// compressed file can declare any size; decoding is what takes the time).
inline constexpr double kMaxSourcePixels = 268435456.0;  // 16384 x 16384

// The one way an image file reaches the program, for the window, the import preview and the
// command line alike. PNG is decoded row by row as the file is read (its chunk list checked
// against the file's size first), up to kMaxImageFileSize bytes, holding one row at a time;
// JPEG is read as a stream and decoded by Qt's reader, reduced while decoding when the sink
// allows; the other formats (BMP through the program's own bitmap reader, GIF, PBM...) are read
// whole, up to kMaxReadSize, and decoded under Qt's allocation limit. Every check of
// open_input_file applies. nullopt once every row reached the sink.
std::optional<FileError> read_image_rows(const std::filesystem::path& path, ImageRowSink& sink);

// The same for the bytes of an image file held in memory (the clipboard, tests, the fuzzer),
// named `name` in messages; they pass check_image_bytes first.
std::optional<FileError> read_image_rows(std::string_view bytes, const std::string& name,
                                         ImageRowSink& sink);

// The rows of an image already decoded (a null image delivers nothing and starts nothing).
void read_image_rows(const QImage& image, ImageRowSink& sink);

}  // namespace monopx
