#include "transfer/serial_ports.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace monopx {

namespace fs = std::filesystem;

namespace {

bool starts_with_any(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// Lines a user picks that the kernel keeps without a device below them: Bluetooth (rfcomm),
// a null-modem pair (tnt) and a USB gadget's own port (ttyGS).
bool is_line_without_device(std::string_view name) {
    return starts_with_any(name, {"rfcomm", "tnt", "ttyGS"});
}

// A UART slot with no chip behind it: the serial core reports its type as 0 ("unknown").
// Ports whose driver gives no type are taken as real.
bool is_placeholder_uart(const fs::path& entry) {
    std::ifstream in(entry / "type");
    int type = -1;
    return in >> type && type == 0;
}

// The node's name in /dev: sysfs writes a '/' of the name as '!'.
std::string device_name(std::string name) {
    std::replace(name.begin(), name.end(), '!', '/');
    return name;
}

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Without /sys nothing tells a real UART from a placeholder: only the adapters are listed.
std::vector<std::string> ports_by_name(const fs::path& root) {
    std::vector<std::string> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "dev", error)) {
        const std::string name = entry.path().filename().string();
        if (starts_with_any(name, {"ttyUSB", "ttyACM", "rfcomm"})) {
            found.push_back("/dev/" + name);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::vector<std::string> serial_ports(const fs::path& root) {
    const fs::path classes = root / "sys/class/tty";
    std::error_code error;
    fs::directory_iterator entries(classes, error);
    if (error) {
        return ports_by_name(root);
    }
    // Each port with where it sits in /sys/devices, which gives the order.
    std::vector<std::pair<fs::path, std::string>> found;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        const bool on_device = fs::exists(entry.path() / "device", ignored);
        if (on_device ? is_placeholder_uart(entry.path()) : !is_line_without_device(name)) {
            continue;
        }
        const std::string device = device_name(name);
        if (!fs::exists(root / "dev" / device, ignored)) {
            continue;
        }
        fs::path place = fs::canonical(entry.path(), ignored);
        if (place.empty()) {
            place = entry.path();
        }
        found.emplace_back(std::move(place), "/dev/" + device);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> ports;
    ports.reserve(found.size());
    for (auto& [place, device] : found) {
        ports.push_back(std::move(device));
    }
    return ports;
}

std::vector<std::string> pseudo_terminals(const fs::path& root) {
    std::vector<unsigned long> numbers;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "dev/pts", error)) {
        const std::string name = entry.path().filename().string();
        if (all_digits(name) && name.size() < 10) {
            numbers.push_back(std::stoul(name));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> found;
    found.reserve(numbers.size());
    for (unsigned long n : numbers) {
        found.push_back("/dev/pts/" + std::to_string(n));
    }
    return found;
}

std::vector<std::string> offered_ports(const fs::path& root) {
    std::vector<std::string> ports = serial_ports(root);
    for (std::string& pty : pseudo_terminals(root)) {
        if (std::find(ports.begin(), ports.end(), pty) == ports.end()) {
            ports.push_back(std::move(pty));
        }
    }
    return ports;
}

}  // namespace monopx
