/*
 * Reads and rebuilds a gallery held as one byte string: pictures back to back, then a directory of
 * 32-bit start offsets at the very end. No lengths are stored, so a picture runs to the next
 * offset or, for the last, to the end of the picture area. read_gallery_index checks the
 * directory, and its index must belong to the same file bytes when passed to the other functions.
 * Adding and removing build a new string and leave the input as it was.
 */
#include "gallery/gallery_file.h"

#include <limits>

#include "messages/message_table.h"

namespace monopx {

namespace {

constexpr std::int32_t kFree = -1;

// The file holds the lowest byte first, so the loop starts at the highest: 2C 01 00 00 gives 300
// and FF FF FF FF gives -1.
std::int32_t entry_at(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int32_t>(v);
}

void put_entry(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

}  // namespace

std::string empty_gallery() {
    return std::string(kDirectoryBytes, '\xFF');
}

std::string directory_bytes(const std::vector<std::int32_t>& offsets) {
    std::string out;
    out.reserve(kDirectoryBytes);
    for (int i = 0; i < kDirectoryEntries; ++i) {
        put_entry(out, i < static_cast<int>(offsets.size()) ? offsets[static_cast<std::size_t>(i)]
                                                            : kFree);
    }
    return out;
}

namespace {

GalleryIndexError index_error(GalleryIndexProblem kind, int picture = 0) {
    return GalleryIndexError{kind, picture,
                             filled_in(words(kind, Language::English), std::to_string(picture))};
}

}  // namespace

std::variant<GalleryIndex, GalleryIndexError> read_gallery_index(std::string_view file) {
    if (file.size() < kDirectoryBytes) {
        return index_error(GalleryIndexProblem::ShorterThanDirectory);
    }
    const std::size_t area = file.size() - kDirectoryBytes;
    // Offsets are signed 32-bit, and the area's size itself becomes the offset of the next picture
    // added.
    if (area > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return index_error(GalleryIndexProblem::TooLarge);
    }
    GalleryIndex index;
    index.picture_area = area;
    for (int i = 0; i < kDirectoryEntries; ++i) {
        const std::int32_t offset = entry_at(file, area + 4 * static_cast<std::size_t>(i));
        if (offset == kFree) {
            return index;
        }
        // Strictly rising offsets below the area's end give each picture at least one byte and
        // keep the lengths in gallery_picture from going negative.
        const bool after_previous =
            index.offsets.empty() ? offset >= 0 : offset > index.offsets.back();
        if (!after_previous || static_cast<std::size_t>(offset) >= area) {
            return index_error(GalleryIndexProblem::EntryOutside, i + 1);
        }
        index.offsets.push_back(offset);
    }
    // A readable directory needs a free entry as its end mark, so it holds at most
    // kDirectoryEntries - 1 pictures.
    return index_error(GalleryIndexProblem::NoFreeEntry);
}

std::string_view gallery_picture(std::string_view file, const GalleryIndex& index, int k) {
    // k counts from 1 and must be at most the number of offsets.
    const auto i = static_cast<std::size_t>(k - 1);
    const std::size_t begin = static_cast<std::size_t>(index.offsets[i]);
    const std::size_t end = i + 1 < index.offsets.size()
                                ? static_cast<std::size_t>(index.offsets[i + 1])
                                : index.picture_area;
    return file.substr(begin, end - begin);
}

std::string gallery_with_picture(std::string_view file, const GalleryIndex& index,
                                 std::string_view picture) {
    std::vector<std::int32_t> offsets = index.offsets;
    offsets.push_back(static_cast<std::int32_t>(index.picture_area));
    std::string out;
    out.reserve(index.picture_area + picture.size() + kDirectoryBytes);
    out.append(file.substr(0, index.picture_area));
    out.append(picture);
    out.append(directory_bytes(offsets));
    return out;
}

std::string gallery_without_picture(std::string_view file, const GalleryIndex& index, int k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const std::string_view removed = gallery_picture(file, index, k);
    const std::size_t begin = static_cast<std::size_t>(index.offsets[i]);
    const std::size_t end = begin + removed.size();
    const auto length = static_cast<std::int32_t>(removed.size());

    std::vector<std::int32_t> offsets(index.offsets.begin(),
                                      index.offsets.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t j = i + 1; j < index.offsets.size(); ++j) {
        // With offsets 0, 100, 250 and an area of 400, removing picture 2 takes out 150 bytes and
        // moves the third start from 250 to 100.
        offsets.push_back(index.offsets[j] - length);
    }
    std::string out;
    out.reserve(file.size() - removed.size());
    out.append(file.substr(0, begin));
    out.append(file.substr(end, index.picture_area - end));
    out.append(directory_bytes(offsets));
    return out;
}

}  // namespace monopx
