#include "transfer/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace monopx {

namespace fs = std::filesystem;

namespace {

// The name the kernel gives a running process (at most 15 characters), empty when there is
// none.
std::string program_name(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Whether the name a lock file gives is that of the running program: the kernel keeps 15
// characters of it, and some programs write their title ("MONOPX") rather than their file's
// name.
bool same_program(std::string written, std::string running) {
    const auto lower = [](std::string& text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(written);
    lower(running);
    return written.substr(0, 15) == running;
}

// Whether the program that wrote the lock file still runs. A process id that now belongs to
// another program (the id was given out again) does not hold it; nor does a file that names
// no process.
bool holder_runs(const fs::path& lock) {
    std::ifstream in(lock);
    long pid = 0;
    if (!(in >> pid) || pid <= 0) {
        return false;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return false;
    }
    std::string name;
    in >> std::ws;
    std::getline(in, name);
    const std::string running = program_name(std::to_string(pid));
    return name.empty() || running.empty() || same_program(name, running);
}

// Writes `text` to a new file at `path`; false when any byte did not reach it.
bool write_new_file(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

}  // namespace

std::string PortLock::file_name(const std::string& device) {
    std::string name = device.starts_with("/dev/") ? device.substr(5) : device;
    std::replace(name.begin(), name.end(), '/', '_');
    return "LCK.." + name;
}

int PortLock::take(const std::string& device) {
    release();
    std::error_code error;
    if (folder_.empty() || !fs::is_directory(folder_, error)) {
        return 0;
    }
    // One port under two names (a link in /dev/serial/by-id, a link an emulator made) has one
    // lock. A port that is not there needs none: opening it says so.
    const fs::path real = fs::canonical(device, error);
    if (error) {
        return 0;
    }
    const fs::path lock = folder_ / file_name(real.string());

    // The content is written to a file of its own first and then linked to the lock's name, so
    // that no other program ever reads a lock half written.
    static std::atomic<int> serial{0};
    const std::string pid = std::to_string(::getpid());
    const fs::path draft = folder_ / ("LTMP." + pid + "." + std::to_string(serial++));
    char id[16];
    std::snprintf(id, sizeof id, "%10s\n", pid.c_str());
    fs::remove(draft, error);
    if (!write_new_file(draft, id + program_name("self") + "\n")) {
        fs::remove(draft, error);
        return 0;
    }
    int result = EBUSY;
    // A lock that nobody holds any longer is removed once and the link tried again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::link(draft.c_str(), lock.c_str()) == 0) {
            held_ = lock;
            result = 0;
            break;
        }
        if (errno != EEXIST) {
            // A folder that takes no links (or no new names): no lock can be kept there.
            result = 0;
            break;
        }
        if (holder_runs(lock)) {
            break;
        }
        fs::remove(lock, error);
    }
    fs::remove(draft, error);
    return result;
}

void PortLock::release() {
    if (held_.empty()) {
        return;
    }
    // Only our own lock goes: one taken over in the meantime stays with its holder.
    std::ifstream in(held_);
    long pid = 0;
    if (in >> pid && pid == static_cast<long>(::getpid())) {
        std::error_code ignored;
        fs::remove(held_, ignored);
    }
    held_.clear();
}

}  // namespace monopx
