// Feeds arbitrary bytes to the GROB reader: it must return a picture or an error, never
// crash, hang or allocate in proportion to the sizes written in the text.
#include "files/grob_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "files/hpg_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = monopx::read_grob(text, [](int percent) {
        if (percent < 0 || percent > 100) {
            __builtin_trap();
        }
    });
    if (auto* picture = std::get_if<monopx::MonoBitmap>(&result)) {
        if (picture->width() != 131 || picture->height() != 64) {
            __builtin_trap();
        }
        // Whatever was read writes and reads back to the same picture.
        auto again = monopx::read_grob(monopx::hpg_text(*picture));
        if (!std::holds_alternative<monopx::MonoBitmap>(again) ||
            std::get<monopx::MonoBitmap>(again) != *picture) {
            __builtin_trap();
        }
    }
    return 0;
}
