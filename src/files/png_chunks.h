#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace monopx {

// True when the bytes start with the eight-byte PNG signature.
bool has_png_signature(std::string_view bytes);

// A chunk that declares more bytes (data and checksum) than remain in the file. Decoders
// allocate what a chunk declares before they find out it is not there, so such a file is
// refused before any decoder sees it.
struct PngChunkOverrun {
    std::string reason;  // English: the chunk, what it declares and what remains
    bool too_large;      // it declares more than any file we read can hold (kMaxReadSize),
                         // rather than being cut short
};

// Walks the chunk list of a PNG file (up to IEND) without decoding anything. nullopt when every
// chunk fits, and for bytes that are no PNG file.
std::optional<PngChunkOverrun> png_chunk_overrun(std::string_view bytes);

// The same for a PNG file of `size` bytes on the disk, open as `fd`: only the chunks' heads are
// read (a few kilobytes at a time), the file's position is left alone. Stops, saying nothing,
// where the file cannot be read; the decoder then reports that.
std::optional<PngChunkOverrun> png_chunk_overrun_in_file(int fd, std::uint64_t size);

}  // namespace monopx
