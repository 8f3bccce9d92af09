// Start-up leaves a session bus alone where one can be reached, and where none can, has Qt
// find an address that fails at once instead of starting a bus, only while it is made.

#include "app/startup_session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace monopx {
namespace {

// Sets or unsets an environment variable for one scope.
class ScopedVariable {
  public:
    // A null value unsets the variable, while "" sets it to an empty string; the tests below need
    // both states.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv or unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the exact earlier state: a variable that was unset is unset again, not left empty.
    // Nested scopes unwind in reverse order, so each one puts back what it found.
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Keeps unset (nullopt) apart from set but empty, which a plain std::string could not.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

TEST(SessionBus, ReachableByAnAddressOrTheUsersSocketOnly) {
    QTemporaryDir with_socket;
    QTemporaryDir with_file;
    ASSERT_TRUE(with_socket.isValid() && with_file.isValid());
    const std::string socket_path = with_socket.path().toStdString() + "/bus";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that strcpy still has room for the terminating null in sun_path.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket_path.c_str());
    // Binding creates the socket's entry in the directory. Nothing listens on it, so the cases
    // that expect true with this directory need no bus that answers.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string file_path = with_file.path().toStdString() + "/bus";
    FILE* plain = std::fopen(file_path.c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    const std::string socket_dir = with_socket.path().toStdString();
    const std::string file_dir = with_file.path().toStdString();

    // A null pointer stands for an unset variable. An empty address counts like an unset one: with
    // it the result follows the runtime directory, true for socket_dir and false for "".
    struct Case {
        const char* address;
        const char* runtime_dir;
        bool reachable;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", nullptr, true},
        {"unix:path=/nowhere", file_dir.c_str(), true},  // a given address is Qt's to try
        {nullptr, socket_dir.c_str(), true},
        {"", socket_dir.c_str(), true},
        {nullptr, file_dir.c_str(), false},  // a plain file is no bus
        {nullptr, "/nonexistent-runtime-dir", false},
        {nullptr, nullptr, false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session_bus_reachable(c.address, c.runtime_dir), c.reachable)
            << (c.address ? c.address : "(unset)") << " / "
            << (c.runtime_dir ? c.runtime_dir : "(unset)");
    }
    ::close(fd);
}

TEST(SessionBus, StandsInOnlyWhileStartingAndWhereNoBusCanBeReached) {
    // Hides any real bus socket of the machine running the test, so that the outcome depends on
    // the address variable alone.
    const ScopedVariable no_runtime("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
    const ScopedVariable not_forced("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", nullptr);
    {
        const ScopedVariable unset("DBUS_SESSION_BUS_ADDRESS", nullptr);
        {
            // The inner braces end this object's life before the variable is read again, while the
            // enclosing ScopedVariable still holds its value.
            const NoSessionBusStart start;
            EXPECT_TRUE(start.active());
            EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"),
                      std::optional<std::string>(kNoSessionBusAddress));
        }
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt) << "unset again";
    }
    {
        // An empty address must come back as empty, not as unset.
        const ScopedVariable empty("DBUS_SESSION_BUS_ADDRESS", "");
        { const NoSessionBusStart start; }
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::optional<std::string>(""));
    }
    {
        const ScopedVariable given("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/bus");
        const NoSessionBusStart start;
        EXPECT_FALSE(start.active());
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"),
                  std::optional<std::string>("unix:path=/run/bus"));
    }
    {
        // The user asks for the accessibility bridge: libdbus does as it always does.
        const ScopedVariable unset("DBUS_SESSION_BUS_ADDRESS", nullptr);
        const ScopedVariable forced("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        const NoSessionBusStart start;
        EXPECT_FALSE(start.active());
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    }
}

}  // namespace
}  // namespace monopx
