#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "messages/message_codes.h"

namespace monopx {

// The bytes of the gallery file: the pictures 1 .. N back to back, each a complete bitmap
// file, followed by the directory of 200 little-endian signed 32-bit offsets. Entry i holds
// the offset where picture i + 1 begins, -1 marks a free entry; N is the index of the first
// free entry and at most 199. These functions work on the whole file's bytes in memory and
// never touch the disk.
inline constexpr int kDirectoryEntries = 200;
inline constexpr std::size_t kDirectoryBytes = 4 * kDirectoryEntries;
inline constexpr int kMaxGalleryPictures = kDirectoryEntries - 1;

// Where the pictures of a gallery file lie.
struct GalleryIndex {
    std::vector<std::int32_t> offsets;  // start of picture 1 .. N, strictly increasing
    std::size_t picture_area = 0;       // D: the bytes before the directory

    int count() const { return static_cast<int>(offsets.size()); }
};

// An empty gallery: the directory alone, 800 bytes FF.
std::string empty_gallery();

// The directory for the given picture offsets, all later entries -1.
std::string directory_bytes(const std::vector<std::int32_t>& offsets);

// Reads the directory at the end of `file` and checks it against the picture area: the file
// holds at least the directory, there is a free entry, and the used offsets increase and lie
// inside the picture area. Entries after the first free one are not used. On failure, the
// reason: its code, the picture of EntryOutside and the English words.
struct GalleryIndexError {
    GalleryIndexProblem kind = GalleryIndexProblem::ShorterThanDirectory;
    int picture = 0;
    std::string message{};
};

std::variant<GalleryIndex, GalleryIndexError> read_gallery_index(std::string_view file);

// Picture k (1 .. N) of a checked file: its bytes from its offset up to the next picture or
// the end of the picture area.
std::string_view gallery_picture(std::string_view file, const GalleryIndex& index, int k);

// The file with `picture` appended as picture N + 1: it starts where the old directory
// started, and the new directory follows it. Needs N < 199.
std::string gallery_with_picture(std::string_view file, const GalleryIndex& index,
                                 std::string_view picture);

// The file without picture k (1 .. N): the pictures after it move down by its length and by
// one number.
std::string gallery_without_picture(std::string_view file, const GalleryIndex& index, int k);

}  // namespace monopx
