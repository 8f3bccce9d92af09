#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/image_rows.h"

namespace monopx::test {

// Keeps every row the reader hands over, and counts each pixel delivered.
class RecordingSink : public ImageRowSink {
  public:
    explicit RecordingSink(int shrink = 1, int every_nth_row = 1)
        : shrink_(shrink), every_nth_row_(every_nth_row) {}

    int start(int w, int h) override {
        started_width = w;
        started_height = h;
        return shrink_;
    }
    void rows_come_as(int w, int h) override {
        width = w;
        height = h;
        grey.assign(static_cast<std::size_t>(w) * h, -1);
        delivered.assign(grey.size(), 0);
    }
    bool wants_row(int y) const override { return y % every_nth_row_ == 0; }
    void add_row(int y, const std::uint8_t* values, int count, int x_start, int x_step) override {
        for (int i = 0; i < count; ++i) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x_start + i * x_step;
            grey[at] = values[i];
            ++delivered[at];
        }
    }
    // Every pixel came exactly once.
    bool each_once() const {
        for (int d : delivered) {
            if (d != 1) {
                return false;
            }
        }
        return !delivered.empty();
    }

    int started_width = 0, started_height = 0;
    int width = 0, height = 0;
    std::vector<int> grey;
    std::vector<int> delivered;

  private:
    int shrink_;
    int every_nth_row_;
};

// A file the reader must refuse: its bytes, the kind of error and words its message holds.
struct Refusal {
    const char* what;
    std::string bytes;
    FileErrorKind kind;
    const char* words;
};

// Each case is refused with its kind, its words and the file's name in the message.
inline void expect_refused(const std::vector<Refusal>& cases, const std::string& name) {
    for (const Refusal& c : cases) {
        RecordingSink sink;
        const auto error = read_image_rows(c.bytes, name, sink);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->kind, c.kind) << c.what << ": " << error->message;
        EXPECT_NE(error->message.find(c.words), std::string::npos)
            << c.what << ": " << error->message;
        EXPECT_NE(error->message.find(name), std::string::npos) << error->message;
    }
}

}  // namespace monopx::test
