#pragma once

#include <optional>
#include <string>

namespace monopx {

// Whether a session bus can be reached without starting one: an address is given in
// DBUS_SESSION_BUS_ADDRESS (`address`), or the user's bus socket lies in XDG_RUNTIME_DIR
// (`runtime_dir`, as "bus"). Null pointers stand for unset variables.
bool session_bus_reachable(const char* address, const char* runtime_dir);

// Qt's accessibility bridge asks the session bus whether a screen reader listens, at the first
// text a window sets. Where no session bus can be reached, libdbus would start one of its own
// for the display (a dbus-launch child, which under a bare X server can wait for ever); no
// screen reader could listen on that bus. For the lifetime of this object such a process
// gives Qt a bus address that fails at once; the old environment comes back afterwards, so
// that programs started later (the help's browser) find it as it was. A reachable bus, or
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON (the user asks for the bridge), leaves everything as it is.
class NoSessionBusStart {
  public:
    NoSessionBusStart();
    ~NoSessionBusStart();
    NoSessionBusStart(const NoSessionBusStart&) = delete;
    NoSessionBusStart& operator=(const NoSessionBusStart&) = delete;

    // Whether this object stands in for the missing bus.
    bool active() const { return active_; }

  private:
    bool active_ = false;
    std::optional<std::string> old_address_;  // set but empty before
};

// An address that names no bus and never will: connecting to it fails at once.
inline constexpr const char* kNoSessionBusAddress = "unix:path=/dev/null/no-session-bus";

}  // namespace monopx
