// Feeds arbitrary bytes to the binary GROB reader: it must return a picture or an error, never
// crash, hang or allocate in proportion to the sizes written in the file.
#include "files/grob_binary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Most inputs get the header so that the fuzzer spends its time on the object itself.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes[0] == '!') {
        bytes.replace(0, 1, "HPHP48-E");
    }
    auto result = monopx::read_grob_any(bytes, [](int percent) {
        if (percent < 0 || percent > 100) {
            __builtin_trap();
        }
    });
    if (auto* picture = std::get_if<monopx::MonoBitmap>(&result)) {
        if (picture->width() != 131 || picture->height() != 64) {
            __builtin_trap();
        }
        // Whatever was read writes and reads back to the same picture.
        auto again = monopx::read_grob_binary(monopx::grob_binary_bytes(*picture));
        if (!std::holds_alternative<monopx::MonoBitmap>(again) ||
            std::get<monopx::MonoBitmap>(again) != *picture) {
            __builtin_trap();
        }
    }
    return 0;
}
