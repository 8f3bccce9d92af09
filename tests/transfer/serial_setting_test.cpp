/*
 * Checks that a port and a rate written as one text, such as "/dev/ttyS0,19200", read back
 * unchanged, and that a text whose rate is missing, malformed or not accepted still gives its
 * port, with 9600 as the rate.
 */
#include "transfer/serial_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace monopx {
namespace {

TEST(SerialSetting, ReadsWhatItWritesAndFallsBackTo9600) {
    // "usb-a,b" has a comma of its own: "/dev/serial/by-id/usb-a,b,2400" must be split at the last
    // one.
    for (const SerialSetting& s :
         {SerialSetting{"/dev/ttyUSB0", 9600}, SerialSetting{"COM3", 115200},
          SerialSetting{"/dev/serial/by-id/usb-a,b", 2400}, SerialSetting{"", 4800}}) {
        EXPECT_EQ(parse_serial_setting(format_serial_setting(s)), s) << s.port;
    }
    EXPECT_EQ(format_serial_setting({"/dev/ttyS0", 19200}), "/dev/ttyS0,19200");
    struct Case {
        std::string value;
        SerialSetting read;
    };
    // "96OO" ends in two letters O, and the 38400 has a blank after it.
    const std::vector<Case> cases = {
        {"", {"", 9600}},
        {"/dev/ttyS1", {"/dev/ttyS1", 9600}},
        {"/dev/ttyS1,1200", {"/dev/ttyS1", 1200}},
        {"/dev/ttyS1,300", {"/dev/ttyS1", 9600}},
        {"/dev/ttyS1,96OO", {"/dev/ttyS1", 9600}},
        {"/dev/ttyS1,38400 ", {"/dev/ttyS1", 9600}},
        {"/dev/ttyS1,", {"/dev/ttyS1", 9600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_serial_setting(c.value), c.read) << c.value;
    }
}

}  // namespace
}  // namespace monopx
