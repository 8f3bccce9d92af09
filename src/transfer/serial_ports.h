#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace monopx {

// The serial ports a user would pick, as device paths ("/dev/ttyUSB0"), in the order the system
// keeps its devices (by their place in /sys/devices): every terminal in /sys/class/tty that sits
// on a device (a UART, a USB adapter) and has its node in /dev, without the placeholder UARTs
// the kernel reserves (their type is 0, "unknown"), and the Bluetooth, null-modem and gadget
// lines, which sit on no device. Without /sys the USB, ACM and Bluetooth nodes in /dev are
// listed by name. `root` is where the system's folders are looked for; the names are those of
// the running system all the same.
std::vector<std::string> serial_ports(const std::filesystem::path& root = "/");

// The pseudo-terminals open now ("/dev/pts/3"), by number: where an emulator's line is.
std::vector<std::string> pseudo_terminals(const std::filesystem::path& root = "/");

// What the transfer dialog offers: the serial ports, then the pseudo-terminals.
std::vector<std::string> offered_ports(const std::filesystem::path& root = "/");

}  // namespace monopx
