#include "files/png_chunks.h"

#include <cstdint>

#include "files/file_store.h"

namespace monopx {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t big_endian_32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

}  // namespace

bool has_png_signature(std::string_view bytes) {
    return bytes.substr(0, 8) == kSignature;
}

std::optional<PngChunkOverrun> png_chunk_overrun(std::string_view bytes) {
    if (!has_png_signature(bytes)) {
        return std::nullopt;
    }
    std::size_t at = kSignature.size();
    // Each chunk: 4 bytes length, 4 bytes type, the data, 4 bytes checksum.
    while (bytes.size() - at >= 8) {
        const std::uint64_t length = big_endian_32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::uint64_t remaining = bytes.size() - at - 8;
        if (length + 4 > remaining) {
            const bool too_large = length > kMaxReadSize;
            std::string reason =
                too_large ? "a PNG chunk \"" : "the file ends inside a PNG chunk \"";
            reason += std::string(type) + "\" of " + std::to_string(length) + " bytes, only " +
                      std::to_string(remaining) + " bytes remain";
            return PngChunkOverrun{std::move(reason), too_large};
        }
        if (type == "IEND") {
            break;
        }
        at += 8 + static_cast<std::size_t>(length) + 4;
    }
    return std::nullopt;
}

}  // namespace monopx
