// The port list read from a made-up system: /sys and /dev below a test folder, laid out as the
// kernel lays them out (class entries linking to the device tree, each port's `device` link
// and `type`).

#include "transfer/serial_ports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;
using Ports = std::vector<std::string>;

class SerialPortsTest : public ::testing::Test {
  protected:
    void SetUp() override { root_ = testing_support::fresh_test_folder("monopx_ports"); }
    void TearDown() override { fs::remove_all(root_); }

    struct Terminal {
        std::string name;
        std::string place;        // below /sys/devices, ending in the terminal's own folder
        bool on_device;           // has a `device` link to the folder two up
        std::optional<int> type;  // the serial core's port type, when the driver gives one
        bool node;                // has its node in /dev
    };

    void add(const Terminal& t) {
        const fs::path own = root_ / "sys/devices" / t.place;
        fs::create_directories(own);
        if (t.on_device) {
            fs::create_directory_symlink("../..", own / "device");
        }
        if (t.type) {
            std::ofstream(own / "type") << *t.type << "\n";
        }
        fs::create_directories(root_ / "sys/class/tty");
        fs::create_directory_symlink(fs::path("../../devices") / t.place,
                                     root_ / "sys/class/tty" / t.name);
        if (t.node) {
            node("dev/" + t.name);
        }
    }

    void node(const std::string& path) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << "";
    }

    fs::path root_;
};

TEST_F(SerialPortsTest, RealPortsInTheOrderOfTheDeviceTreeWithoutPlaceholdersOrConsoles) {
    const Terminal terminals[] = {
        {"ttyS0", "pnp0/00:04/tty/ttyS0", true, 4, true},
        // The kernel's spare UART slots: no chip behind them.
        {"ttyS1", "platform/serial8250/tty/ttyS1", true, 0, true},
        {"ttyS2", "platform/serial8250/tty/ttyS2", true, 4, true},
        // Known to sysfs but with no node here (a container shows the host's /sys).
        {"ttyS3", "platform/serial8250/tty/ttyS3", true, 4, false},
        {"ttyUSB0", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0", true, {}, true},
        {"ttyACM0", "pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/tty/ttyACM0", true, {}, true},
        // A UART whose driver reports no type is taken as real.
        {"ttyAMA0", "platform/fe201000.serial/tty/ttyAMA0", true, {}, true},
        // Bluetooth sits on no device and is a port all the same; consoles are not.
        {"rfcomm0", "virtual/tty/rfcomm0", false, {}, true},
        {"tty0", "virtual/tty/tty0", false, {}, true},
        {"console", "virtual/tty/console", false, {}, true},
        {"ptmx", "virtual/tty/ptmx", false, {}, true},
        {"ttyprintk", "virtual/tty/ttyprintk", false, {}, true},
    };
    for (const Terminal& t : terminals) {
        add(t);
    }
    // By place, not by name: the USB adapter on 1-2 comes before the modem on 1-3, the PCI
    // bus before the platform's UARTs, the virtual lines last.
    EXPECT_EQ(serial_ports(root_), (Ports{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyAMA0",
                                          "/dev/ttyS2", "/dev/ttyS0", "/dev/rfcomm0"}));
}

TEST_F(SerialPortsTest, WithoutSysOnlyTheAdaptersAreListedByName) {
    for (const char* name : {"ttyS0", "ttyUSB1", "ttyUSB0", "ttyACM0", "rfcomm2", "tty0", "null"}) {
        node(std::string("dev/") + name);
    }
    EXPECT_EQ(serial_ports(root_),
              (Ports{"/dev/rfcomm2", "/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
}

TEST_F(SerialPortsTest, PseudoTerminalsFollowThePortsByNumber) {
    add({"ttyUSB0", "pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0", true, {}, true});
    for (const char* name : {"10", "2", "0", "ptmx"}) {
        node(std::string("dev/pts/") + name);
    }
    EXPECT_EQ(pseudo_terminals(root_), (Ports{"/dev/pts/0", "/dev/pts/2", "/dev/pts/10"}));
    EXPECT_EQ(offered_ports(root_),
              (Ports{"/dev/ttyUSB0", "/dev/pts/0", "/dev/pts/2", "/dev/pts/10"}));
}

TEST_F(SerialPortsTest, ASystemWithoutAnyPortOffersNothing) {
    EXPECT_TRUE(offered_ports(root_).empty());
    EXPECT_TRUE(offered_ports(root_ / "missing").empty());
}

}  // namespace
}  // namespace monopx
