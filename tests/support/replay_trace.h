#pragma once

// Replays of random event sequences against a recorded table: each sequence folds what it
// shows after every event (bitmaps, positions, states) into one 64-bit trace, and the table
// holds the traces the tools gave when the table was written. A changed trace means that some
// event of that sequence now leaves a different picture or state.
//
// To write a table afresh (after a change of behaviour that is meant), run the test with
// MONOPX_REPLAY_WRITE set to a folder; each replay then writes <folder>/<name>.inc and passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// FNV-1a over 64-bit words: the order of what is added matters, and one changed pixel
// changes the trace.
class ReplayTrace {
  public:
    void add(std::uint64_t v) {
        hash_ ^= v;
        hash_ *= 0x100000001b3ULL;
    }
    void add(Point p) {
        add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32 |
            static_cast<std::uint32_t>(p.y));
    }
    void add(Rect r) {
        add(Point{r.left, r.top});
        add(Point{r.right, r.bottom});
    }
    void add(std::string_view text) {
        add(text.size());
        for (const char c : text) {
            add(static_cast<std::uint8_t>(c));
        }
    }
    void add(const MonoBitmap& b) {
        add(Point{b.width(), b.height()});
        for (int y = 0; y < b.height(); ++y) {
            const std::uint8_t* row = b.row(y);
            int x = 0;
            for (; x + 8 <= b.width(); x += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, row + x, sizeof word);
                add(word);
            }
            for (; x < b.width(); ++x) {
                add(row[x]);
            }
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A random source that gives the same numbers on every platform (the standard
// distributions may differ between libraries).
class ReplayDice {
  public:
    explicit ReplayDice(std::uint64_t seed) : engine_(seed) {}
    // 0 .. n - 1.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    // lo .. hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::mt19937_64 engine_;
};

// Compares the traces with the recorded table, or writes the table when asked to.
inline void check_replay(std::string_view name, const std::vector<std::uint64_t>& traces,
                         std::span<const std::uint64_t> recorded) {
    if (const char* folder = std::getenv("MONOPX_REPLAY_WRITE")) {
        const std::string path = std::string(folder) + "/" + std::string(name) + ".inc";
        std::FILE* out = std::fopen(path.c_str(), "w");
        ASSERT_NE(out, nullptr) << path;
        for (const std::uint64_t t : traces) {
            std::fprintf(out, "0x%016llxULL,\n", static_cast<unsigned long long>(t));
        }
        ASSERT_EQ(std::fclose(out), 0) << path;
        return;
    }
    ASSERT_EQ(traces.size(), recorded.size());
    int changed = 0;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        if (traces[i] != recorded[i]) {
            ++changed;
            ADD_FAILURE() << name << ": sequence " << i << " shows something else now";
            if (changed == 10) {
                break;
            }
        }
    }
}

}  // namespace monopx
