#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monopx {

// True when the bytes start with the eight-byte PNG signature.
bool has_png_signature(std::string_view bytes);

// Walks the chunk list of a PNG file (up to IEND) without decoding anything. Returns why the
// file must be refused when a chunk declares more bytes (data and checksum) than remain in the
// file: decoders allocate what a chunk declares before they find out it is not there. nullopt
// when every chunk fits, and for bytes that are no PNG file.
std::optional<std::string> png_chunk_overrun(std::string_view bytes);

}  // namespace monopx
