/*
 * Decodes a GIF held in memory into grey rows for a sink, stopping after the first picture. giflib
 * pulls its bytes through read_bytes, which keeps its place in a GifInput shared with the decoder.
 * Records are walked in file order, so a graphic control extension is seen before the picture it
 * applies to. The sink is started once the size has passed its checks, then gets the picture's
 * rows in stored order and the blank rows last.
 */
#include "files/gif_rows.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace monopx {

namespace {

// giflib reaches this through UserData for as long as the file is open, so it must outlive the
// GifFileType.
struct GifInput {
    std::string_view bytes;
    std::size_t at = 0;
    bool ended = false;
};

int read_bytes(GifFileType* gif, GifByteType* out, int count) {
    auto* input = static_cast<GifInput*>(gif->UserData);
    const std::size_t left = input->bytes.size() - input->at;
    const std::size_t n = std::min(left, static_cast<std::size_t>(std::max(count, 0)));
    // giflib takes a short count as a failed read; the flag lets the error message tell a
    // truncated file from a damaged one.
    if (n < static_cast<std::size_t>(std::max(count, 0))) {
        input->ended = true;
    }
    std::copy_n(input->bytes.data() + input->at, n, out);
    input->at += n;
    return static_cast<int>(n);
}

// Closes the file with the object.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

class GifRows {
  public:
    GifRows(GifFileType* gif, GifInput& input, const std::string& name, ImageRowSink& sink)
        : gif_(gif), input_(input), name_(name), sink_(sink) {}

    std::optional<FileError> read() {
        // -1 means no transparent colour; the last graphic control extension before the picture
        // decides.
        int transparent = -1;
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif_, &record) == GIF_ERROR) {
                return failure();
            }
            if (record == TERMINATE_RECORD_TYPE) {
                return make_file_error(FileErrorKind::NotAnImage, name_,
                                       "the GIF file holds no picture");
            }
            if (record == EXTENSION_RECORD_TYPE) {
                if (!read_extension(transparent)) {
                    return failure();
                }
                continue;
            }
            if (record == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif_) == GIF_ERROR) {
                    return failure();
                }
                return read_picture(transparent);
            }
        }
    }

  private:
    // Keeps the transparent colour of a graphic control extension; skips every other one.
    bool read_extension(int& transparent) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) {
            return false;
        }
        // block[0] is the block's length and its data starts at block[1]: the lowest flag bit
        // there says whether the index in block[4] counts. An extension without that bit clears an
        // earlier index.
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
            transparent = (block[1] & 1) != 0 ? block[4] : -1;
        }
        // The remaining sub-blocks must be consumed up to the null block, or the next record type
        // would be read from the middle of this extension.
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) {
                return false;
            }
        }
        return true;
    }

    std::optional<FileError> read_picture(int transparent) {
        const GifImageDesc& picture = gif_->Image;
        // The picture's own colour table takes precedence over the file's global one.
        const ColorMapObject* colours =
            picture.ColorMap != nullptr ? picture.ColorMap : gif_->SColorMap;
        if (colours == nullptr) {
            return make_file_error(FileErrorKind::NotAnImage, name_,
                                   "the GIF file has no colour table");
        }
        // The picture is cut at the screen's edge, as viewers show it; a file without a
        // screen size is as large as its picture reaches.
        const bool no_screen = gif_->SWidth < 1 || gif_->SHeight < 1;
        // Without a screen size, a picture 50 wide at Left 10 gives a width of 60.
        const long long width = no_screen ? picture.Left + picture.Width : gif_->SWidth;
        const long long height = no_screen ? picture.Top + picture.Height : gif_->SHeight;
        if (width < 1 || height < 1 || picture.Width < 1 || picture.Height < 1) {
            return make_file_error(FileErrorKind::NotAnImage, name_, "the GIF picture is empty");
        }
        // Multiplied as doubles, so large sizes cannot overflow, and checked before the sink
        // starts or a row is allocated.
        if (static_cast<double>(width) * static_cast<double>(height) > kMaxSourcePixels) {
            return make_file_error(FileErrorKind::TooLarge, name_, pixels_text(width, height));
        }
        std::array<std::uint8_t, 256> grey_of{};
        // Indices past the end of the colour table stay black: with 4 colours, index 7 gives 0.
        grey_of.fill(0);
        for (int i = 0; i < colours->ColorCount && i < 256; ++i) {
            const GifColorType& c = colours->Colors[i];
            grey_of[static_cast<std::size_t>(i)] = grey_over_white(c.Red, c.Green, c.Blue, 255);
        }
        // Comes after the table is filled, so white replaces whatever colour the file lists for
        // that index.
        if (transparent >= 0) {
            grey_of[static_cast<std::size_t>(transparent)] = 255;
        }
        const int w = static_cast<int>(width);
        const int h = static_cast<int>(height);
        sink_.start(w, h);
        sink_.rows_come_as(w, h);
        // Reused for each picture row: only the columns the picture covers are overwritten, so
        // those beside it stay white.
        std::vector<std::uint8_t> grey(static_cast<std::size_t>(w), 255);
        std::vector<GifPixelType> indices(static_cast<std::size_t>(picture.Width));
        // An interlaced picture stores every 8th row from 0, every 8th from 4, every 4th from
        // 2, then every 2nd from 1.
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        const int passes = picture.Interlace ? 4 : 1;
        // A height of 10 interlaced delivers rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        for (int pass = 0; pass < passes; ++pass) {
            const int first = picture.Interlace ? kStart[pass] : 0;
            const int step = picture.Interlace ? kStep[pass] : 1;
            for (int row = first; row < picture.Height; row += step) {
                // Lines are decoded even when the sink does not want them or they lie below the
                // screen, because the compressed data can only be read in sequence.
                if (DGifGetLine(gif_, indices.data(), picture.Width) == GIF_ERROR) {
                    return failure();
                }
                const int y = picture.Top + row;
                if (y >= h || !sink_.wants_row(y)) {
                    continue;
                }
                for (int x = 0; x < picture.Width && picture.Left + x < w; ++x) {
                    grey[static_cast<std::size_t>(picture.Left + x)] =
                        grey_of[indices[static_cast<std::size_t>(x)]];
                }
                sink_.add_row(y, grey.data(), w, 0, 1);
            }
        }
        // The rows the picture leaves free, once it was read whole: a file that ends early
        // costs no work for them.
        std::fill(grey.begin(), grey.end(), std::uint8_t{255});
        // With Top 5, Height 10 and a screen 20 high, these are rows 0 to 4 and 15 to 19.
        for (int y = 0; y < h; ++y) {
            if ((y < picture.Top || y >= picture.Top + picture.Height) && sink_.wants_row(y)) {
                sink_.add_row(y, grey.data(), w, 0, 1);
            }
        }
        return std::nullopt;
    }

    FileError failure() const {
        if (input_.ended) {
            return make_file_error(FileErrorKind::NotAnImage, name_, "the file ends early");
        }
        const char* words = GifErrorString(gif_->Error);
        return make_file_error(FileErrorKind::NotAnImage, name_, words != nullptr ? words : "");
    }

    GifFileType* gif_;
    GifInput& input_;
    const std::string& name_;
    ImageRowSink& sink_;
};

}  // namespace

std::optional<FileError> read_gif_rows(std::string_view bytes, const std::string& name,
                                       ImageRowSink& sink) {
    GifInput input{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, read_bytes, &error));
    if (!gif) {
        // A failed open leaves no GifFileType to ask, so the reason comes from the local error
        // code instead of failure().
        const char* words = input.ended ? "the file ends early" : GifErrorString(error);
        return make_file_error(FileErrorKind::NotAnImage, name, words != nullptr ? words : "");
    }
    return GifRows(gif.get(), input, name, sink).read();
}

}  // namespace monopx
