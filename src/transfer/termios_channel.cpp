/*
 * Opens, locks and configures a terminal device, then moves raw bytes through one nonblocking
 * descriptor, fd_. A successful open has to come before write and read, which use fd_ without
 * checking it. Both do their waiting in poll, so a silent or stalled line holds the thread only
 * for a bounded time per wait. They leave the cause of a failure in failure_, whereas open returns
 * its error directly.
 */
#include "transfer/termios_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace monopx {

namespace {

// Writing a packet at 1200 bits per second takes well under a second; this is the bound for a
// line that does not take bytes at all.
constexpr int kWriteWaitMs = 10000;

// Only the listed speeds map to a termios constant; for another number, say 14400, the result is
// empty and open refuses with EINVAL before touching the device.
std::optional<speed_t> speed_code(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string serial_device_path(const std::string& port) {
    return port.find('/') == std::string::npos ? "/dev/" + port : port;
}

// The body runs before lock_ is destroyed, so the device is closed while the port lock object
// still exists.
TermiosChannel::~TermiosChannel() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<TransferError> TermiosChannel::open(const std::string& port, int baud) {
    // Shared exit for each failing step. The error number arrives by value, so the close here
    // cannot overwrite the errno being reported.
    const auto refused = [&](int error_number) {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        lock_.release();
        return make_transfer_error(TransferErrorKind::PortNotOpened, port,
                                   std::strerror(error_number));
    };
    const std::optional<speed_t> speed = speed_code(baud);
    if (!speed) {
        return refused(EINVAL);
    }
    const std::string device = serial_device_path(port);
    if (const int busy = lock_.take(device)) {
        return refused(busy);
    }
    // O_NONBLOCK keeps the open from waiting for a carrier and makes a full output queue show as
    // EAGAIN in write; O_NOCTTY keeps the port from becoming the controlling terminal.
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        return refused(errno);
    }
    // No other program may use the port while the transfer runs: programs that lock the
    // terminal itself find it locked, and none but root may open it again.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // A lock held elsewhere comes back as EWOULDBLOCK, whose text speaks of a temporary lack
        // of resources; EBUSY names the real cause.
        return refused(errno == EWOULDBLOCK ? EBUSY : errno);
    }
    if (::ioctl(fd_, TIOCEXCL) != 0) {
        return refused(errno);
    }
    termios settings{};
    if (::tcgetattr(fd_, &settings) != 0) {
        return refused(errno);
    }
    ::cfmakeraw(&settings);
    // CSIZE is a mask over the size bits, so it is cleared before CS8 is set.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::cfsetispeed(&settings, *speed) != 0 || ::cfsetospeed(&settings, *speed) != 0 ||
        ::tcsetattr(fd_, TCSANOW, &settings) != 0) {
        return refused(errno);
    }
    ::tcflush(fd_, TCIOFLUSH);
    return std::nullopt;
}

// Resumes after partial writes: if 60 of 100 bytes are taken, the next call offers the 40 from
// offset 60. The time limit starts afresh with each poll, so it bounds a stall, not the whole
// packet.
bool TermiosChannel::write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            failure_ = std::strerror(errno);
            return false;
        }
        pollfd waiting{fd_, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, kWriteWaitMs);
        if (ready == 0) {
            failure_ = "the line takes no bytes";
            return false;
        }
        if (ready < 0 && errno != EINTR) {
            failure_ = std::strerror(errno);
            return false;
        }
    }
    return true;
}

// An empty string means nothing arrived in time or a signal came; nullopt means the line failed.
std::optional<std::string> TermiosChannel::read(std::chrono::milliseconds wait) {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(wait.count()));
    if (ready < 0) {
        if (errno == EINTR) {
            // A signal (Ctrl-C): the link looks at its cancel flag and asks again.
            return std::string();
        }
        failure_ = std::strerror(errno);
        return std::nullopt;
    }
    if (ready == 0) {
        return std::string();
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Everything that had come is taken; a failure shows with the next read.
        if (!bytes.empty()) {
            return bytes;
        }
        // Poll reported something, yet no byte came: EAGAIN without a hangup or error flag counts
        // as silence, while a read of zero bytes counts as a closed line.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            (waiting.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) {
            return bytes;
        }
        failure_ = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK ? std::strerror(errno)
                                                                    : "the line was closed";
        return std::nullopt;
    }
}

}  // namespace monopx
