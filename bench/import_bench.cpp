// Photo import: the preview's first reduction and its updates on a 24-megapixel photo, and
// monopx-cli converting large photos (up to a 100-megapixel PNG of some 290 MiB) and batches,
// each next to netpbm doing the same job
// (`*topnm | pamscale -xysize 131 64 | pamditherbw | pamtopnm`) in the same run. The
// conversions report the maximum resident memory of the converting processes (max_rss_MiB).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "imaging/image_conversion.h"
#include "imaging/qt/image_reduction.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A photo-like picture: smooth colour gradients, a few soft discs and fine stripes, so that
// it compresses like a photo's smooth parts and still has detail to average.
QImage photo_like(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = double(y) / height;
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            double shade = 0.5 + 0.4 * std::sin(7 * u + 3 * v);
            for (const auto& [cx, cy, r] : {std::tuple{0.3, 0.4, 0.18}, std::tuple{0.7, 0.6, 0.12},
                                            std::tuple{0.5, 0.8, 0.08}}) {
                const double d = std::hypot(u - cx, (v - cy) * height / width * 1.5);
                if (d < r) {
                    shade *= d / r;
                }
            }
            const int g = std::clamp(int(255 * shade) + ((x / 3 + y / 3) % 2) * 6, 0, 255);
            line[x] =
                qRgb(g, std::clamp(g + int(40 * u), 0, 255), std::clamp(g - int(40 * v), 0, 255));
        }
    }
    return image;
}

// The bench's own folder of generated files, removed when the program ends.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("monopx_import_bench_" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};
const fs::path& folder() {
    static Folder f;
    return f.path;
}

// Writes the image once per run of the program.
fs::path generated(const std::string& name, int width, int height, const char* format,
                   int quality = -1) {
    const fs::path file = folder() / name;
    if (!fs::exists(file)) {
        QImageWriter writer(QString::fromStdString(file.string()), format);
        writer.setQuality(quality);
        writer.write(photo_like(width, height));
    }
    return file;
}

fs::path cli_path() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "monopx-cli";
}

struct Finished {
    bool ok = false;
    double max_rss_mib = 0;
};

// A process's maximum resident memory counts the memory of the process it was started from
// (Linux carries it over through exec), so a program is not started from this large process
// directly: a fresh copy of this program in reporting mode starts it and writes its exit status
// and maximum resident memory (kB; for a shell, the largest of its pipeline) to a file.
constexpr const char* kReportMode = "--report-child-memory";

int report_child_memory(int argc, char** argv) {
    // argv: program, kReportMode, report file, command...
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    if (argc > 3 && posix_spawn(&pid, argv[3], &actions, nullptr, argv + 3, environ) == 0) {
        wait4(pid, &status, 0, &usage);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::FILE* report = std::fopen(argv[2], "w");
    if (report == nullptr) {
        return 1;
    }
    std::fprintf(report, "%d %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss);
    return std::fclose(report) == 0 ? 0 : 1;
}

Finished run(std::vector<std::string> arguments) {
    const fs::path report = folder() / "report.txt";
    arguments.insert(arguments.begin(),
                     {fs::read_symlink("/proc/self/exe").string(), kReportMode, report.string()});
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    Finished f;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return f;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    int exit_status = -1;
    long rss_kb = 0;
    if (std::FILE* in = std::fopen(report.c_str(), "r")) {
        if (std::fscanf(in, "%d %ld", &exit_status, &rss_kb) != 2) {
            exit_status = -1;
        }
        std::fclose(in);
    }
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && exit_status == 0;
    f.max_rss_mib = rss_kb / 1024.0;
    return f;
}

void measure(benchmark::State& state, const std::vector<std::string>& command) {
    double rss = 0;
    for (auto _ : state) {
        const Finished f = run(command);
        if (!f.ok) {
            state.SkipWithError(("failed: " + command[0] + " " + command.back()).c_str());
            return;
        }
        rss = std::max(rss, f.max_rss_mib);
    }
    state.counters["max_rss_MiB"] = rss;
}

std::vector<std::string> netpbm(const std::string& decoder, const fs::path& input) {
    return {"/bin/sh", "-c",
            decoder + " '" + input.string() +
                "' | pamscale -xysize 131 64 | pamditherbw | pamtopnm > '" +
                (folder() / "netpbm.pbm").string() + "'"};
}

// ---- The preview: 24 megapixels reduced once, then every change on the working copy.

const QImage& photo_24mp() {
    static const QImage image = photo_like(6000, 4000);
    return image;
}

monopx::PlanForSource working_plan() {
    return [](monopx::PixelSize s) {
        return monopx::ReductionPlan{{0, 0, double(s.width), double(s.height)},
                                     monopx::working_copy_size(s, {131, 64})};
    };
}

void BM_preview_first_reduction_24mp_image(benchmark::State& state) {
    const QImage& image = photo_24mp();
    for (auto _ : state) {
        benchmark::DoNotOptimize(monopx::reduce_qimage(image, working_plan()));
    }
}
BENCHMARK(BM_preview_first_reduction_24mp_image)->Unit(benchmark::kMillisecond);

void BM_preview_first_reduction_24mp_jpeg_file(benchmark::State& state) {
    const fs::path file = generated("photo_24mp.jpg", 6000, 4000, "jpeg", 90);
    for (auto _ : state) {
        benchmark::DoNotOptimize(monopx::reduce_image_file(file, working_plan()));
    }
}
BENCHMARK(BM_preview_first_reduction_24mp_jpeg_file)->Unit(benchmark::kMillisecond);

void BM_preview_update_24mp(benchmark::State& state) {
    const monopx::ReducedImage working = monopx::reduce_qimage(photo_24mp(), working_plan());
    monopx::ImportChoices choices;
    choices.method = static_cast<monopx::Method>(state.range(0));
    choices.fit = monopx::Fit::Cover;
    int step = 0;
    for (auto _ : state) {
        choices.tone.brightness = step++ % 40 - 20;  // a slider being dragged
        benchmark::DoNotOptimize(
            monopx::convert_working_copy(working.grey, working.source, {131, 64}, choices));
    }
    state.SetLabel(std::string(monopx::method_name(choices.method)));
}
BENCHMARK(BM_preview_update_24mp)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// ---- monopx-cli and netpbm on the same files.

void BM_cli_jpeg_6000x4000(benchmark::State& state) {
    const fs::path input = generated("photo_24mp.jpg", 6000, 4000, "jpeg", 90);
    measure(state, {cli_path().string(), "convert", "--dither", input.string(),
                    (folder() / "out.hpg").string()});
}
BENCHMARK(BM_cli_jpeg_6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_netpbm_jpeg_6000x4000(benchmark::State& state) {
    measure(state, netpbm("jpegtopnm", generated("photo_24mp.jpg", 6000, 4000, "jpeg", 90)));
}
BENCHMARK(BM_netpbm_jpeg_6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_cli_png_8000x8000(benchmark::State& state) {
    const fs::path input = generated("photo_64mp.png", 8000, 8000, "png");
    measure(state, {cli_path().string(), "convert", "--dither", input.string(),
                    (folder() / "out.hpg").string()});
}
BENCHMARK(BM_cli_png_8000x8000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_netpbm_png_8000x8000(benchmark::State& state) {
    measure(state, netpbm("pngtopnm", generated("photo_64mp.png", 8000, 8000, "png")));
}
BENCHMARK(BM_netpbm_png_8000x8000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A 10000 x 10000 PNG of colour noise, written row by row once per run: 100 megapixels that
// do not compress, so the file (about 290 MiB) is far larger than any other picture file may be.
fs::path noise_png_100mp() {
    constexpr int kSide = 10000;
    const fs::path file = folder() / "noise_100mp.png";
    if (fs::exists(file)) {
        return file;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t{3} * kSide);
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    for (int y = 0; y < kSide; ++y) {
        for (png_byte& b : row) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            b = static_cast<png_byte>(state >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return file;
}

void BM_cli_png_10000x10000_noise(benchmark::State& state) {
    const fs::path input = noise_png_100mp();
    measure(state, {cli_path().string(), "convert", "--dither", input.string(),
                    (folder() / "out.hpg").string()});
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(input)) / 1048576.0;
}
BENCHMARK(BM_cli_png_10000x10000_noise)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_netpbm_png_10000x10000_noise(benchmark::State& state) {
    measure(state, netpbm("pngtopnm", noise_png_100mp()));
}
BENCHMARK(BM_netpbm_png_10000x10000_noise)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// 200 small PNGs (320 x 240).
std::vector<fs::path> small_pngs() {
    std::vector<fs::path> files;
    for (int i = 0; i < 200; ++i) {
        files.push_back(generated("small_" + std::to_string(i) + ".png", 320, 240, "png"));
    }
    return files;
}

void BM_cli_batch_200_png(benchmark::State& state) {
    const fs::path out = folder() / "batch";
    fs::create_directories(out);
    std::vector<std::string> command = {cli_path().string(), "convert", "--dither", "--out-dir",
                                        out.string(),        "--to",    "hpg"};
    for (const fs::path& f : small_pngs()) {
        command.push_back(f.string());
    }
    measure(state, command);
}
BENCHMARK(BM_cli_batch_200_png)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_netpbm_200_png(benchmark::State& state) {
    const std::vector<fs::path> files = small_pngs();
    for (auto _ : state) {
        for (const fs::path& f : files) {
            if (!run(netpbm("pngtopnm", f)).ok) {
                state.SkipWithError("netpbm failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_netpbm_200_png)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kReportMode) == 0) {
        return report_child_memory(argc, argv);
    }
    // The image reader finds its format plug-ins through the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
