// Speed of the gallery file on a full gallery of 199 canvas-sized pictures: counting,
// reading one picture, and a delete followed by an append (the whole-file rewrites), plus a
// panel refresh after scrolling by one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "gallery/gallery_panel.h"
#include "gallery/gallery_store.h"

namespace {

namespace fs = std::filesystem;
using monopx::MonoBitmap;

MonoBitmap canvas_sized(int seed) {
    MonoBitmap b(393, 192);
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            b.set_pixel(x, y,
                        (x + y + seed) % 3 == 0 ? monopx::Colour::Black : monopx::Colour::White);
        }
    }
    return b;
}

// A gallery file holding `pictures` canvas-sized pictures, made once per process.
fs::path full_gallery(int pictures) {
    const fs::path folder =
        fs::temp_directory_path() / ("monopx_gallery_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The folder goes when the program ends.
    static const struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } cleanup{folder};
    const fs::path file = folder / ("HP_GAL_" + std::to_string(pictures) + ".BMP");
    if (!fs::exists(file)) {
        for (int k = 0; k < pictures; ++k) {
            std::int16_t n = 0;
            MonoBitmap b = canvas_sized(k);
            monopx::gallery_store("schreiben", file, n, b);
        }
    }
    return file;
}

void BM_gallery_count(benchmark::State& state) {
    const fs::path file = full_gallery(199);
    MonoBitmap b(1, 1);
    for (auto _ : state) {
        std::int16_t n = 0;
        monopx::gallery_store("bildanzahl", file, n, b);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_gallery_count)->Unit(benchmark::kMicrosecond);

void BM_gallery_read(benchmark::State& state) {
    const fs::path file = full_gallery(199);
    MonoBitmap b(1, 1);
    for (auto _ : state) {
        std::int16_t n = 100;
        monopx::gallery_store("lesen", file, n, b);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_gallery_read)->Unit(benchmark::kMicrosecond);

// Deletes the first of 198 pictures (everything after it moves) and appends one again.
void BM_gallery_delete_and_append(benchmark::State& state) {
    const fs::path file = full_gallery(198);
    MonoBitmap b = canvas_sized(7);
    for (auto _ : state) {
        std::int16_t n = 1;
        monopx::gallery_store("löschen", file, n, b);
        monopx::gallery_store("schreiben", file, n, b);
    }
}
BENCHMARK(BM_gallery_delete_and_append)->Unit(benchmark::kMillisecond);

void BM_gallery_scroll_by_one(benchmark::State& state) {
    const fs::path file = full_gallery(199);
    monopx::GalleryPanel panel(
        [&file](monopx::GalleryAction action, std::int16_t& n, MonoBitmap& b) {
            return monopx::gallery_store(action, file, n, b);
        });
    panel.start_up_load();
    int position = 1;
    for (auto _ : state) {
        position = position % 150 + 1;
        panel.scroll.position = position;
        panel.refresh();
    }
}
BENCHMARK(BM_gallery_scroll_by_one)->Unit(benchmark::kMicrosecond);

}  // namespace
