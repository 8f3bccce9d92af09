// Speed of the picture files: the HPG text, the GROB reader and a whole monopx-cli run.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <random>
#include <string>

#include "files/grob_reader.h"
#include "files/hpg_writer.h"
#include "picture/picture.h"

// POSIX leaves it to the program to declare this; it is handed to posix_spawn so that monopx-cli
// runs with this program's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_hpg_text_full_black(benchmark::State& state) {
    const monopx::MonoBitmap picture(131, 64, monopx::Colour::Black);
    for (auto _ : state) {
        benchmark::DoNotOptimize(monopx::hpg_text(picture));
    }
}
BENCHMARK(BM_hpg_text_full_black)->Unit(benchmark::kMicrosecond);

// What the save command does: read the picture out of the view, then build the text.
void BM_hpg_text_from_view_full_black(benchmark::State& state) {
    // Three view pixels per picture pixel each way: 3 x 131 = 393 and 3 x 64 = 192.
    const monopx::MonoBitmap view(393, 192, monopx::Colour::Black);
    for (auto _ : state) {
        benchmark::DoNotOptimize(monopx::hpg_text(monopx::scan_view(view)));
    }
}
BENCHMARK(BM_hpg_text_from_view_full_black)->Unit(benchmark::kMicrosecond);

void BM_read_grob_full_picture(benchmark::State& state) {
    // The fixed seed gives the same noise on every run, so that timings of different runs compare.
    std::mt19937 random(1);
    std::bernoulli_distribution black(0.5);
    monopx::MonoBitmap picture(131, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            picture.set_pixel(x, y, black(random) ? monopx::Colour::Black : monopx::Colour::White);
        }
    }
    // Built before the loop, so that only the reading is timed.
    const std::string text = monopx::hpg_text(picture);
    for (auto _ : state) {
        benchmark::DoNotOptimize(monopx::read_grob(text));
    }
}
BENCHMARK(BM_read_grob_full_picture)->Unit(benchmark::kMicrosecond);

// monopx-cli lies beside this program in the build's bin folder.
fs::path cli_path() {
    // Linux keeps this link to the running executable, so the result does not depend on the
    // working directory.
    return fs::read_symlink("/proc/self/exe").parent_path() / "monopx-cli";
}

void BM_cli_convert_png_to_hpg(benchmark::State& state) {
    const fs::path cli = cli_path();
    if (!fs::exists(cli)) {
        state.SkipWithError("monopx-cli is not built");
        return;
    }
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("monopx_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string input = (dir / "in.png").string();
    const std::string output = (dir / "out.hpg").string();
    // A grey ramp at the view's size, so the image really is stretched and converted.
    QImage image(393, 192, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The ramp spans 0 to 255 across a row, and each row starts one step brighter; past
            // 255 it wraps, so x = 392, y = 1 gives 256 % 256 = 0.
            const int g = (x * 255 / 392 + y) % 256;
            image.setPixel(x, y, qRgb(g, g, g));
        }
    }
    image.save(QString::fromStdString(input), "PNG");
    const std::string program = cli.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("convert"),
                    const_cast<char*>(input.c_str()), const_cast<char*>(output.c_str()), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        // Returns an error number instead of setting errno, and takes argv[0] as a path without
        // searching PATH.
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start monopx-cli");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit status means something only after a normal exit, so a child ended by a signal
        // is caught first.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("monopx-cli failed");
            break;
        }
    }
    fs::remove_all(dir);
}
// The work happens in the child, whose processor time is not counted as this process's, so the
// elapsed time is what has to be measured.
BENCHMARK(BM_cli_convert_png_to_hpg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
