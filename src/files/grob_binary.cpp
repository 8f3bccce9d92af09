/*
 * Converts between a binary GROB object and a monochrome picture, and picks the right reader for a
 * GROB file of either form. Reading views the bytes after the header as a run of nibbles, checks
 * the four leading numbers against each other and against the bytes present, and only then copies
 * pixels. Writing goes the opposite way: it builds a list of single nibbles and packs them in
 * pairs behind the header. Both directions share the field and nibble order, so a change to one
 * needs the same change in the other.
 */
#include "files/grob_binary.h"

#include <algorithm>
#include <cstdint>

#include "messages/message_table.h"
#include "picture/picture.h"
#include "platform/rounding.h"

namespace monopx {

namespace {

constexpr std::size_t kHeaderSize = 8;
// Prolog, length, height and width: five nibbles each.
constexpr std::int64_t kFieldNibbles = 5;
constexpr std::int64_t kSizeNibbles = 4 * kFieldNibbles;
constexpr std::int64_t kProlog = 0x02B1E;

// The object after the header, read as nibbles, the low nibble of each byte first.
class Nibbles {
  public:
    explicit Nibbles(std::string_view object) : object_(object) {}

    std::int64_t count() const { return static_cast<std::int64_t>(object_.size()) * 2; }

    // Does no range check: callers must keep `index` below count(). The unsigned cast matters
    // because a signed byte of 0x80 or more would shift to a negative nibble.
    int at(std::int64_t index) const {
        const auto byte = static_cast<unsigned char>(object_[static_cast<std::size_t>(index / 2)]);
        return index % 2 == 0 ? byte & 0x0F : byte >> 4;
    }

    // The five-nibble number starting at `index`, its lowest nibble first.
    std::int64_t field(std::int64_t index) const {
        std::int64_t value = 0;
        // Starts at the highest nibble, so E, 1, B, 2, 0 builds up 0, 2, 2B, 2B1, 2B1E.
        for (std::int64_t k = kFieldNibbles - 1; k >= 0; --k) {
            value = value * 16 + at(index + k);
        }
        return value;
    }

  private:
    std::string_view object_;
};

GrobBinaryError error_of(GrobBinaryErrorKind kind) {
    return GrobBinaryError{std::string(english_grob_binary_error(kind)), kind};
}

// Appends a number as five nibbles, the lowest first, to a list of nibbles.
void put_field(std::string& nibbles, std::int64_t value) {
    // Five nibbles hold values below 16^5; higher bits would be dropped.
    for (std::int64_t k = 0; k < kFieldNibbles; ++k) {
        nibbles.push_back(static_cast<char>(value & 0x0F));
        value >>= 4;
    }
}

}  // namespace

std::string_view english_grob_binary_error(GrobBinaryErrorKind kind) {
    return words(kind, Language::English);
}

bool has_binary_grob_header(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) {
        return false;
    }
    const std::string_view start = bytes.substr(0, 7);
    const char letter = bytes[7];
    const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return (start == "HPHP48-" || start == "HPHP49-") && is_letter;
}

std::variant<MonoBitmap, GrobBinaryError> read_grob_binary(std::string_view bytes,
                                                           const Progress& progress) {
    // The min keeps substr from throwing on input shorter than the header; the object is then
    // empty and reported as HeaderOnly.
    const Nibbles object(bytes.substr(std::min(bytes.size(), kHeaderSize)));
    if (object.count() < kFieldNibbles) {
        return error_of(GrobBinaryErrorKind::HeaderOnly);
    }
    // Tested before the sizes, so a short object of another type is reported as NotGrob.
    if (object.field(0) != kProlog) {
        return error_of(GrobBinaryErrorKind::NotGrob);
    }
    if (object.count() < kSizeNibbles) {
        return error_of(GrobBinaryErrorKind::SizesMissing);
    }
    const std::int64_t length = object.field(kFieldNibbles);
    const std::int64_t height = object.field(2 * kFieldNibbles);
    const std::int64_t width = object.field(3 * kFieldNibbles);
    // Each number is below 16^5, so the product stays far inside 64 bits.
    const std::int64_t row_nibbles = 2 * ((width + 7) / 8);
    const std::int64_t data_nibbles = row_nibbles * height;
    // The length covers its own field, height, width and rows, but not the prolog: 131 x 64 gives
    // 15 + 34 * 64 = 2191.
    if (length != 3 * kFieldNibbles + data_nibbles) {
        return error_of(GrobBinaryErrorKind::LengthMismatch);
    }
    // From here on every nibble the pixel loop asks for exists.
    if (object.count() - kSizeNibbles < data_nibbles) {
        return error_of(GrobBinaryErrorKind::RowsMissing);
    }

    MonoBitmap picture(Picture::kWidth, Picture::kHeight);
    const std::int64_t rows = std::min<std::int64_t>(height, Picture::kHeight);
    const std::int64_t columns = std::min<std::int64_t>(width, Picture::kWidth);
    for (std::int64_t y = 0; y < rows; ++y) {
        std::uint8_t* row = picture.row(static_cast<int>(y));
        const std::int64_t start = kSizeNibbles + y * row_nibbles;
        for (std::int64_t x = 0; x < columns; ++x) {
            // Column 130 is bit 2 of the row's nibble 32.
            if ((object.at(start + x / 4) >> (x % 4)) & 1) {
                row[x] = static_cast<std::uint8_t>(Colour::Black);
            }
        }
    }
    if (progress) {
        // Reported after the copying, and only on success; 1.5625 is 100 / 64, so the last call
        // gets 100.
        for (int y = 0; y < Picture::kHeight; ++y) {
            progress(round_half_even((y + 1) * 1.5625));
        }
    }
    return picture;
}

std::string grob_binary_bytes(const MonoBitmap& picture) {
    const int width = Picture::kWidth;
    const int height = Picture::kHeight;
    const std::int64_t row_nibbles = 2 * ((width + 7) / 8);
    std::string nibbles;
    put_field(nibbles, kProlog);
    put_field(nibbles, 3 * kFieldNibbles + row_nibbles * height);
    put_field(nibbles, height);
    put_field(nibbles, width);
    for (int y = 0; y < height; ++y) {
        for (std::int64_t k = 0; k < row_nibbles; ++k) {
            int value = 0;
            for (int bit = 0; bit < 4; ++bit) {
                const int x = static_cast<int>(4 * k) + bit;
                // A row has 34 nibbles, so x runs to 135 while the picture ends at 130; the White
                // fallback leaves those padding bits 0.
                if (picture.pixel_or(x, y, Colour::White) == Colour::Black) {
                    value |= 1 << bit;
                }
            }
            nibbles.push_back(static_cast<char>(value));
        }
    }
    std::string bytes = "HPHP48-E";
    // The count is even (20 + 34 * 64 = 2196), so k + 1 always exists.
    for (std::size_t k = 0; k < nibbles.size(); k += 2) {
        bytes.push_back(static_cast<char>(nibbles[k] | (nibbles[k + 1] << 4)));
    }
    return bytes;
}

std::variant<MonoBitmap, GrobAnyError> read_grob_any(std::string_view bytes,
                                                     const Progress& progress) {
    // The header alone decides: a damaged binary object returns its own error and is not tried as
    // text.
    if (has_binary_grob_header(bytes)) {
        auto result = read_grob_binary(bytes, progress);
        if (auto* error = std::get_if<GrobBinaryError>(&result)) {
            return GrobAnyError(std::move(*error));
        }
        return std::get<MonoBitmap>(std::move(result));
    }
    auto result = read_grob(bytes, progress);
    if (auto* error = std::get_if<GrobReadError>(&result)) {
        return GrobAnyError(std::move(*error));
    }
    return std::get<MonoBitmap>(std::move(result));
}

const std::string& message_of(const GrobAnyError& error) {
    // The explicit reference return type is needed; a deduced one would copy the string and leave
    // the result dangling. The reference lives as long as `error`.
    return std::visit([](const auto& e) -> const std::string& { return e.message; }, error);
}

}  // namespace monopx
