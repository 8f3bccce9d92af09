#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

inline void fuzz_check(bool ok) {
    if (!ok) {
        __builtin_trap();
    }
}
