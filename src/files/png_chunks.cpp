#include "files/png_chunks.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/file_store.h"

namespace monopx {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t big_endian_32(const char* bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    }
    return value;
}

// Walks the chunks of a PNG file of `size` bytes whose signature was seen. `head_at(at, out)`
// puts the 8 bytes at offset `at` (a chunk's length and type) into `out`; false when they
// cannot be read.
template <typename HeadAt>
std::optional<PngChunkOverrun> walk_chunks(std::uint64_t size, HeadAt head_at) {
    std::uint64_t at = kSignature.size();
    char head[8];
    // Each chunk: 4 bytes length, 4 bytes type, the data, 4 bytes checksum.
    while (size - at >= 8 && head_at(at, head)) {
        const std::uint64_t length = big_endian_32(head);
        const std::string_view type(head + 4, 4);
        const std::uint64_t remaining = size - at - 8;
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
        at += 8 + length + 4;
    }
    return std::nullopt;
}

}  // namespace

bool has_png_signature(std::string_view bytes) {
    return bytes.substr(0, 8) == kSignature;
}

std::optional<PngChunkOverrun> png_chunk_overrun(std::string_view bytes) {
    if (!has_png_signature(bytes)) {
        return std::nullopt;
    }
    return walk_chunks(bytes.size(), [&](std::uint64_t at, char* out) {
        std::memcpy(out, bytes.data() + at, 8);
        return true;
    });
}

std::optional<PngChunkOverrun> png_chunk_overrun_in_file(int fd, std::uint64_t size) {
    // A window of the file: small chunks (encoders write 8 KiB ones) are walked through it
    // without a read for each; a large one is skipped over.
    constexpr std::size_t kWindow = 64 * 1024;
    std::vector<char> window(kWindow);
    std::uint64_t window_at = 0;
    std::size_t window_size = 0;
    const auto head_at = [&](std::uint64_t at, char* out) {
        if (at < window_at || at + 8 > window_at + window_size) {
            window_at = at;
            window_size = 0;
            while (window_size < 8) {
                const ssize_t n = ::pread(fd, window.data() + window_size, kWindow - window_size,
                                          static_cast<off_t>(at + window_size));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    return false;
                }
                window_size += static_cast<std::size_t>(n);
            }
        }
        std::memcpy(out, window.data() + (at - window_at), 8);
        return true;
    };
    char signature[8];
    if (size < 8 || !head_at(0, signature) ||
        !has_png_signature(std::string_view(signature, sizeof signature))) {
        return std::nullopt;
    }
    return walk_chunks(size, head_at);
}

}  // namespace monopx
