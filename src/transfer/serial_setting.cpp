/*
 * Converts a port and speed to one settings string and back, replacing any speed outside the fixed
 * list when reading.
 */
#include "transfer/serial_setting.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace monopx {

bool is_serial_speed(int baud) {
    return std::find(std::begin(kSerialSpeeds), std::end(kSerialSpeeds), baud) !=
           std::end(kSerialSpeeds);
}

std::string format_serial_setting(const SerialSetting& setting) {
    return setting.port + "," + std::to_string(setting.baud);
}

SerialSetting parse_serial_setting(std::string_view value) {
    SerialSetting setting;
    const std::size_t comma = value.rfind(',');
    if (comma == std::string_view::npos) {
        // Without a comma the whole value is the port, and the speed keeps its default.
        setting.port = std::string(value);
        return setting;
    }
    setting.port = std::string(value.substr(0, comma));
    const std::string_view speed = value.substr(comma + 1);
    int baud = 0;
    const auto [end, error] = std::from_chars(speed.data(), speed.data() + speed.size(), baud);
    // from_chars stops at the first non-digit, so "19200x" gives 19200 with `end` at the "x"; that
    // counts as unknown and becomes 9600.
    const bool whole = error == std::errc() && end == speed.data() + speed.size();
    setting.baud = whole && is_serial_speed(baud) ? baud : kDefaultSerialSpeed;
    return setting;
}

}  // namespace monopx
