#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A folder of the fuzzing process's own for targets that work on real files; removed when the
// process ends.
inline const std::filesystem::path& fuzz_folder(const char* target) {
    static const std::filesystem::path folder = [target] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() /
            (std::string("monopx_") + target + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    static const int removed_at_exit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    (void)removed_at_exit;
    return folder;
}

// Makes the fuzzer's input the whole content of `file`; returns the input as bytes.
inline std::string put_input(const std::filesystem::path& file, const std::uint8_t* data,
                             std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

// The whole content of `file`; empty when it cannot be read.
inline std::string file_content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void fuzz_check(bool ok) {
    if (!ok) {
        __builtin_trap();
    }
}
