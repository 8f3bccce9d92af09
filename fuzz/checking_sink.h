#pragma once

#include <cstdint>
#include <vector>

#include "files/image_rows.h"

// Takes the rows a reader hands over and traps on any breach of the sink's contract: rows
// before the size, pixels outside it, a pixel delivered twice, a size over the limit.
class CheckingSink : public monopx::ImageRowSink {
  public:
    explicit CheckingSink(int factor) : factor_(factor) {}

    int start(int width, int height) override {
        check(!started_ && width > 0 && height > 0 &&
              double(width) * height <= monopx::kMaxSourcePixels);
        started_ = true;
        return factor_;
    }
    void rows_come_as(int width, int height) override {
        check(started_ && width > 0 && height > 0);
        width_ = width;
        height_ = height;
        // Only small images are checked pixel by pixel, so that a large one costs no memory.
        if (double(width) * height <= 1 << 22) {
            seen_.assign(static_cast<std::size_t>(width) * height, false);
        }
    }
    bool wants_row(int y) const override { return y % 3 != 1; }
    void add_row(int y, const std::uint8_t* grey, int count, int x_start, int x_step) override {
        check(width_ > 0 && y >= 0 && y < height_ && count >= 0 && x_start >= 0 && x_step >= 1);
        for (int i = 0; i < count; ++i) {
            const int x = x_start + i * x_step;
            check(x < width_);
            sum_ += grey[i];
            if (!seen_.empty()) {
                const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
                check(!seen_[at]);
                seen_[at] = true;
            }
        }
    }
    unsigned long long sum() const { return sum_; }

  private:
    static void check(bool holds) {
        if (!holds) {
            __builtin_trap();
        }
    }

    int factor_;
    bool started_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<bool> seen_;
    unsigned long long sum_ = 0;  // every value is read, so that uninitialised ones show
};
