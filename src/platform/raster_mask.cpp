#include "platform/raster_mask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace monopx::raster {

namespace {

Rect clipped_area(const MonoBitmap& target, Rect area) {
    Rect r = area.intersected(target.bounds());
    return r.is_empty() ? Rect{} : r;
}

// kSpread[b]: the 8 bits of b as 8 bytes of 0 or 1, bit i in byte i (memory order on a
// little-endian machine, see load8 / store8).
constexpr std::array<std::uint64_t, 256> make_spread() {
    std::array<std::uint64_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        for (unsigned i = 0; i < 8; ++i) {
            t[b] |= static_cast<std::uint64_t>((b >> i) & 1u) << (8 * i);
        }
    }
    return t;
}
constexpr std::array<std::uint64_t, 256> kSpread = make_spread();

// Eight pixels of a row as one number, pixel i in byte i whatever the machine's byte order.
std::uint64_t load8(const std::uint8_t* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, 8);
    } else {
        for (int i = 7; i >= 0; --i) {
            v = (v << 8) | p[i];
        }
    }
    return v;
}

void store8(std::uint8_t* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 8);
    } else {
        for (int i = 0; i < 8; ++i) {
            p[i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
}

}  // namespace

CoverageMask::CoverageMask(const MonoBitmap& target, Rect area)
    : area_(clipped_area(target, area)),
      words_per_row_((area_.width() + kWordBits - 1) / kWordBits),
      plane_size_(static_cast<std::size_t>(words_per_row_) *
                  static_cast<std::size_t>(area_.height())),
      pen_(std::make_unique<Word[]>(plane_size_)),
      marked_(static_cast<std::size_t>(area_.height())),
      first_row_(area_.height()),
      last_row_(-1) {}

void CoverageMask::set_bits(Word* plane, int row, int from, int to) {
    const int first_word = from / kWordBits;
    const int last_word = to / kWordBits;
    MarkedWords& marked = marked_[static_cast<std::size_t>(row)];
    marked.first = std::min(marked.first, first_word);
    marked.last = std::max(marked.last, last_word);
    first_row_ = std::min(first_row_, row);
    last_row_ = std::max(last_row_, row);

    Word* words = plane + static_cast<std::size_t>(row) * words_per_row_;
    const Word head = ~Word{0} << (from % kWordBits);                // bits from.. of its word
    const Word tail = ~Word{0} >> (kWordBits - 1 - to % kWordBits);  // bits ..to of its word
    if (first_word == last_word) {
        words[first_word] |= head & tail;
        return;
    }
    words[first_word] |= head;
    for (int w = first_word + 1; w < last_word; ++w) {
        words[w] = ~Word{0};
    }
    words[last_word] |= tail;
}

void CoverageMask::mark_brush_span(long long y, long long x0, long long x1) {
    if (!brush_ && plane_size_ > 0) {
        brush_ = std::make_unique<Word[]>(plane_size_);  // cleared
    }
    mark(brush_.get(), y, x0, x1);
}

void CoverageMask::apply(MonoBitmap& target, const Pen& pen, const Brush& brush) const {
    // Each mark value (none, pen, brush) turns a pixel p into (p & keep) ^ flip.
    enum { kPen = 1, kBrush = 2 };
    std::uint8_t keep[3] = {1, 1, 1};
    std::uint8_t flip[3] = {0, 0, 0};
    const std::uint8_t colours[3] = {0, static_cast<std::uint8_t>(pen.colour),
                                     static_cast<std::uint8_t>(brush.colour)};
    for (int m = kPen; m <= kBrush; ++m) {
        switch (pen.mode) {
            case PenMode::Copy:
                keep[m] = 0;
                flip[m] = colours[m];
                break;
            case PenMode::NotXor:  // not (colour xor p)
                flip[m] = static_cast<std::uint8_t>(colours[m] ^ 1u);
                break;
            case PenMode::Not:
                flip[m] = 1;
                break;
        }
    }
    // Eight pixels at a time: the marks of a byte of the planes spread to one byte per pixel
    // and multiplied by 0 or 1 give the pixels to clear and to toggle; marked pixels end as
    // ((p & keep) ^ flip) & 1, unmarked ones are left alone.
    const std::uint64_t clear_pen = keep[kPen] ^ 1u;
    const std::uint64_t clear_brush = keep[kBrush] ^ 1u;
    const std::uint64_t flip_pen = flip[kPen];
    const std::uint64_t flip_brush = flip[kBrush];
    const int width = area_.width();
    for (int row = first_row_; row <= last_row_; ++row) {
        const MarkedWords marked = marked_[static_cast<std::size_t>(row)];
        const std::size_t base = static_cast<std::size_t>(row) * words_per_row_;
        std::uint8_t* pixels = target.row(area_.top + row) + area_.left;
        for (int w = marked.first; w <= marked.last; ++w) {
            const Word pen_bits = pen_[base + w];
            // The pen wins over the brush.
            const Word brush_bits = brush_ ? brush_[base + w] & ~pen_bits : Word{0};
            Word any = pen_bits | brush_bits;
            while (any != 0) {
                const int shift = std::countr_zero(any) & ~7;  // the byte holding the mark
                any &= ~(Word{0xff} << shift);
                const std::uint64_t p = kSpread[(pen_bits >> shift) & 0xff];
                const std::uint64_t b = kSpread[(brush_bits >> shift) & 0xff];
                const std::uint64_t clear = p * clear_pen | b * clear_brush;
                const std::uint64_t toggle = p * flip_pen | b * flip_brush;
                const std::uint64_t marked = (p | b) * 0xff;
                const int x = w * kWordBits + shift;
                if (x + 8 <= width) {
                    const std::uint64_t old = load8(pixels + x);
                    const std::uint64_t changed = ((old & ~clear) ^ toggle) & 0x0101010101010101ULL;
                    store8(pixels + x, (old & ~marked) | (changed & marked));
                } else {
                    // The last pixels of the row: no eight bytes to load.
                    for (int i = 0; x + i < width; ++i) {
                        if ((marked >> (8 * i)) & 1u) {
                            const std::uint8_t c = (clear >> (8 * i)) & 1u;
                            const std::uint8_t t = (toggle >> (8 * i)) & 1u;
                            pixels[x + i] =
                                static_cast<std::uint8_t>(((pixels[x + i] & (c ^ 1u)) ^ t) & 1u);
                        }
                    }
                }
            }
        }
    }
}

Disc disc_of_width(int width) {
    // Pixel (i, j) of a W x W square belongs to the disc when its centre lies within W / 2 of
    // the square's centre; in doubled coordinates the test stays in whole numbers.
    Disc disc;
    disc.first_dy = -(width / 2);
    for (int j = 0; j < width; ++j) {
        int first = width;
        int last = -1;
        for (int i = 0; i < width; ++i) {
            const int u = 2 * i + 1 - width;
            const int v = 2 * j + 1 - width;
            if (u * u + v * v <= width * width) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
        }
        disc.spans.emplace_back(first - width / 2, last - width / 2);
    }
    return disc;
}

}  // namespace monopx::raster
