#include "files/grob_reader.h"

#include <algorithm>
#include <cstdint>

#include "files/number_text.h"
#include "messages/message_table.h"
#include "picture/picture.h"
#include "platform/rounding.h"

namespace monopx {

namespace {

// Texts the reader collects keep at most this many characters, like every text of the program.
constexpr std::size_t kTextLimit = 255;
// Positions are saturated here: anything this far right or down is off the picture anyway.
constexpr std::int64_t kPositionLimit = 1 << 20;

// The string helpers below follow the 1-based rules of the text functions the format was
// first read with: a missing character has position 0, a piece that starts past the end or
// has no length is empty.
std::size_t pos_of(std::string_view s, char c) {
    const std::size_t p = s.find(c);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::string_view copy_of(std::string_view s, std::int64_t index, std::int64_t count) {
    if (index < 1) {
        index = 1;
    }
    if (count <= 0 || index > static_cast<std::int64_t>(s.size())) {
        return {};
    }
    return s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

// The characters before the first `c`; none when there is no `c`.
std::string_view before(std::string_view s, char c) {
    return copy_of(s, 1, static_cast<std::int64_t>(pos_of(s, c)) - 1);
}

// Each character weighs its digit value (0 for anything but '0'..'9') times a power of two,
// the last character 1.
std::int64_t binary_value(std::string_view s) {
    std::int64_t value = 0;
    for (char c : s) {
        value = value * 2 + zahl_aus_text(std::string_view(&c, 1));
        if (value >= kPositionLimit) {
            return kPositionLimit;
        }
    }
    return value;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads up to and including the first of `stops`; the collected text keeps its first
    // kTextLimit characters. False when the text ends first.
    bool collect_until(std::string_view stops, std::string& collected) {
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (collected.size() < kTextLimit) {
                collected.push_back(c);
            }
            if (stops.find(c) != std::string_view::npos) {
                return true;
            }
        }
        return false;
    }

    bool collect_blanks(int blanks, std::string& collected) {
        while (blanks > 0) {
            if (!collect_until(" ", collected)) {
                return false;
            }
            --blanks;
        }
        return true;
    }

    std::string_view rest() const { return text_.substr(at_); }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

struct Position {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Position position_from_head(std::string_view head) {
    const auto open = static_cast<std::int64_t>(pos_of(head, '{'));
    // The position list's first '#': the program may use binary integers before the list
    // ("# 131d # 64d PDIM"); without a list, the first '#' of all.
    const std::size_t in_list =
        open > 0 ? pos_of(head.substr(static_cast<std::size_t>(open)), '#') : 0;
    const auto hash = in_list > 0 ? open + static_cast<std::int64_t>(in_list)
                                  : static_cast<std::int64_t>(pos_of(head, '#'));
    const auto close = static_cast<std::int64_t>(pos_of(head, '}'));
    std::string_view piece = copy_of(head, hash + 2, close - open - 3);
    Position p;
    p.x = binary_value(before(piece, 'b'));
    piece = copy_of(piece, static_cast<std::int64_t>(pos_of(piece, '#')) + 2,
                    static_cast<std::int64_t>(piece.size()));
    p.y = binary_value(before(piece, 'b'));
    return p;
}

}  // namespace

namespace {

GrobReadError grob_error(GrobErrorKind kind) {
    return GrobReadError{std::string(words(kind, Language::English)), kind};
}

// Control characters that no text file holds (a NUL, a backspace, ...): the bytes of a
// program, a picture or a device, not text. Tabs, line ends, form feeds and the end-of-file
// mark of old systems (Ctrl-Z) are text.
bool holds_binary(std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' &&
            c != 0x1A) {
            return true;
        }
    }
    return false;
}

std::variant<MonoBitmap, GrobReadError> read_grob_text(std::string_view text,
                                                       const Progress& progress) {
    Reader reader(text);

    std::string head;
    if (!reader.collect_until("G}", head)) {
        return grob_error(GrobErrorKind::NoKeyword);
    }
    const Position at = position_from_head(head);

    std::string keyword;
    if (!reader.collect_until("B", keyword)) {
        return grob_error(GrobErrorKind::NoKeyword);
    }

    std::string sizes;
    if (!reader.collect_blanks(3, sizes)) {
        return grob_error(GrobErrorKind::NoSize);
    }
    std::string_view fields = copy_of(sizes, 2, kTextLimit);
    const std::int64_t width = zahl_aus_text(before(fields, ' '));
    fields = copy_of(fields, static_cast<std::int64_t>(pos_of(fields, ' ')) + 1, kTextLimit);
    const std::int64_t height = zahl_aus_text(before(fields, ' '));

    // Truncating division and remainder, as the row length was always computed.
    std::int64_t digits_per_row = width / 4 + (width % 4 > 0 ? 1 : 0);
    if (digits_per_row % 2 != 0) {
        ++digits_per_row;
    }
    // Nothing is read for a row of no digits, however many rows there are.
    const std::int64_t rows = (height > 0 && digits_per_row > 0) ? height : 0;
    const std::string_view digits = reader.rest();
    if (rows > 0 && static_cast<std::int64_t>(digits.size()) / digits_per_row < rows) {
        return grob_error(GrobErrorKind::DigitsMissing);
    }

    // Only the rows and digits that reach the picture are looked at; the rest lie outside it.
    MonoBitmap picture(Picture::kWidth, Picture::kHeight);
    const std::int64_t last_row = std::min<std::int64_t>(rows, Picture::kHeight - at.y);
    const std::int64_t last_digit =
        std::min<std::int64_t>(digits_per_row, (Picture::kWidth - at.x + 3) / 4);
    for (std::int64_t r = 0; r < last_row; ++r) {
        std::uint8_t* row = picture.row(static_cast<int>(at.y + r));
        const std::string_view line = digits.substr(static_cast<std::size_t>(r * digits_per_row));
        for (std::int64_t k = 0; k < last_digit; ++k) {
            const int value = hex_value(line[static_cast<std::size_t>(k)]);
            for (int bit = 0; bit < 4; ++bit) {
                const std::int64_t column = at.x + 4 * k + bit;
                if ((value >> bit) & 1 && column < Picture::kWidth) {
                    row[column] = static_cast<std::uint8_t>(Colour::Black);
                }
            }
        }
    }
    if (progress) {
        for (int y = 0; y < Picture::kHeight; ++y) {
            progress(round_half_even((y + 1) * 1.5625));
        }
    }
    return picture;
}

}  // namespace

std::variant<MonoBitmap, GrobReadError> read_grob(std::string_view text, const Progress& progress) {
    auto result = read_grob_text(text, progress);
    if (std::holds_alternative<GrobReadError>(result) && holds_binary(text)) {
        return grob_error(GrobErrorKind::NotGrobText);
    }
    return result;
}

}  // namespace monopx
