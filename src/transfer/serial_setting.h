#pragma once

#include <string>
#include <string_view>

namespace monopx {

// The speeds a calculator's serial port runs at, in bits per second, and the usual one.
inline constexpr int kSerialSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultSerialSpeed = 9600;
bool is_serial_speed(int baud);

// The last serial port and speed, kept as one settings value "<port>,<baud>"
// ("/dev/ttyUSB0,9600"). The port may hold commas itself: the speed is after the last one.
struct SerialSetting {
    std::string port;  // empty: none chosen yet
    int baud = kDefaultSerialSpeed;
    friend bool operator==(const SerialSetting&, const SerialSetting&) = default;
};

std::string format_serial_setting(const SerialSetting& setting);

// Reads what format_serial_setting wrote; a missing or unknown speed reads as 9600, an empty
// or missing value as no port.
SerialSetting parse_serial_setting(std::string_view value);

}  // namespace monopx
