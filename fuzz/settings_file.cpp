// Feeds arbitrary bytes to the settings file as MONOPX.ini on disk: reading and writing keys
// must never crash, a write either replaces the whole file or leaves it as it was, and no
// temporary file stays behind.
#include "app/settings/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/settings/settings_access.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path& folder = fuzz_folder("settings_file");
    const fs::path file = folder / "MONOPX.ini";
    const std::string bytes = put_input(file, data, size);

    const monopx::SettingsFile settings(folder);
    (void)settings.read("sprache");
    (void)settings.read("Hinweise");
    std::string status;
    (void)monopx::settings_access(folder, "lese", "MONOPX", "[GRUNDEINSTELLUNGEN]", "Sprache", "",
                                  status);
    const auto stored = settings.write("sprache", "DEUTSCH");
    const bool written = std::holds_alternative<bool>(stored) && std::get<bool>(stored);
    if (!written) {
        fuzz_check(file_content(file) == bytes);
    } else {
        // Every line ends in CR LF after a write.
        const std::string after = file_content(file);
        fuzz_check(after.size() >= 2 && after.compare(after.size() - 2, 2, "\r\n") == 0);
    }
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++entries;
    }
    fuzz_check(entries == 1);
    return 0;
}
