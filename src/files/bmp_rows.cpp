/*
 * Feeds a decoded bitmap to a row sink as grey values, one row at a time. The whole file is
 * decoded before the sink is first called, so a refused file leaves the sink untouched.
 */
#include "files/bmp_rows.h"

#include <vector>

#include "files/bmp_reader.h"
#include "messages/message_table.h"

namespace monopx {

namespace {

// Only these kinds are worth another reader's try; a file that is cut short, wrongly sized or no
// bitmap at all is refused for good.
bool left_for_other(BmpProblem problem) {
    return problem == BmpProblem::Compressed || problem == BmpProblem::UnsupportedDepth ||
           problem == BmpProblem::UnknownHeader;
}

}  // namespace

BmpRowsResult read_bmp_rows(std::string_view bytes, const std::string& name, ImageRowSink& sink) {
    auto decoded = decode_bmp_pixels(bytes);
    if (auto* failed = std::get_if<BmpError>(&decoded)) {
        FileError error = make_file_error(FileErrorKind::NotAnImage, name,
                                          std::string(words(failed->kind, Language::English)));
        // Set after the English message is built, this lets error_text word the reason in another
        // language later.
        error.bmp_problem = failed->kind;
        return {std::move(error), left_for_other(failed->kind)};
    }
    const BmpPixels& pixels = std::get<BmpPixels>(decoded);
    sink.start(pixels.width, pixels.height);
    sink.rows_come_as(pixels.width, pixels.height);
    // One buffer serves all rows, so its contents last only until the next wanted row is
    // converted.
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(pixels.width));
    for (int y = 0; y < pixels.height; ++y) {
        // Skipping saves just the grey conversion, as the colours are already decoded.
        if (!sink.wants_row(y)) {
            continue;
        }
        const std::uint32_t* row = pixels.rgb.data() + static_cast<std::size_t>(y) *
                                                           static_cast<std::size_t>(pixels.width);
        const std::size_t first = static_cast<std::size_t>(y) * pixels.width;
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t c = row[x];
            const int alpha = pixels.alpha.empty() ? 255 : pixels.alpha[first + x];
            grey[static_cast<std::size_t>(x)] =
                grey_over_white(static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                                static_cast<int>(c & 0xFF), alpha);
        }
        sink.add_row(y, grey.data(), pixels.width, 0, 1);
    }
    return {};
}

}  // namespace monopx
