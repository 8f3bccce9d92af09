/*
 * Starts shell commands as child processes, has socat join two pseudo-terminals, and passes bytes
 * between two lines while damaging or dropping Kermit packets. A PtyPair owns its socat process
 * through a ChildProcess, so the terminals go when the pair does. A Relay opens the far line at
 * once and leaves the near one to its thread, which polls both and sends each chunk through the
 * Direction for that way. The two Directions point at each other, since a packet seen one way can
 * cause a drop the other way.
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
#include <random>
#include <sstream>

namespace monopx::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

// The child leaves with _exit, so it neither flushes stdio buffers copied from the parent nor runs
// the parent's exit handlers. A failed fork leaves pid_ at -1, and wait() then returns -1.
ChildProcess::ChildProcess(const std::string& command) {
    pid_ = ::fork();
    if (pid_ == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // Once reaped, the id may belong to another process, so it must not be signalled again.
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
}

// Polls every 20 ms, as waitpid has no time limit of its own. The status is kept, so a second call
// answers from it: exit 3 gives 3 again, and a process ended by a signal gives -1.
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
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Members are initialised in the order the class declares them, so the old links are gone before
// socat starts. The plain | runs both removals, where || would skip the second after a first
// success. With exec the shell becomes socat, so the id that ChildProcess kills is socat's own.
PtyPair::PtyPair(const fs::path& folder, const std::string& name)
    : first_(folder / (name + "_1")),
      second_(folder / (name + "_2")),
      // Links left by an earlier pair of the same name would lead to a dead terminal.
      removed_stale_links_(fs::remove(first_) | fs::remove(second_)),
      socat_("exec socat pty,raw,echo=0,wait-slave,link='" + first_.string() +
             "' pty,raw,echo=0,wait-slave,link='" + second_.string() + "' 2>/dev/null") {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(first_)) {
            ready_ = true;
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

// Gives up after 200 rounds of 0.05 s, about 10 seconds. The text ends in a semicolon so that a
// command can follow, which runs even if the file did not come.
std::string wait_for_file_command(const std::string& path) {
    return "i=0; while [ ! -e '" + path +
           "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; ";
}

namespace {

int open_raw(const std::string& path) {
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal. Raw mode
    // below stops echo, CR and LF translation and the holding back of input until a line ends.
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

// Counts the packets passing one way, damages and drops them as told.
struct Direction {
    explicit Direction(const LineFaults& f) : faults(f), random(f.seed) {}

    LineFaults faults;
    std::mt19937 random;
    Direction* other = nullptr;
    int packets = 0;
    int into_packet = -1;  // characters since the current MARK, -1 outside a packet
    int packet_end = 0;    // the position of the packet's last character (its LEN + 1)
    bool drop_next = false;
    bool dropping = false;
    bool answered = false;  // drop_answer_to happened once already

    // The packet state lives in the members, so a packet may be split over several calls.
    std::string pass(const char* bytes, ssize_t n, std::atomic<int>& damaged,
                     std::atomic<int>& dropped) {
        std::string out;
        for (ssize_t i = 0; i < n; ++i) {
            char c = bytes[i];
            if (c == 1) {
                ++packets;
                into_packet = 0;
                packet_end = 0;
                // Holds until the next MARK, so a line end after the packet is dropped with it.
                dropping = drop_next;
                if (dropping) {
                    drop_next = false;
                    ++dropped;
                }
            } else if (into_packet >= 0) {
                ++into_packet;
                if (into_packet == 1) {
                    // LEN counts the characters after itself, offset by 32: '%' (37) means 5 more,
                    // so the last one is at position 6.
                    packet_end = static_cast<unsigned char>(c) - 32 + 1;
                }
                // Position 3 is TYPE, after LEN and SEQ; it is compared before any damage is done
                // to it.
                if (into_packet == 3 && other && other->faults.drop_answer_to == c &&
                    !other->answered) {
                    other->answered = true;
                    other->drop_next = true;
                }
                const bool inside = into_packet <= packet_end;
                // The fifth character after MARK is data in every D packet (LEN, SEQ, TYPE, data).
                const bool this_one = packets == faults.damaged_packet && into_packet == 5;
                const bool by_chance =
                    inside && faults.damage_one_in > 0 &&
                    std::uniform_int_distribution<int>(1, faults.damage_one_in)(random) == 1;
                if (this_one || by_chance) {
                    c = static_cast<char>(c == 'x' ? 'y' : 'x');
                    ++damaged;
                }
                // The chosen packet gets no second change, and characters between packets pass
                // untouched.
                if (this_one || !inside) {
                    into_packet = -1;
                }
            }
            if (!dropping) {
                out.push_back(c);
            }
        }
        return out;
    }
};

}  // namespace

Relay::Relay(const std::string& ours, const std::string& theirs, LineFaults from_ours,
             LineFaults from_theirs)
    : ours_path_(ours),
      theirs_(open_raw(theirs)),
      from_ours_(from_ours),
      from_theirs_(from_theirs) {
    if (ready()) {
        thread_ = std::thread([this] { run(); });
    }
}

Relay::~Relay() {
    stop_ = true;
    if (thread_.joinable()) {
        // The thread uses both descriptors, so they are closed only after it has ended; its 50 ms
        // poll limit lets it notice stop_ on a silent line.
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
    Direction from_ours{from_ours_};
    Direction from_theirs{from_theirs_};
    from_ours.other = &from_theirs;
    from_theirs.other = &from_ours;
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
            // Counted as read, so characters dropped later are included.
            passed_ += n;
            const std::string out =
                (k == 0 ? from_ours : from_theirs).pass(buffer, n, damaged_, dropped_);
            const int to = k == 0 ? theirs_ : ours_;
            for (std::size_t done = 0; done < out.size();) {
                const ssize_t w = ::write(to, out.data() + done, out.size() - done);
                if (w <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(w);
            }
        }
    }
}

}  // namespace monopx::test
