// The serial line of both programs over a pseudo-terminal whose other end the test holds.

#include "transfer/termios_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ended_process.h"
#include "transfer/port_lock.h"

namespace monopx {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal: the test's end and the device path of the channel's end.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0) {
            path_ = ::ptsname(fd_);
        }
    }
    ~PseudoTerminal() { close(); }
    void close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    const std::string& path() const { return path_; }
    void send(const std::string& bytes) const {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What arrives within a second.
    std::string received(std::size_t count) const {
        std::string bytes;
        const auto until = std::chrono::steady_clock::now() + 1s;
        while (bytes.size() < count && std::chrono::steady_clock::now() < until) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, 100) == 1) {
                char buffer[256];
                const ssize_t n = ::read(fd_, buffer, sizeof buffer);
                if (n > 0) {
                    bytes.append(buffer, static_cast<std::size_t>(n));
                }
            }
        }
        return bytes;
    }

  private:
    int fd_ = -1;
    std::string path_;
};

TEST(TermiosChannel, CarriesEveryByteBothWaysRawAndWaitsNoLongerThanAsked) {
    PseudoTerminal other;
    ASSERT_FALSE(other.path().empty());
    TermiosChannel line;
    ASSERT_EQ(line.open(other.path(), 9600), std::nullopt);
    // Every byte value, the line's control characters among them, crosses unchanged.
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    ASSERT_TRUE(line.write(all));
    EXPECT_EQ(other.received(all.size()), all);
    other.send(all);
    std::string got;
    for (int i = 0; i < 20 && got.size() < all.size(); ++i) {
        auto bytes = line.read(100ms);
        ASSERT_TRUE(bytes.has_value()) << line.failure_reason();
        got += *bytes;
    }
    EXPECT_EQ(got, all);
    // Nothing there: an empty answer after about the wait.
    const auto start = std::chrono::steady_clock::now();
    const auto nothing = line.read(150ms);
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(nothing.has_value());
    EXPECT_TRUE(nothing->empty());
    EXPECT_GE(waited, 140ms);
    EXPECT_LT(waited, 2s);
    // The other end gone: the line has failed and says so.
    other.close();
    const auto closed = line.read(500ms);
    EXPECT_FALSE(closed.has_value());
    EXPECT_FALSE(line.failure_reason().empty());
}

TEST(TermiosChannel, APortThatCannotBeUsedIsRefusedWithTheSystemsWords) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "monopx_no_such_port").string();
    struct Case {
        const char* what;
        std::string port;
        int baud;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", missing, 9600, "No such file or directory"},
        {"no terminal", "/dev/null", 9600, "Inappropriate ioctl for device"},
        {"a name is looked for in /dev", "monopx_no_such_tty", 9600, "No such file or directory"},
    };
    for (const Case& c : cases) {
        TermiosChannel line;
        const auto error = line.open(c.port, c.baud);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->kind, TransferErrorKind::PortNotOpened) << c.what;
        EXPECT_EQ(error->detail, c.port) << c.what;
        EXPECT_EQ(error->reason, c.reason) << c.what;
    }
    EXPECT_EQ(serial_device_path("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(serial_device_path("/dev/pts/3"), "/dev/pts/3");
    // A speed the calculator does not run at is refused before the port is touched.
    PseudoTerminal other;
    TermiosChannel line;
    EXPECT_TRUE(line.open(other.path(), 300).has_value());
}

TEST(TermiosChannel, TheLineIsSetTo8N1WithoutFlowControlAtTheSpeed) {
    PseudoTerminal other;
    TermiosChannel line;
    ASSERT_EQ(line.open(other.path(), 19200), std::nullopt);
    const int fd = ::open(other.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The port is held exclusively: a second open fails (root may still open it).
    if (fd >= 0) {
        ASSERT_EQ(::geteuid(), 0u);
        termios settings{};
        ASSERT_EQ(::tcgetattr(fd, &settings), 0);
        EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
        EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B19200));
        ::close(fd);
    } else {
        EXPECT_EQ(errno, EBUSY);
    }
}

// A folder of lock files of the test's own, so that nothing of the system's is touched.
class LockFolder {
  public:
    LockFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("monopx_locks_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~LockFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path lock_of(const std::string& device) const {
        return path_ / PortLock::file_name(std::filesystem::canonical(device).string());
    }
    void write_lock(const std::string& device, const std::string& text) const {
        std::ofstream(lock_of(device)) << text;
    }
    std::string lock_text(const std::string& device) const {
        std::ifstream in(lock_of(device));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};

std::string own_program_name() {
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

TEST(TermiosChannel, APortInUseIsRefusedAsBusyUntilItsHolderLetsGo) {
    PseudoTerminal other;
    LockFolder locks;
    const std::string busy = "Device or resource busy";
    {
        TermiosChannel first(locks.path());
        ASSERT_EQ(first.open(other.path(), 9600), std::nullopt);
        // The lock names the holder as terminal programs expect: ten characters of process id.
        char id[16];
        std::snprintf(id, sizeof id, "%10d\n", static_cast<int>(::getpid()));
        EXPECT_EQ(locks.lock_text(other.path()), id + own_program_name() + "\n");

        // A second user of the port, also by another name of it, is refused; the holder's
        // lock stays.
        const std::filesystem::path link = locks.path() / "line";
        std::filesystem::create_symlink(other.path(), link);
        for (const std::string& name : {other.path(), link.string()}) {
            TermiosChannel second(locks.path());
            const auto error = second.open(name, 9600);
            ASSERT_TRUE(error.has_value()) << name;
            EXPECT_EQ(error->kind, TransferErrorKind::PortNotOpened);
            EXPECT_EQ(error->reason, busy) << name;
        }
        EXPECT_EQ(locks.lock_text(other.path()), id + own_program_name() + "\n");
        ASSERT_TRUE(first.write("still mine"));
        EXPECT_EQ(other.received(10), "still mine");

        // A program that locks the terminal itself (flock), without a lock file.
        TermiosChannel without_files(locks.path() / "missing");
        const auto error = without_files.open(other.path(), 9600);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->reason, busy);
    }
    // Closed: the lock is gone and the port free again.
    EXPECT_FALSE(std::filesystem::exists(locks.lock_of(other.path())));
    TermiosChannel later(locks.path());
    EXPECT_EQ(later.open(other.path(), 9600), std::nullopt);
}

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(TermiosChannel, ALockIsHonouredOnlyWhileItsProgramRuns) {
    PseudoTerminal other;
    LockFolder locks;
    const std::string pid_1 = "         1\n";
    struct Case {
        const char* what;
        std::string lock;
        bool busy;
    };
    const Case cases[] = {
        {"a running program that wrote only its id", pid_1, true},
        {"this very program, by id and name",
         std::to_string(::getpid()) + "\n" + own_program_name() + "\n", true},
        {"this very program under its title in capitals",
         std::to_string(::getpid()) + "\n" + upper(own_program_name()) + "\n", true},
        {"the id given out again to another program", pid_1 + "no-such-program\n", false},
        {"a program that has ended", std::to_string(testing_support::ended_process()) + "\n",
         false},
        {"no process id at all", "", false},
        {"a broken id", "-5\n", false},
    };
    for (const Case& c : cases) {
        locks.write_lock(other.path(), c.lock);
        TermiosChannel line(locks.path());
        const auto error = line.open(other.path(), 9600);
        EXPECT_EQ(error.has_value(), c.busy) << c.what;
        if (!c.busy) {
            // Taken over: the lock now names this process.
            EXPECT_EQ(std::atoi(locks.lock_text(other.path()).c_str()), ::getpid()) << c.what;
        } else {
            EXPECT_EQ(locks.lock_text(other.path()), c.lock) << c.what;
        }
    }
    // Where no lock can be kept the port is used without one.
    TermiosChannel without(locks.path() / "missing");
    EXPECT_EQ(without.open(other.path(), 9600), std::nullopt);
}

}  // namespace
}  // namespace monopx
