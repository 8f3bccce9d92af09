#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
    // The size the rows come in: the image's own size, or smaller by the factor start allowed
    // (each side then divided by the factor and rounded up: the last row and column stand for
    // fewer pixels). Called once, after start, before the first row.
    virtual void rows_come_as(int width, int height) = 0;
    // Whether row y (in the size of rows_come_as) is wanted; others may be skipped.
    virtual bool wants_row(int y) const = 0;
    // One row, or the pixels x_start, x_start + x_step, ... of it (interlaced files deliver them
    // pass by pass): `count` grey values. Every wanted pixel comes exactly once; rows may come
    // in any order (an interlaced GIF's do).
    virtual void add_row(int y, const std::uint8_t* grey, int count, int x_start, int x_step) = 0;
};

// A colour laid over white by its opacity (0 .. 255), as grey 0 .. 255.
std::uint8_t grey_over_white(int r, int g, int b, int alpha);

// An image's size as messages give it: "<width> x <height> pixels".
std::string pixels_text(long long width, long long height);

// Images with more pixels than this are refused as too large before they are decoded (a
// compressed file can declare any size; decoding is what takes the time).
inline constexpr double kMaxSourcePixels = 268435456.0;  // 16384 x 16384

// The most Qt's image reader may allocate for an image it decodes whole, in megabytes (the
// editor's other formats; the program's own readers hold a few rows).
inline constexpr int kImageAllocationLimitMiB = 128;

// Decodes an image held in memory that the program's own readers do not know (the editor
// hands Qt's image reader here, for the formats of its plug-ins); nullopt once every row
// reached the sink.
using OtherImageReader = std::function<std::optional<FileError>(
    std::string_view bytes, const std::string& name, ImageRowSink& sink)>;

// The one way an image file reaches the program, for the window, the import preview and the
// command line alike. PNG is decoded row by row as the file is read (its chunk list checked
// against the file's size first), and JPEG as a stream, reduced while decoding when the sink
// allows; both up to kMaxImageFileSize bytes. GIF, BMP and the Netpbm formats (PBM, PGM, PPM,
// plain and raw) are read whole, up to kMaxReadSize. A file in none of these formats, and a
// bitmap kind the bitmap reader does not decode (compressed, other depths), goes to `other`
// when there is one, else is refused as an unsupported format. Every check of open_input_file
// applies. nullopt once every row reached the sink.
std::optional<FileError> read_image_rows(const std::filesystem::path& path, ImageRowSink& sink,
                                         const OtherImageReader& other = {});

// The same for the bytes of an image file held in memory (tests, the fuzzer), named `name` in
// messages; a PNG's chunk list is checked against their size first.
std::optional<FileError> read_image_rows(std::string_view bytes, const std::string& name,
                                         ImageRowSink& sink, const OtherImageReader& other = {});

// The check every image's bytes pass before a decoder sees them: a PNG chunk that declares
// more bytes than the file holds is refused (as too large when it declares more than
// kMaxReadSize, else as cut short). nullopt when the bytes may be decoded.
std::optional<FileError> png_chunk_error(std::string_view bytes, const std::string& name);

}  // namespace monopx
