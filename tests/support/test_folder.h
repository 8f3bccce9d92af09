#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace monopx::testing_support {

// An empty folder of the running test's own below the temporary folder, named by `prefix`, the
// process id and the test's name so that parallel runs and other tests never meet in it; what
// stood there before is removed. The caller removes it again.
inline std::filesystem::path fresh_test_folder(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            (prefix + "_" + std::to_string(::getpid()) + "_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace monopx::testing_support
