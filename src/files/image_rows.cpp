/*
 * Works out an image's format from its first bytes and passes the image to the decoder for that
 * format, which sends grey rows to the caller's sink. The path overload looks at the start of the
 * open file: PNG and JPEG are then decoded straight from it, while anything else is loaded whole
 * and goes on to the overload for bytes in memory, which works out the format again. Both return
 * the error that stopped them, or nullopt.
 */
#include "files/image_rows.h"

#include <unistd.h>

#include <algorithm>

#include "files/bmp_rows.h"
#include "files/gif_rows.h"
#include "files/image_signature.h"
#include "files/jpeg_rows.h"
#include "files/netpbm_rows.h"
#include "files/png_chunks.h"
#include "files/png_rows.h"
#include "platform/grey_level.h"

namespace monopx {

std::uint8_t grey_over_white(int r, int g, int b, int alpha) {
    const int grey = grey_level(r, g, b);
    if (alpha >= 255) {
        return static_cast<std::uint8_t>(grey);
    }
    // Adding 127 before the division rounds to the nearest level: black at alpha 128 gives (0 +
    // 255 * 127 + 127) / 255 = 127. At alpha 255 the formula would give the grey itself, hence the
    // shortcut above.
    return static_cast<std::uint8_t>((grey * alpha + 255 * (255 - alpha) + 127) / 255);
}

std::string pixels_text(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

std::optional<FileError> png_chunk_error(std::string_view bytes, const std::string& name) {
    if (auto overrun = png_chunk_overrun(bytes)) {
        return make_file_error(
            overrun->too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage, name,
            std::move(overrun->reason));
    }
    return std::nullopt;
}

namespace {

FileError unsupported_format(const std::string& name) {
    return make_file_error(FileErrorKind::NotAnImage, name,
                           "unsupported format: the images read are BMP, PNG, GIF, JPEG, PBM, "
                           "PGM and PPM");
}

}  // namespace

std::optional<FileError> read_image_rows(std::string_view bytes, const std::string& name,
                                         ImageRowSink& sink, const OtherImageReader& other) {
    if (auto error = png_chunk_error(bytes, name)) {
        return error;
    }
    const std::string_view format = image_format_of(bytes);
    if (format == "png") {
        std::size_t read_at = 0;
        // Hands the PNG decoder the bytes in order. read_at moves only after the length check, so
        // it never passes the end and the unsigned subtraction cannot wrap: at 8 of 10 bytes, a
        // request for 4 is refused.
        const ReadNext from_memory = [&](unsigned char* out,
                                         std::size_t count) -> std::optional<std::string> {
            if (bytes.size() - read_at < count) {
                return "the file ends early";
            }
            std::copy_n(bytes.data() + read_at, count, out);
            read_at += count;
            return std::nullopt;
        };
        return read_png_rows(from_memory, name, sink);
    }
    if (format == "jpeg") {
        return read_jpeg_rows(bytes, name, sink);
    }
    if (format == "gif") {
        return read_gif_rows(bytes, name, sink);
    }
    if (format == "pbm" || format == "pgm" || format == "ppm") {
        return read_netpbm_rows(bytes, name, sink);
    }
    if (format == "bmp") {
        auto result = read_bmp_rows(bytes, name, sink);
        // Without a second reader the bitmap reader's own error stands, even for a kind it left to
        // others.
        if (result.left_for_other && other) {
            return other(bytes, name, sink);
        }
        return std::move(result.error);
    }
    if (other) {
        return other(bytes, name, sink);
    }
    return unsupported_format(name);
}

std::optional<FileError> read_image_rows(const std::filesystem::path& path, ImageRowSink& sink,
                                         const OtherImageReader& other) {
    auto opened = open_input_file(path, kMaxImageFileSize);
    if (auto* error = std::get_if<FileError>(&opened)) {
        return std::move(*error);
    }
    const InputFile& file = std::get<InputFile>(opened);
    const std::string name = display_name(path);
    char head[16] = {};
    // pread leaves the descriptor's offset alone, so later sequential reads do not start 16 bytes
    // in. A failed read returns -1 and counts as an empty head.
    const ssize_t head_size = ::pread(file.fd(), head, sizeof head, 0);
    const std::string_view format =
        image_format_of(std::string_view(head, head_size > 0 ? std::size_t(head_size) : 0));
    if (format == "png") {
        return read_png_file_rows(file, name, sink);
    }
    if (format == "jpeg") {
        return read_jpeg_file_rows(file, name, sink);
    }
    // The other formats are decoded from memory, as every other picture file is read.
    if (file.size() > kMaxReadSize) {
        return make_file_error(FileErrorKind::TooLarge, name);
    }
    auto bytes = read_whole(file, path);
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return std::move(*error);
    }
    return read_image_rows(std::get<std::string>(bytes), name, sink, other);
}

}  // namespace monopx
