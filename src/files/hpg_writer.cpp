#include "files/hpg_writer.h"

#include <algorithm>
#include <string_view>

#include "picture/picture.h"
#include "platform/rounding.h"

namespace monopx {

namespace {

// PDIM first: ERASE keeps the size PICT has and { } PVIEW centres a PICT larger than the
// screen, which would show the picture shifted.
constexpr std::string_view kHead = "%%HP: T(3)A(D)F(.);\\<< # 131d # 64d PDIM ERASE PICT { # ";
constexpr std::string_view kTail = " REPL { } PVIEW 1 WAIT \\>>";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool is_set(const std::uint8_t* row, int x) {
    return row[x] == static_cast<std::uint8_t>(Colour::Black);
}

void append_binary8(std::string& out, int value) {
    for (int bit = 7; bit >= 0; --bit) {
        out.push_back(((value >> bit) & 1) ? '1' : '0');
    }
}

// Columns left .. left + width - 1 of one row as hex digits: four pixels per digit, the leftmost
// pixel in the lowest bit, padded with white to a whole number of bytes (an even digit count).
void append_row_digits(std::string& out, const std::uint8_t* row, int left, int width) {
    // Width 131 gives 17 bytes and so 34 digits; width 5 gives 2 digits, the second covering
    // columns 4 to 7, of which just column 4 exists.
    const int digits = 2 * ((width + 7) / 8);
    for (int d = 0; d < digits; ++d) {
        int value = 0;
        for (int bit = 0; bit < 4; ++bit) {
            const int column = 4 * d + bit;
            // The width test comes first, so padding columns are never read from the row, where
            // they could be cropped pixels or lie past its end.
            if (column < width && is_set(row, left + column)) {
                value |= 1 << bit;
            }
        }
        out.push_back(kHexDigits[value]);
    }
}

void append_grob(std::string& out, const MonoBitmap& picture, const CropMargins& m) {
    const int width = Picture::kWidth - m.left - m.right;
    const int height = Picture::kHeight - m.top - m.bottom;
    out += "GROB ";
    out += std::to_string(width);
    out += ' ';
    out += std::to_string(height);
    out += ' ';
    for (int y = m.top; y < m.top + height; ++y) {
        append_row_digits(out, picture.row(y), m.left, width);
    }
}

bool has_black(const MonoBitmap& picture) {
    return picture.count(Colour::Black) > 0;
}

}  // namespace

MonoBitmap scan_view(const MonoBitmap& view, const Progress& progress) {
    MonoBitmap picture(Picture::kWidth, Picture::kHeight);
    for (int y = 0; y < Picture::kHeight; ++y) {
        const std::uint8_t* src = view.row(y * Picture::kScale);
        std::uint8_t* dst = picture.row(y);
        for (int x = 0; x < Picture::kWidth; ++x) {
            dst[x] = src[x * Picture::kScale];
        }
        if (progress) {
            progress(round_half_even((y + 1) * 1.5));
        }
    }
    return picture;
}

CropMargins crop_margins(const MonoBitmap& picture) {
    constexpr int kLast = Picture::kWidth - 1;
    CropMargins m;
    // Without a black pixel the two loops over empty rows below would find no row to stop at.
    if (!has_black(picture)) {
        return m;
    }
    auto row_empty = [&](int y) {
        const std::uint8_t* row = picture.row(y);
        for (int x = 0; x < Picture::kWidth; ++x) {
            if (is_set(row, x)) {
                return false;
            }
        }
        return true;
    };
    while (row_empty(m.top)) {
        ++m.top;
    }
    while (row_empty(Picture::kHeight - 1 - m.bottom)) {
        ++m.bottom;
    }
    // An empty row proposes the last column for both sides, which never lowers a margin below
    // what a row with content needs.
    m.left = Picture::kWidth;
    m.right = Picture::kWidth;
    for (int y = 0; y < Picture::kHeight; ++y) {
        const std::uint8_t* row = picture.row(y);
        int first = 0;
        while (first < kLast && !is_set(row, first)) {
            ++first;
        }
        int last = kLast;
        while (last > 0 && !is_set(row, last)) {
            --last;
        }
        // A row whose one black pixel is at column 10 proposes 10 on the left and 130 - 10 = 120
        // on the right, a box one column wide.
        m.left = std::min(m.left, first);
        m.right = std::min(m.right, kLast - last);
    }
    return m;
}

std::string hpg_text(const MonoBitmap& picture) {
    std::string out;
    out.reserve(2295);
    out += kHead;
    if (!has_black(picture)) {
        // There is no crop box; a one-pixel white GROB shows the same blank screen.
        append_binary8(out, 0);
        out += "b # ";
        append_binary8(out, 0);
        out += "b }\r\nGROB 1 1 00";
        out += kTail;
        return out;
    }
    const CropMargins m = crop_margins(picture);
    append_binary8(out, m.left);
    out += "b # ";
    append_binary8(out, m.top);
    out += "b }\r\n";
    append_grob(out, picture, m);
    out += kTail;
    return out;
}

std::string grob_text(const MonoBitmap& picture) {
    std::string out;
    out.reserve(12 + 64 * 34);
    append_grob(out, picture, CropMargins{});
    return out;
}

}  // namespace monopx
