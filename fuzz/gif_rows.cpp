// Feeds arbitrary bytes to the GIF reader (giflib): any input must give rows within the size
// it announced, each pixel once, or an error.
#include "files/gif_rows.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checking_sink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckingSink sink(1);
    const auto error = monopx::read_gif_rows(bytes, "fuzz", sink);
    if (error && error->message.empty()) {
        __builtin_trap();
    }
    // Every delivered value is used, so that the sanitizers see one that was never written.
    static volatile unsigned long long total = 0;
    total = total + sink.sum();
    return 0;
}
