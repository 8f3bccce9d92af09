// monopx-cli runs where no desktop is installed: it links no Qt library, directly or through
// another library. Both programs talk to the serial line through the terminal interface, so
// neither loads a serial port library (nor udev, which one would bring) at start.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What the dynamic loader would load for the program: ldd's lines.
std::string loaded_libraries(const std::string& program) {
    const std::string command = "ldd '" + program + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, n);
    }
    ::pclose(pipe);
    return text;
}

TEST(CliLibraries, TheConverterLinksNoQtLibrary) {
    const std::string libraries = loaded_libraries(MONOPX_CLI_PATH);
    // The decoders it does link, so that the list is known to be ldd's.
    ASSERT_NE(libraries.find("libpng"), std::string::npos) << libraries;
    EXPECT_NE(libraries.find("libjpeg"), std::string::npos) << libraries;
    EXPECT_NE(libraries.find("libgif"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libdbus"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libudev"), std::string::npos) << libraries;
}

TEST(CliLibraries, TheEditorLoadsNoSerialPortLibrary) {
    const std::string libraries = loaded_libraries(MONOPX_EDITOR_PATH);
    // The editor's Qt, so that the list is known to be ldd's.
    ASSERT_NE(libraries.find("libQt6Widgets"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("SerialPort"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libudev"), std::string::npos) << libraries;
}

}  // namespace
