#include "files/jpeg_rows.h"

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <variant>
#include <vector>

#include "files/file_stream.h"

namespace monopx {

namespace {

// Hands out the file's bytes a buffer at a time: where they are and how many (0 at the end),
// or the system's words when reading fails.
using NextBytes = std::function<std::variant<std::size_t, std::string>(const unsigned char**)>;

// Everything the decoding touches lives here, outside the frame that the error handling jumps
// back to, so nothing is left in an undefined state after an error.
struct JpegDecoding {
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    std::jmp_buf jump{};
    const NextBytes* next_bytes = nullptr;
    ImageRowSink* sink = nullptr;
    std::string error;
    bool too_large = false;
    std::vector<JSAMPLE> row;
    std::vector<std::uint8_t> grey;
};

JpegDecoding& decoding_of(j_common_ptr info) {
    return *static_cast<JpegDecoding*>(info->client_data);
}

void on_error(j_common_ptr info) {
    JpegDecoding& d = decoding_of(info);
    if (d.error.empty()) {
        const int code = info->err->msg_code;
        if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY) {
            d.too_large = true;
            d.error =
                "its decoding needs more than " + std::to_string(kJpegDecodingLimitMiB) + " MiB";
        } else {
            char message[JMSG_LENGTH_MAX] = {};
            (*info->err->format_message)(info, message);
            d.error = message;
        }
    }
    std::longjmp(d.jump, 1);
}

// Warnings (stray bytes before a marker and the like) leave the picture as it is; a file that
// ends early never gets here, its source refuses it first.
void on_message(j_common_ptr, int) {}

void init_source(j_decompress_ptr) {}

boolean fill_input_buffer(j_decompress_ptr info) {
    JpegDecoding& d = decoding_of(reinterpret_cast<j_common_ptr>(info));
    const unsigned char* bytes = nullptr;
    std::size_t count = 0;
    {
        // Nothing that owns memory may live in the frame on_error jumps out of.
        auto next = (*d.next_bytes)(&bytes);
        if (auto* failure = std::get_if<std::string>(&next)) {
            d.error = std::move(*failure);
        } else {
            count = std::get<std::size_t>(next);
            if (count == 0) {
                d.error = "the file ends early";
            }
        }
    }
    if (count == 0) {
        on_error(reinterpret_cast<j_common_ptr>(info));
    }
    info->src->next_input_byte = bytes;
    info->src->bytes_in_buffer = count;
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    auto left = static_cast<std::size_t>(count);
    while (left > info->src->bytes_in_buffer) {
        left -= info->src->bytes_in_buffer;
        fill_input_buffer(info);
    }
    info->src->next_input_byte += left;
    info->src->bytes_in_buffer -= left;
}

void term_source(j_decompress_ptr) {}

void feed_row(JpegDecoding& d, const jpeg_decompress_struct& info, int y) {
    const int width = static_cast<int>(info.output_width);
    const JSAMPLE* p = d.row.data();
    switch (info.out_color_space) {
        case JCS_GRAYSCALE:
            std::copy_n(p, width, d.grey.begin());
            break;
        case JCS_CMYK:
            // Adobe writes CMYK inverted: each channel is then the amount of light.
            for (int x = 0; x < width; ++x, p += 4) {
                const int k = p[3];
                d.grey[static_cast<std::size_t>(x)] =
                    grey_over_white(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255, 255);
            }
            break;
        default:
            for (int x = 0; x < width; ++x, p += 3) {
                d.grey[static_cast<std::size_t>(x)] = grey_over_white(p[0], p[1], p[2], 255);
            }
            break;
    }
    d.sink->add_row(y, d.grey.data(), width, 0, 1);
}

// Returns false after an error (d.error says which). Only plain values live in this frame.
bool decode_jpeg(jpeg_decompress_struct& info, JpegDecoding& d) {
    if (setjmp(d.jump)) {
        return false;
    }
    jpeg_create_decompress(&info);
    info.client_data = &d;
    info.mem->max_memory_to_use = static_cast<long>(kJpegDecodingLimitMiB) * 1024 * 1024;
    d.source.init_source = init_source;
    d.source.fill_input_buffer = fill_input_buffer;
    d.source.skip_input_data = skip_input_data;
    d.source.resync_to_restart = jpeg_resync_to_restart;
    d.source.term_source = term_source;
    info.src = &d.source;
    jpeg_read_header(&info, TRUE);
    const double pixels = static_cast<double>(info.image_width) * info.image_height;
    if (pixels > kMaxSourcePixels) {
        d.too_large = true;
        d.error = pixels_text(info.image_width, info.image_height);
        return false;
    }
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            info.out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            break;
        default:
            info.out_color_space = JCS_RGB;
            break;
    }
    const int factor =
        d.sink->start(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (factor == 2 || factor == 4 || factor == 8) {
        info.scale_num = 1;
        info.scale_denom = static_cast<unsigned>(factor);
    }
    jpeg_start_decompress(&info);
    d.sink->rows_come_as(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    d.row.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
    d.grey.resize(info.output_width);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {d.row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        if (d.sink->wants_row(y)) {
            feed_row(d, info, y);
        }
    }
    // What follows the last row (markers, EOI) is not needed: a file without its end marker
    // still gives every row.
    jpeg_abort_decompress(&info);
    return true;
}

std::optional<FileError> read_jpeg(const NextBytes& next_bytes, const std::string& name,
                                   ImageRowSink& sink) {
    JpegDecoding d;
    d.next_bytes = &next_bytes;
    d.sink = &sink;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = on_error;
    d.errors.emit_message = on_message;
    info.client_data = &d;
    const bool ok = decode_jpeg(info, d);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        return make_file_error(d.too_large ? FileErrorKind::TooLarge : FileErrorKind::NotAnImage,
                               name, d.error);
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> read_jpeg_rows(std::string_view bytes, const std::string& name,
                                        ImageRowSink& sink) {
    bool given = false;
    const NextBytes from_memory =
        [&](const unsigned char** out) -> std::variant<std::size_t, std::string> {
        *out = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t count = given ? 0 : bytes.size();
        given = true;
        return count;
    };
    return read_jpeg(from_memory, name, sink);
}

std::optional<FileError> read_jpeg_file_rows(const InputFile& file, const std::string& name,
                                             ImageRowSink& sink) {
    FileStream stream(file.fd());
    const NextBytes from_file = [&](const unsigned char** out) { return stream.next(out); };
    return read_jpeg(from_file, name, sink);
}

}  // namespace monopx
