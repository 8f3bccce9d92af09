/*
 * Turns the bytes of an uncompressed bitmap file into colours, and from those into black and
 * white. decode_bmp_pixels checks the signature, header, size, depth, palette and pixel data in
 * that order, and each check makes the reads after it stay inside the input. Only when all have
 * passed is the output allocated and filled, top row first whatever the order in the file.
 * decode_bmp builds on that result and passes its errors on unchanged.
 */
#include "files/bmp_reader.h"

#include <array>
#include <cstdint>

#include "messages/message_table.h"
#include "platform/grey_level.h"

namespace monopx {

namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

std::uint32_t read_u32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        // The lowest byte comes first in the file, so the loop starts at the highest: 3E 00 00 00
        // gives 62. The index is not checked here; the caller must know that four bytes exist at
        // `at`.
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

std::uint32_t read_u16(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}

BmpError bmp_error(BmpProblem kind) {
    return BmpError{kind, std::string(words(kind, Language::English))};
}

}  // namespace

std::variant<BmpPixels, BmpError> decode_bmp_pixels(std::string_view b) {
    constexpr std::size_t kFileHeader = 14;
    // These 26 bytes cover every header field of the core branch below, whose last read ends at
    // byte 26. The longer header needs the second length check.
    if (b.size() < kFileHeader + 12 || b.substr(0, 2) != "BM") {
        return bmp_error(BmpProblem::NotBitmap);
    }
    const std::uint32_t header_size = read_u32(b, kFileHeader);
    const bool core = header_size == 12;
    if (!core && (header_size < 40 || header_size > 1024)) {
        return bmp_error(BmpProblem::UnknownHeader);
    }
    if (b.size() < kFileHeader + header_size) {
        return bmp_error(BmpProblem::CutShort);
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    if (core) {
        width = read_u16(b, 18);
        height = read_u16(b, 20);
        bits = read_u16(b, 24);
    } else {
        width = static_cast<std::int32_t>(read_u32(b, 18));
        height = static_cast<std::int32_t>(read_u32(b, 22));
        bits = read_u16(b, 28);
        compression = read_u32(b, 30);
        colours_used = read_u32(b, 46);
    }
    const bool top_down = height < 0;
    if (top_down) {
        // The 64-bit type matters here: a stored height of -2147483648 has no positive 32-bit
        // counterpart, but negates correctly in 64 bits and is then refused as too large.
        height = -height;
    }
    if (width < 1 || height < 1 || width > kMaxBmpSide || height > kMaxBmpSide) {
        return bmp_error(BmpProblem::UnsupportedSize);
    }
    if (compression != 0) {
        return bmp_error(BmpProblem::Compressed);
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return bmp_error(BmpProblem::UnsupportedDepth);
    }

    std::array<Rgb, 256> palette{};
    if (bits <= 8) {
        const std::size_t max_colours = std::size_t{1} << bits;
        // A count of 0 means the full table for the depth, and a larger count than the depth
        // allows is cut to it, so the loop stays within the 256 entries. Pixels that index past a
        // short table come out black, the default of Rgb.
        const std::size_t colours =
            colours_used == 0 || colours_used > max_colours ? max_colours : colours_used;
        // Core palettes store three bytes per colour, the others four with the last one unused;
        // both begin blue, green, red.
        const std::size_t entry = core ? 3 : 4;
        const std::size_t table = kFileHeader + header_size;
        if (b.size() < table + colours * entry) {
            return bmp_error(BmpProblem::CutShort);
        }
        for (std::size_t i = 0; i < colours; ++i) {
            const std::size_t at = table + i * entry;
            palette[i] =
                Rgb{static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                    static_cast<unsigned char>(b[at])};
        }
    }

    const std::uint32_t pixel_offset = read_u32(b, 10);
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which take 8 words or 32
    // bytes.
    const auto stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    const auto rows = static_cast<std::size_t>(height);
    // The offset is compared first so that the subtraction cannot wrap. The division then counts
    // the complete rows present, padding included, without a product that could overflow.
    if (pixel_offset > b.size() || (b.size() - pixel_offset) / stride < rows) {
        return bmp_error(BmpProblem::EndsEarly);
    }

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    BmpPixels out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * rows)};
    for (int row = 0; row < h; ++row) {
        // In a bottom-up file of 3 rows, file row 0 lands in output row 2.
        const int y = top_down ? row : h - 1 - row;
        const std::string_view line =
            b.substr(pixel_offset + static_cast<std::size_t>(row) * stride, stride);
        for (int x = 0; x < w; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            Rgb c;
            if (bits <= 8) {
                const std::size_t bit = ux * bits;
                const auto byte = static_cast<unsigned char>(line[bit / 8]);
                // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 is shifted down
                // by 4 and pixel 1 by 0. The mask then drops the neighbours to its left.
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                c = palette[index];
            } else {
                // At 32 bits the step is 4 bytes, and the fourth byte is ignored.
                const std::size_t at = ux * (bits / 8);
                c = Rgb{static_cast<unsigned char>(line[at + 2]),
                        static_cast<unsigned char>(line[at + 1]),
                        static_cast<unsigned char>(line[at])};
            }
            out.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + ux] =
                static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
        }
    }
    return out;
}

std::variant<MonoBitmap, BmpError> decode_bmp(std::string_view bytes) {
    auto decoded = decode_bmp_pixels(bytes);
    if (auto* error = std::get_if<BmpError>(&decoded)) {
        return *error;
    }
    const BmpPixels& pixels = std::get<BmpPixels>(decoded);
    MonoBitmap out(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t c =
                pixels.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                           static_cast<std::size_t>(x)];
            // The packed colour is split again because is_black takes red, green and blue
            // separately.
            const bool black =
                is_black(static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                         static_cast<int>(c & 0xFF));
            out.set_pixel(x, y, black ? Colour::Black : Colour::White);
        }
    }
    return out;
}

}  // namespace monopx
