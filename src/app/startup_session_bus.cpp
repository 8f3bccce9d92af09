/*
 * Judges from the environment and one look at the file system whether a session bus exists, and
 * where needed swaps the bus address variable for the whole process between constructor and
 * destructor.
 */
#include "app/startup_session_bus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace monopx {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

}  // namespace

bool session_bus_reachable(const char* address, const char* runtime_dir) {
    if (address != nullptr && *address != '\0') {
        return true;
    }
    if (runtime_dir == nullptr || *runtime_dir == '\0') {
        return false;
    }
    // libdbus takes this socket when no address is given.
    const std::string socket = std::string(runtime_dir) + "/bus";
    struct stat info {};
    // Only looks for the socket, without connecting: a plain file named bus counts as no bus.
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

NoSessionBusStart::NoSessionBusStart() {
    if (std::getenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != nullptr ||
        session_bus_reachable(std::getenv(kAddressVariable), std::getenv("XDG_RUNTIME_DIR"))) {
        return;
    }
    if (const char* old = std::getenv(kAddressVariable)) {
        old_address_ = old;
    }
    // If setenv fails, active_ stays false and the destructor leaves the environment alone.
    active_ = ::setenv(kAddressVariable, kNoSessionBusAddress, 1) == 0;
}

NoSessionBusStart::~NoSessionBusStart() {
    if (!active_) {
        return;
    }
    if (old_address_) {
        ::setenv(kAddressVariable, old_address_->c_str(), 1);
    } else {
        ::unsetenv(kAddressVariable);
    }
}

}  // namespace monopx
