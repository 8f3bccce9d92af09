// Feeds arbitrary bytes to the one image reader (PNG, JPEG reduced, GIF, BMP, Netpbm) and the
// conversion: any file must give a picture-sized result or an error.
#include "imaging/image_reduction.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "imaging/image_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    monopx::ImportChoices choices;
    choices.fit = size % 2 ? monopx::Fit::Cover : monopx::Fit::Contain;
    choices.method = static_cast<monopx::Method>(size % 5);
    const monopx::PixelSize target{131, 64};
    auto reduced = monopx::reduce_image_bytes(bytes, "fuzz", [&](monopx::PixelSize source) {
        return monopx::conversion_plan(source, target, choices);
    });
    if (auto* image = std::get_if<monopx::ReducedImage>(&reduced)) {
        const monopx::MonoBitmap picture =
            monopx::finish_conversion(std::move(image->grey), image->source, target, choices);
        if (picture.width() != 131 || picture.height() != 64) {
            __builtin_trap();
        }
    }
    return 0;
}
