#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/mono_bitmap.h"

namespace monopx::test {

// A w x h picture whose pixels depend on `seed`, so that pictures of the same size differ.
inline MonoBitmap pattern(int w, int h, int seed) {
    MonoBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.set_pixel(x, y, (x * 7 + y * 3 + seed) % 5 < 2 ? Colour::Black : Colour::White);
        }
    }
    return b;
}

inline std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_file(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Directory entry i of a gallery file's bytes.
inline std::int32_t dir_entry(const std::string& file, int i) {
    const std::size_t at = file.size() - 800 + 4 * static_cast<std::size_t>(i);
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) {
        v = (v << 8) | static_cast<unsigned char>(file[at + static_cast<std::size_t>(b)]);
    }
    return static_cast<std::int32_t>(v);
}

// A fresh folder for one test, removed afterwards.
class GalleryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test programs run in parallel: the process and the test name make the folder unique.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("monopx_gallery_" + std::to_string(::getpid()) + "_" + test->test_suite_name() +
                   "_" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "HP_GAL.BMP";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace monopx::test
