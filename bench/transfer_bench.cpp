// The Kermit link: what a whole transfer of a picture's HPG text puts on the line, per file
// byte (counter line_per_file_byte, both directions, EOLs included), and how fast the two
// state machines run without a line in between.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_pictures.h"
#include "files/hpg_writer.h"
#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"

namespace {

using namespace monopx;
using namespace monopx::kermit;

// One transfer; returns the characters that crossed the line both ways.
std::int64_t transfer(const std::string& file, const TransferOptions& options) {
    KermitSender sender("PICT.HPG", file, options);
    KermitReceiver receiver(options);
    FrameReader at_sender;
    FrameReader at_receiver;
    std::int64_t line = 0;
    std::string to_receiver = sender.start();
    while (!to_receiver.empty()) {
        line += static_cast<std::int64_t>(to_receiver.size());
        const std::string to_sender = answers_to(receiver, at_receiver, to_receiver);
        line += static_cast<std::int64_t>(to_sender.size());
        to_receiver = answers_to(sender, at_sender, to_sender);
    }
    if (!sender.finished() || sender.error() || receiver.files().size() != 1 ||
        receiver.files()[0].bytes != file) {
        return -1;
    }
    return line;
}

std::string pattern_hpg() {
    auto picture = std::make_unique<Picture>();
    bench::draw_pattern(*picture);
    return hpg_text(picture->leer());
}

// Arguments: block check type, packet length both sides ask for.
void BM_kermit_transfer_of_hpg(benchmark::State& state) {
    const std::string file = pattern_hpg();
    TransferOptions options;
    options.check_type = static_cast<int>(state.range(0));
    options.packet_length = static_cast<int>(state.range(1));
    std::int64_t line = 0;
    for (auto _ : state) {
        line = transfer(file, options);
        benchmark::DoNotOptimize(line);
    }
    if (line < 0) {
        state.SkipWithError("the transfer did not complete");
        return;
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["line_bytes"] = static_cast<double>(line);
    state.counters["line_per_file_byte"] =
        static_cast<double>(line) / static_cast<double>(file.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_kermit_transfer_of_hpg)
    ->Args({3, 80})
    ->Args({3, 94})
    ->Args({1, 94})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
