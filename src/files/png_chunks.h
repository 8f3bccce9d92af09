#pragma once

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

}  // namespace monopx
