/*
 * Turns the bytes of an uncompressed bitmap into packed colours, and those into black and white.
 * The decoding runs in one pass: the header is checked, the channel masks or the palette are
 * prepared, the room for the pixel rows is checked, and only then are the rows unpacked. The byte
 * readers check no bounds themselves, so each length check has to stay ahead of the reads it
 * covers. Failures come back as values with a kind and its English words, and the black and white
 * form passes them on unchanged.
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

// Builds the number from its last byte down, since the file stores the lowest byte first: 28 00 00
// 00 (hex) gives 40. The caller must have made sure that four bytes exist at the offset. The cast
// to unsigned char keeps a byte such as 0xFF from being sign-extended over the other bits.
std::uint32_t read_u32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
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

// Where one colour channel sits in a 16- or 32-bit pixel, and how it becomes 0 .. 255: a
// channel of fewer than 8 bits is shifted up (31 of 5 bits becomes 248, as other readers
// give it), one of more is cut to its top 8 bits. A zero mask reads as 0.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Finds the lowest set bit, then counts the unbroken run of ones above it: 0x03E0 gives shift
    // 5 and bits 5. A zero mask must leave early, because the first loop would never meet a set
    // bit.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask == 0) {
            return;
        }
        while ((mask >> shift & 1u) == 0) {
            ++shift;
        }
        while (shift + bits < 32 && (mask >> (shift + bits) & 1u) != 0) {
            ++bits;
        }
    }
    int of(std::uint32_t pixel) const {
        if (bits == 0) {
            return 0;
        }
        const std::uint32_t v = (pixel & mask) >> shift;
        // The final mask also drops bits from a mask with gaps, whose upper parts are not counted
        // in the run.
        return static_cast<int>(bits >= 8 ? v >> (bits - 8) : v << (8 - bits)) & 0xFF;
    }
};

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

}  // namespace

std::variant<BmpPixels, BmpError> decode_bmp_pixels(std::string_view b) {
    constexpr std::size_t kFileHeader = 14;
    // 26 bytes are the file header and the shortest info header, enough for every fixed field read
    // from a core file.
    if (b.size() < kFileHeader + 12 || b.substr(0, 2) != "BM") {
        return bmp_error(BmpProblem::NotBitmap);
    }
    const std::uint32_t header_size = read_u32(b, kFileHeader);
    const bool core = header_size == 12;
    // At least 40 bytes are required so that the fields up to the colour count at offset 46 lie
    // inside the header, whose presence the next check confirms.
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
        // Width and height are signed here, and a negative height marks rows stored from the top.
        // Held in 64 bits, even the lowest 32-bit value can be negated below.
        width = static_cast<std::int32_t>(read_u32(b, 18));
        height = static_cast<std::int32_t>(read_u32(b, 22));
        bits = read_u16(b, 28);
        compression = read_u32(b, 30);
        colours_used = read_u32(b, 46);
    }
    const bool top_down = height < 0;
    if (top_down) {
        height = -height;
    }
    if (width < 1 || height < 1 || width > kMaxBmpSide || height > kMaxBmpSide) {
        return bmp_error(BmpProblem::UnsupportedSize);
    }
    const bool bit_fields = compression == kBitFields || compression == kAlphaBitFields;
    // Masks are accepted only with 16 or 32 bits; with any other depth they are reported as
    // Compressed, before the depth itself is looked at.
    if (compression != kRgb && !(bit_fields && (bits == 16 || bits == 32))) {
        return bmp_error(BmpProblem::Compressed);
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return bmp_error(BmpProblem::UnsupportedDepth);
    }
    // 16 and 32 bits: the channels' masks follow the 40-byte header (or stand in a longer
    // one at the same place); without them 16 bits are 5 : 5 : 5.
    std::uint32_t masks[4] = {0, 0, 0, 0};
    if (bits == 16 && !bit_fields) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bits == 32 && !bit_fields) {
        // The fourth mask stays zero, so the top byte of a plain 32-bit pixel is ignored and the
        // picture counts as opaque.
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    } else if (bit_fields) {
        const bool with_alpha = compression == kAlphaBitFields || header_size >= 56;
        const std::size_t count = with_alpha ? 4 : 3;
        // With a 40-byte header the masks lie behind it, where the header length check has not
        // reached.
        if (b.size() < kFileHeader + 40 + count * 4) {
            return bmp_error(BmpProblem::CutShort);
        }
        for (std::size_t i = 0; i < count; ++i) {
            masks[i] = read_u32(b, kFileHeader + 40 + i * 4);
        }
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

    std::array<Rgb, 256> palette{};
    if (bits <= 8) {
        // A colour count of zero, or one too large for the depth, means the full table: 16 entries
        // at 4 bits. Indexes past a shorter table find the zeroed entries and come out black.
        const std::size_t max_colours = std::size_t{1} << bits;
        const std::size_t colours =
            colours_used == 0 || colours_used > max_colours ? max_colours : colours_used;
        const std::size_t entry = core ? 3 : 4;
        const std::size_t table = kFileHeader + header_size;
        if (b.size() < table + colours * entry) {
            return bmp_error(BmpProblem::CutShort);
        }
        for (std::size_t i = 0; i < colours; ++i) {
            const std::size_t at = table + i * entry;
            // The file stores blue first, so the bytes are taken in reverse.
            palette[i] =
                Rgb{static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                    static_cast<unsigned char>(b[at])};
        }
    }

    const std::uint32_t pixel_offset = read_u32(b, 10);
    // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // = 3 groups, so 12 bytes.
    const auto stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    const auto rows = static_cast<std::size_t>(height);
    // The offset is compared first so that the subtraction cannot wrap. Whole rows are counted, so
    // the last one needs its padding too.
    if (pixel_offset > b.size() || (b.size() - pixel_offset) / stride < rows) {
        return bmp_error(BmpProblem::EndsEarly);
    }

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    BmpPixels out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * rows), {}};
    if (alpha.bits > 0) {
        out.alpha.resize(out.rgb.size());
    }
    for (int row = 0; row < h; ++row) {
        // Output rows run from the top: in a bottom-up file of 3 rows, stored row 0 becomes y = 2.
        const int y = top_down ? row : h - 1 - row;
        const std::string_view line =
            b.substr(pixel_offset + static_cast<std::size_t>(row) * stride, stride);
        for (int x = 0; x < w; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            Rgb c;
            if (bits <= 8) {
                const std::size_t bit = ux * bits;
                const auto byte = static_cast<unsigned char>(line[bit / 8]);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8
                // and takes the upper half of byte 1 (shift 4), x = 3 the lower half (shift 0).
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                c = palette[index];
            } else if (bits == 24) {
                const std::size_t at = ux * 3;
                c = Rgb{static_cast<unsigned char>(line[at + 2]),
                        static_cast<unsigned char>(line[at + 1]),
                        static_cast<unsigned char>(line[at])};
            } else {
                const std::size_t at = ux * (bits / 8);
                const std::uint32_t pixel = bits == 16 ? read_u16(line, at) : read_u32(line, at);
                c = Rgb{red.of(pixel), green.of(pixel), blue.of(pixel)};
                if (!out.alpha.empty()) {
                    out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + ux] =
                        static_cast<std::uint8_t>(alpha.of(pixel));
                }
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
    // This refers into the local result, which has to outlive the loops.
    const BmpPixels& pixels = std::get<BmpPixels>(decoded);
    MonoBitmap out(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t c =
                pixels.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                           static_cast<std::size_t>(x)];
            const int a = pixels.alpha.empty()
                              ? 255
                              : pixels.alpha[static_cast<std::size_t>(y) *
                                                 static_cast<std::size_t>(pixels.width) +
                                             static_cast<std::size_t>(x)];
            const bool black =
                is_black(static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                         static_cast<int>(c & 0xFF), a);
            out.set_pixel(x, y, black ? Colour::Black : Colour::White);
        }
    }
    return out;
}

}  // namespace monopx
