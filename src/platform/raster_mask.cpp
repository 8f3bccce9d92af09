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
      marked_(static_cast<std::size_t>(area_.height())) {}

inline void CoverageMask::set_bits(Word* plane, int row, int from, int to) {
    // Offsets are not negative here, so unsigned division and remainder are plain shifts.
    const unsigned ufrom = static_cast<unsigned>(from);
    const unsigned uto = static_cast<unsigned>(to);
    const int first_word = static_cast<int>(ufrom / kWordBits);
    const int last_word = static_cast<int>(uto / kWordBits);
    MarkedWords& marked = marked_[static_cast<std::size_t>(row)];
    marked.first = std::min(marked.first, first_word);
    marked.last = std::max(marked.last, last_word);

    Word* words = plane + static_cast<std::size_t>(row) * words_per_row_;
    const Word head = ~Word{0} << (ufrom % kWordBits);                // bits from.. of its word
    const Word tail = ~Word{0} >> (kWordBits - 1 - uto % kWordBits);  // bits ..to of its word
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

void CoverageMask::mark(Word* plane, long long y, long long x0, long long x1) {
    const long long row = y - area_.top;
    // Offsets in the row of the area.
    const long long from = std::max<long long>(x0, area_.left) - area_.left;
    const long long to = std::min<long long>(x1, area_.right - 1) - area_.left;
    if (row < 0 || row >= area_.height() || to < from) {
        return;
    }
    set_bits(plane, static_cast<int>(row), static_cast<int>(from), static_cast<int>(to));
}

void CoverageMask::stamp_disc_run(long long y, long long x0, long long x1, const Disc& disc) {
    if (x1 < x0) {
        return;
    }
    // The disc's rows that fall inside the area; the rows themselves are clipped by columns.
    const long long first_row = y + disc.first_dy - area_.top;  // row of disc.spans[0]
    const long long count = static_cast<long long>(disc.spans.size());
    const long long lo = std::max<long long>(0, -first_row);
    const long long hi = std::min<long long>(count, area_.height() - first_row);  // exclusive
    const long long left = area_.left;
    const long long right = area_.right - 1;
    for (long long i = lo; i < hi; ++i) {
        const auto& [dx0, dx1] = disc.spans[static_cast<std::size_t>(i)];
        const long long from = std::max(x0 + dx0, left) - left;
        const long long to = std::min(x1 + dx1, right) - left;
        if (from <= to) {
            set_bits(pen_.get(), static_cast<int>(first_row + i), static_cast<int>(from),
                     static_cast<int>(to));
        }
    }
}

void CoverageMask::mark_brush_span(long long y, long long x0, long long x1) {
    if (!brush_ && plane_size_ > 0) {
        brush_ = std::make_unique<Word[]>(plane_size_);  // cleared
    }
    mark(brush_.get(), y, x0, x1);
}

template <typename Visit>
void CoverageMask::for_each_marked_band(Visit&& visit) const {
    // Found from the marked words of each row when the figure is applied, not kept up while
    // marking: the marks of a wide pen's stroke come by the thousand.
    int first_x = INT_MAX;
    int last_x = -1;
    int first_row = -1;
    int last_row = -1;
    auto close_band = [&] {
        if (first_row >= 0) {
            visit(Rect{area_.left + first_x, area_.top + first_row, area_.left + last_x + 1,
                       area_.top + last_row + 1});
        }
        first_x = INT_MAX;
        last_x = -1;
        first_row = -1;
    };
    for (int row = 0; row < area_.height(); ++row) {
        if ((area_.top + row) % DamageArea::kBandRows == 0) {
            close_band();
        }
        const MarkedWords marked = marked_[static_cast<std::size_t>(row)];
        if (marked.first > marked.last) {
            continue;
        }
        // The first and last marked words of a row hold a mark each (see set_bits); a brush
        // mark lies inside the pen's words or extends them, so both planes count.
        const std::size_t base = static_cast<std::size_t>(row) * words_per_row_;
        const Word head = pen_[base + marked.first] | (brush_ ? brush_[base + marked.first] : 0);
        const Word tail = pen_[base + marked.last] | (brush_ ? brush_[base + marked.last] : 0);
        first_x = std::min(first_x, marked.first * kWordBits + std::countr_zero(head));
        last_x = std::max(last_x, marked.last * kWordBits + kWordBits - 1 - std::countl_zero(tail));
        if (first_row < 0) {
            first_row = row;
        }
        last_row = row;
    }
    close_band();
}

Rect CoverageMask::marked_box() const {
    Rect box;
    for_each_marked_band([&](const Rect& band) { box = box.is_empty() ? band : box.united(band); });
    return box;
}

void CoverageMask::apply(MonoBitmap& target, const Pen& pen, const Brush& brush) const {
    // By bands of rows: a slanted stroke damages a staircase, not its bounding box.
    for_each_marked_band([&](const Rect& band) { target.add_damage(band); });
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
    // One pass over the marked words; without a brush plane (outlines, lines) the brush
    // terms drop out at compile time.
    auto apply_rows = [&]<bool kWithBrush>() {
        for (int row = 0; row < area_.height(); ++row) {
            const std::size_t base = static_cast<std::size_t>(row) * words_per_row_;
            std::uint8_t* pixels = target.untracked_row(area_.top + row) + area_.left;
            const MarkedWords marked = marked_[static_cast<std::size_t>(row)];
            for (int w = marked.first; w <= marked.last; ++w) {
                const Word pen_bits = pen_[base + w];
                // The pen wins over the brush.
                const Word brush_bits = kWithBrush ? brush_[base + w] & ~pen_bits : Word{0};
                Word any = pen_bits | brush_bits;
                while (any != 0) {
                    const int shift = std::countr_zero(any) & ~7;  // the byte holding the mark
                    any &= ~(Word{0xff} << shift);
                    const std::uint64_t p = kSpread[(pen_bits >> shift) & 0xff];
                    const std::uint64_t b =
                        kWithBrush ? kSpread[(brush_bits >> shift) & 0xff] : std::uint64_t{0};
                    const std::uint64_t clear = p * clear_pen | b * clear_brush;
                    const std::uint64_t toggle = p * flip_pen | b * flip_brush;
                    const std::uint64_t marked_ones = p | b;  // 1 in the bytes of marked pixels
                    const int x = w * kWordBits + shift;
                    if (x + 8 <= width) {
                        // Marked bytes: ((p & keep) ^ flip) & 1; the others unchanged.
                        const std::uint64_t old = load8(pixels + x);
                        const std::uint64_t changed = ((old & ~clear) ^ toggle) & marked_ones;
                        store8(pixels + x, (old & ~(marked_ones * 0xff)) | changed);
                    } else {
                        // The last pixels of the row: no eight bytes to load.
                        for (int i = 0; x + i < width; ++i) {
                            if ((marked_ones >> (8 * i)) & 1u) {
                                const unsigned c = (clear >> (8 * i)) & 1u;
                                const unsigned t = (toggle >> (8 * i)) & 1u;
                                pixels[x + i] = static_cast<std::uint8_t>(
                                    ((pixels[x + i] & (c ^ 1u)) ^ t) & 1u);
                            }
                        }
                    }
                }
            }
        }
    };
    if (brush_) {
        apply_rows.template operator()<true>();
    } else {
        apply_rows.template operator()<false>();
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
