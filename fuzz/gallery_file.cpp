// Feeds arbitrary bytes to the gallery file's reader as a whole gallery file: the directory
// is checked or refused, every picture it points to decodes or is refused, and appending and
// deleting keep the directory consistent. Nothing may crash, hang or allocate in proportion
// to the sizes written in the bytes.
#include "gallery/gallery_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "files/bmp_reader.h"

namespace {

void check(bool ok) {
    if (!ok) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace monopx;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // The pictures alone, as a bitmap file.
    if (auto picture = decode_bmp(file); auto* bitmap = std::get_if<MonoBitmap>(&picture)) {
        check(bitmap->width() >= 1 && bitmap->width() <= kMaxBmpSide);
        check(bitmap->height() >= 1 && bitmap->height() <= kMaxBmpSide);
    }
    auto parsed = read_gallery_index(file);
    auto* index = std::get_if<GalleryIndex>(&parsed);
    if (index == nullptr) {
        return 0;
    }
    check(index->count() <= kMaxGalleryPictures);
    std::size_t total = 0;
    for (int k = 1; k <= index->count(); ++k) {
        const std::string_view picture = gallery_picture(file, *index, k);
        check(!picture.empty());
        total += picture.size();
        (void)decode_bmp(picture);
    }
    check(total <= index->picture_area);
    if (index->count() > 0) {
        const std::string smaller = gallery_without_picture(file, *index, 1);
        auto again = read_gallery_index(smaller);
        check(std::holds_alternative<GalleryIndex>(again) &&
              std::get<GalleryIndex>(again).count() == index->count() - 1);
    }
    if (index->count() < kMaxGalleryPictures) {
        const std::string larger = gallery_with_picture(file, *index, "BMxx");
        auto again = read_gallery_index(larger);
        check(std::holds_alternative<GalleryIndex>(again));
        const GalleryIndex& grown = std::get<GalleryIndex>(again);
        check(grown.count() == index->count() + 1);
        check(gallery_picture(larger, grown, grown.count()) == "BMxx");
    }
    return 0;
}
