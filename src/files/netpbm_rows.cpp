/*
 * Decodes the six Netpbm kinds, P1 to P6, from memory into grey rows for a sink. After the two
 * signature bytes are checked, one reader object parses the header, refuses bad or huge sizes, and
 * then takes one row at a time: plain or raw text becomes samples, and samples become grey only
 * for rows the sink wants. The parsing steps share a single read position, so they must run in
 * file order. An error in a later row can come after earlier rows have already reached the sink.
 */
#include "files/netpbm_rows.h"

#include <algorithm>
#include <vector>

namespace monopx {

namespace {

// A side longer than this is refused as too large, as libpng refuses it: a row is held whole.
constexpr long long kMaxNetpbmSide = 1 << 20;

// A fixed set of characters, so neither the locale nor a negative char changes the answer.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Keeps a view of the bytes and references to the name and the sink, so all three must outlive it.
// The constructor checks nothing: read() needs at least two bytes, the second a digit from 1 to 6.
class NetpbmReader {
  public:
    NetpbmReader(std::string_view bytes, const std::string& name, ImageRowSink& sink)
        : b_(bytes), name_(name), sink_(sink) {}

    std::optional<FileError> read() {
        kind_ = b_[1] - '0';
        at_ = 2;
        const bool bitmap = kind_ == 1 || kind_ == 4;
        long long width = 0;
        long long height = 0;
        if (!number(width) || !number(height)) {
            return bad("the header has no size");
        }
        if (width < 1 || height < 1) {
            return bad("the image is empty");
        }
        // The product is taken in double because each side can be as large as 2^40, and 2^80 would
        // overflow long long. Once past this check both sides fit an int.
        if (static_cast<double>(width) * static_cast<double>(height) > kMaxSourcePixels ||
            width > kMaxNetpbmSide || height > kMaxNetpbmSide) {
            return make_file_error(FileErrorKind::TooLarge, name_, pixels_text(width, height));
        }
        // Bitmaps carry no maximum value in their header, so none is read for them and maxval_
        // stays 1.
        if (!bitmap && (!number(maxval_) || maxval_ < 1 || maxval_ > 65535)) {
            return bad("the header has no maximum value from 1 to 65535");
        }
        const bool raw = kind_ >= 4;
        if (raw) {
            // Exactly one white-space character ends the header of a raw file.
            if (at_ >= b_.size() || !is_space(b_[at_])) {
                return bad("the header does not end in white space");
            }
            // Skipping more than one character would eat pixel data, since a first sample may have
            // the value of a space or of '#'.
            ++at_;
        }
        width_ = static_cast<int>(width);
        height_ = static_cast<int>(height);
        const int channels = kind_ == 3 || kind_ == 6 ? 3 : 1;
        // Refuses a short raw file before the sink hears of the image. Dividing avoids a large
        // product: a 2 x 2 PPM with one-byte samples has rows of 6 bytes, so 11 bytes left give 1
        // row, fewer than 2. Surplus bytes are ignored. Plain files have no fixed row size, so
        // plain_row finds their end.
        if (raw && (b_.size() - at_) / raw_row_size(channels) < static_cast<std::size_t>(height_)) {
            return bad("the file ends early");
        }
        // The reduction factor that start returns is not used; rows come at full size.
        sink_.start(width_, height_);
        sink_.rows_come_as(width_, height_);
        grey_.resize(static_cast<std::size_t>(width_));
        samples_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(channels));
        for (int y = 0; y < height_; ++y) {
            // Unwanted rows are decoded too, because this is what moves at_ to the next row and
            // checks the samples.
            if (auto error = raw ? raw_row() : plain_row()) {
                return error;
            }
            if (sink_.wants_row(y)) {
                to_grey(channels);
                sink_.add_row(y, grey_.data(), width_, 0, 1);
            }
        }
        return std::nullopt;
    }

  private:
    FileError bad(const std::string& why) const {
        return make_file_error(FileErrorKind::NotAnImage, name_, why);
    }

    std::size_t raw_row_size(int channels) const {
        if (kind_ == 4) {
            return (static_cast<std::size_t>(width_) + 7) / 8;
        }
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(channels) *
               (maxval_ > 255 ? 2 : 1);
    }

    void skip_space_and_comments() {
        while (at_ < b_.size()) {
            if (is_space(b_[at_])) {
                ++at_;
            } else if (b_[at_] == '#') {
                // Stops at the line break, which the outer loop then skips as white space.
                while (at_ < b_.size() && b_[at_] != '\n' && b_[at_] != '\r') {
                    ++at_;
                }
            } else {
                break;
            }
        }
    }

    // A decimal number after white space and comments; false when none is there. Values are
    // capped above 65535 + 1 so that no overflow can happen.
    bool number(long long& out) {
        skip_space_and_comments();
        if (at_ >= b_.size() || !is_digit(b_[at_])) {
            return false;
        }
        long long value = 0;
        while (at_ < b_.size() && is_digit(b_[at_])) {
            // The cap keeps value * 10 + 9 far inside long long however many digits follow, and a
            // capped value is still too large for a side, a maximum or a sample, so it is refused.
            value = std::min<long long>(value * 10 + (b_[at_] - '0'), 1LL << 40);
            ++at_;
        }
        out = value;
        return true;
    }

    std::optional<FileError> raw_row() {
        if (kind_ == 4) {
            const std::size_t stride = (static_cast<std::size_t>(width_) + 7) / 8;
            if (b_.size() - at_ < stride) {
                return bad("the file ends early");
            }
            for (int x = 0; x < width_; ++x) {
                const auto byte =
                    static_cast<unsigned char>(b_[at_ + static_cast<std::size_t>(x) / 8]);
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                // Unused low bits of a row's last byte are ignored.
                samples_[static_cast<std::size_t>(x)] =
                    static_cast<std::uint16_t>((byte >> (7 - x % 8)) & 1);
            }
            at_ += stride;
            return std::nullopt;
        }
        const std::size_t bytes_per_sample = maxval_ > 255 ? 2 : 1;
        const std::size_t size = samples_.size() * bytes_per_sample;
        if (b_.size() - at_ < size) {
            return bad("the file ends early");
        }
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const auto* p =
                reinterpret_cast<const unsigned char*>(b_.data() + at_ + i * bytes_per_sample);
            // Two-byte samples have the high byte first: bytes 1 and 44 give 300.
            const int value = bytes_per_sample == 2 ? (p[0] << 8 | p[1]) : p[0];
            if (value > maxval_) {
                return bad("a sample is above the maximum value " + std::to_string(maxval_));
            }
            samples_[i] = static_cast<std::uint16_t>(value);
        }
        at_ += size;
        return std::nullopt;
    }

    std::optional<FileError> plain_row() {
        for (std::uint16_t& sample : samples_) {
            skip_space_and_comments();
            if (at_ >= b_.size()) {
                return bad("the file ends early");
            }
            if (kind_ == 1) {
                // The digits of a plain bitmap need not be apart.
                const char c = b_[at_++];
                // One character is one pixel, so "0110" gives four; number() would take it as a
                // single value.
                if (c != '0' && c != '1') {
                    return bad("a pixel of the bitmap is neither 0 nor 1");
                }
                sample = static_cast<std::uint16_t>(c - '0');
                continue;
            }
            long long value = 0;
            if (!number(value)) {
                return bad("a sample is no number");
            }
            if (value > maxval_) {
                return bad("a sample is above the maximum value " + std::to_string(maxval_));
            }
            // The cast loses nothing, as maxval_ is at most 65535.
            sample = static_cast<std::uint16_t>(value);
        }
        return std::nullopt;
    }

    int scaled(int value) const {
        if (maxval_ == 255) {
            return value;
        }
        // Maps 0 .. maxval_ to 0 .. 255, rounded to nearest by adding half the divisor: 50 of 100
        // gives (12750 + 50) / 100 = 128. Samples above maxval_ were refused earlier, so the
        // result never exceeds 255.
        return static_cast<int>((value * 255LL + maxval_ / 2) / maxval_);
    }

    void to_grey(int channels) {
        for (int x = 0; x < width_; ++x) {
            const auto i = static_cast<std::size_t>(x);
            std::uint8_t g = 0;
            if (kind_ == 1 || kind_ == 4) {
                g = samples_[i] != 0 ? 0 : 255;  // 1 is black
            } else if (channels == 1) {
                g = static_cast<std::uint8_t>(scaled(samples_[i]));
            } else {
                // Colour samples lie interleaved, so pixel 2 uses samples 6, 7 and 8. Each is
                // scaled before the mix to grey.
                g = grey_over_white(scaled(samples_[3 * i]), scaled(samples_[3 * i + 1]),
                                    scaled(samples_[3 * i + 2]), 255);
            }
            grey_[i] = g;
        }
    }

    std::string_view b_;
    const std::string& name_;
    ImageRowSink& sink_;
    int kind_ = 0;  // the digit after 'P'
    long long maxval_ = 1;
    // Next byte to read. It never passes b_.size(), which the unsigned subtractions b_.size() -
    // at_ rely on.
    std::size_t at_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint16_t> samples_;
    std::vector<std::uint8_t> grey_;
};

}  // namespace

std::optional<FileError> read_netpbm_rows(std::string_view bytes, const std::string& name,
                                          ImageRowSink& sink) {
    // The length test comes first so that both signature bytes exist when they are compared.
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6') {
        return make_file_error(FileErrorKind::NotAnImage, name, "no Netpbm image");
    }
    return NetpbmReader(bytes, name, sink).read();
}

}  // namespace monopx
