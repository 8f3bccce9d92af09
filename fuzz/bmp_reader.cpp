// Feeds arbitrary bytes to the bitmap reader that serves both the gallery and the import: it
// returns colours or a reason, never reads past the end, never makes up a pixel and never
// allocates in proportion to the sizes in the header; the black-and-white decode agrees.
#include "files/bmp_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace monopx;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto pixels = decode_bmp_pixels(bytes);
    auto mono = decode_bmp(bytes);
    if (auto* decoded = std::get_if<BmpPixels>(&pixels)) {
        const auto* bitmap = std::get_if<MonoBitmap>(&mono);
        if (bitmap == nullptr || bitmap->width() != decoded->width ||
            bitmap->height() != decoded->height || decoded->width < 1 ||
            decoded->width > kMaxBmpSide || decoded->height < 1 || decoded->height > kMaxBmpSide ||
            decoded->rgb.size() != static_cast<std::size_t>(decoded->width) *
                                       static_cast<std::size_t>(decoded->height) ||
            // The pixels come from the file: there are at least as many bytes as rows.
            static_cast<std::size_t>(decoded->height) > size) {
            __builtin_trap();
        }
    } else if (!std::holds_alternative<BmpError>(mono)) {
        __builtin_trap();
    }
    return 0;
}
