/*
 * Puts real programs at the far end of a terminal line and can spoil one packet on the way.
 * Commands run as children of /bin/sh that are killed and collected when they outlast their time
 * limit or their owner. socat links two terminals, of which the second appears only after the
 * first is opened, so shell commands and the relay wait for a path to exist. The relay's thread
 * reads both ends, runs each chunk through the packet counter of its direction and writes it to
 * the other end.
 */
#include "support/kermit_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace monopx::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Empty entries of PATH are skipped, and a file without execute permission does not end the
// search.
bool program_exists(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((fs::path(folder) / name).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// If the exec fails, the child leaves through _exit(), so it runs none of the exit handlers copied
// from the test program. A failed fork leaves pid_ at -1, which wait() reports as -1.
ChildProcess::ChildProcess(const std::string& command) {
    pid_ = ::fork();
    if (pid_ == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

// Once reaped, the id may belong to another process, so it must not be signalled again.
ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
}

// Polls every 20 ms, since waitpid() has no time limit of its own. Later calls skip the loop and
// use the stored status.
int ChildProcess::wait(double seconds) {
    if (pid_ <= 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!reaped_) {
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
            reaped_ = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            reaped_ = true;
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    // A child ended by a signal also gives -1.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Members are set up in declaration order, so the old links go before socat starts; the single |
// makes both removals run. exec replaces the shell with socat, so killing pid_ hits socat itself.
PtyPair::PtyPair(const fs::path& folder, const std::string& name)
    : first_(folder / (name + "_1")),
      second_(folder / (name + "_2")),
      // Links left by an earlier pair of the same name would lead to a dead terminal.
      removed_stale_links_(fs::remove(first_) | fs::remove(second_)),
      socat_("exec socat pty,raw,echo=0,wait-slave,link='" + first_.string() +
             "' pty,raw,echo=0,wait-slave,link='" + second_.string() + "' 2>/dev/null") {
    // After 10 s without the link the constructor still returns, with ready() false.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(first_)) {
            ready_ = true;
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

// Waits at most 200 times 0.05 s, about 10 s; the command appended after it runs either way.
std::string wait_for_file_command(const std::string& path) {
    return "i=0; while [ ! -e '" + path +
           "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; ";
}

namespace {

// Raw mode keeps the terminal from echoing or translating packet bytes; O_NOCTTY keeps it from
// becoming the controlling terminal.
int open_raw(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        return fd;
    }
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

// Counts the packets passing one way and damages one of them.
struct Direction {
    int damaged_packet = 0;
    int packets = 0;
    int into_packet = -1;  // characters since the current MARK

    // The counts outlast the call, so a packet split over two reads is still followed. With
    // damaged_packet 0 nothing matches, as into_packet is -1 until the first MARK.
    void pass(char* bytes, ssize_t n, std::atomic<int>& damaged) {
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] == 1) {
                ++packets;
                into_packet = 0;
            } else if (into_packet >= 0) {
                ++into_packet;
            }
            // The fifth character after MARK is data in every D packet (LEN, SEQ, TYPE, data).
            if (packets == damaged_packet && into_packet == 5) {
                // An x becomes y, so the byte changes whatever it was.
                bytes[i] = static_cast<char>(bytes[i] == 'x' ? 'y' : 'x');
                ++damaged;
                into_packet = -1;
            }
        }
    }
};

}  // namespace

Relay::Relay(const std::string& ours, const std::string& theirs, int damaged_packet_from_ours,
             int damaged_packet_from_theirs)
    : ours_path_(ours),
      theirs_(open_raw(theirs)),
      damage_from_ours_(damaged_packet_from_ours),
      damage_from_theirs_(damaged_packet_from_theirs) {
    if (ready()) {
        thread_ = std::thread([this] { run(); });
    }
}

// Joins before closing, because the thread opens ours_ and uses both descriptors.
Relay::~Relay() {
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (ours_ >= 0) {
        ::close(ours_);
    }
    if (theirs_ >= 0) {
        ::close(theirs_);
    }
}

void Relay::run() {
    Direction from_ours{damage_from_ours_};
    Direction from_theirs{damage_from_theirs_};
    char buffer[4096];
    while (!stop_ && ours_ < 0) {
        if (fs::exists(ours_path_)) {
            ours_ = open_raw(ours_path_);
        } else {
            std::this_thread::sleep_for(10ms);
        }
    }
    while (!stop_) {
        pollfd fds[2] = {{ours_, POLLIN, 0}, {theirs_, POLLIN, 0}};
        // The 50 ms limit lets a quiet line notice stop_ soon.
        if (::poll(fds, 2, 50) <= 0) {
            continue;
        }
        if (!((fds[0].revents | fds[1].revents) & POLLIN)) {
            // A hang-up without data: no need to spin until the end.
            std::this_thread::sleep_for(10ms);
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & POLLIN)) {
                continue;
            }
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n <= 0) {
                continue;
            }
            (k == 0 ? from_ours : from_theirs).pass(buffer, n, damaged_);
            const int out = k == 0 ? theirs_ : ours_;
            // write() may take only part of the chunk, so the rest is offered again.
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
                if (w <= 0) {
                    break;
                }
                done += w;
            }
        }
    }
}

}  // namespace monopx::test
