// Feeds arbitrary bytes to the gallery store as HP_GAL.BMP on disk: counting, reading every
// picture, appending and deleting must never crash; a change that fails leaves the file as
// it was, and one that succeeds leaves a gallery whose count moved by one.
#include "gallery/gallery_store.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace monopx;
    const std::filesystem::path file = fuzz_folder("gallery_store") / "HP_GAL.BMP";
    const std::string bytes = put_input(file, data, size);

    MonoBitmap bitmap(1, 1);
    std::int16_t count = 0;
    if (!gallery_store("bildanzahl", file, count, bitmap).done()) {
        fuzz_check(file_content(file) == bytes);
        return 0;
    }
    for (std::int16_t k = 0; k <= count + 1 && k <= 8; ++k) {
        std::int16_t number = k;
        const GalleryOutcome read = gallery_store("lesen", file, number, bitmap);
        fuzz_check(read.done() == (read.done() && k >= 1 && k <= count));
    }
    MonoBitmap picture(9, 3);
    picture.set_pixel(4, 1, Colour::Black);
    std::int16_t number = 0;
    const std::string before = file_content(file);
    const GalleryOutcome added = gallery_store("schreiben", file, number, picture);
    std::int16_t after = 0;
    gallery_store("bildanzahl", file, after, bitmap);
    if (added.done()) {
        fuzz_check(number == count + 1 && after == count + 1);
        MonoBitmap back(1, 1);
        fuzz_check(gallery_store("lesen", file, number, back).done() && back == picture);
    } else {
        fuzz_check(file_content(file) == before && after == count);
    }
    if (after > 0) {
        std::int16_t first = 1;
        fuzz_check(gallery_store("löschen", file, first, bitmap).done());
        std::int16_t left = 0;
        gallery_store("bildanzahl", file, left, bitmap);
        fuzz_check(left == after - 1);
    }
    return 0;
}
