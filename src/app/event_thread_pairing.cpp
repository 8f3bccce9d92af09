/*
 * Binds two threads to one processor for a while and gives them their former sets back. begin()
 * finds the event thread by name, narrows both threads and records each former mask in saved_;
 * end() writes the masks back and empties the list. That list also serves as the paired state, and
 * the destructor calls end() in case a stroke is still open.
 */
#include "app/event_thread_pairing.h"

#ifdef __linux__
#include <dirent.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#endif
#include <utility>

namespace monopx {

namespace {

#ifdef __linux__
// Returns the id of the first thread of this process with that name, or -1. Linux keeps only 15
// characters of a thread name, so a longer one would not match.
int find_thread(const std::string& name) {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return -1;
    }
    int found = -1;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string thread_name;
        if (std::getline(comm, thread_name) && thread_name == name) {
            found = std::atoi(entry->d_name);
            break;
        }
    }
    closedir(tasks);
    return found;
}
#endif

}  // namespace

EventThreadPairing::EventThreadPairing(std::string event_thread_name)
    : event_thread_name_(std::move(event_thread_name)) {}

EventThreadPairing::~EventThreadPairing() {
    end();
}

void EventThreadPairing::begin() {
#ifdef __linux__
    // Without this, a second call would record the single processor as the former set, and end()
    // would restore that.
    if (paired()) {
        return;
    }
    const int event_thread = find_thread(event_thread_name_);
    // The processor of the calling thread, so begin() has to run on the GUI thread.
    const int cpu = sched_getcpu();
    if (event_thread < 0 || cpu < 0) {
        return;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    const int gui_thread = static_cast<int>(syscall(SYS_gettid));
    for (const int thread : {gui_thread, event_thread}) {
        cpu_set_t former;
        if (sched_getaffinity(thread, sizeof former, &former) != 0) {
            continue;
        }
        if (sched_setaffinity(thread, sizeof one, &one) != 0) {
            continue;
        }
        // Recorded only once the change has succeeded, so end() touches no thread that was left
        // alone. If one thread fails, the other is still bound.
        Saved saved{thread, std::vector<unsigned char>(sizeof former)};
        std::memcpy(saved.mask.data(), &former, sizeof former);
        saved_.push_back(std::move(saved));
    }
#endif
}

void EventThreadPairing::end() {
#ifdef __linux__
    for (const Saved& s : saved_) {
        cpu_set_t former;
        std::memcpy(&former, s.mask.data(), sizeof former);
        sched_setaffinity(s.thread_id, sizeof former, &former);
    }
#endif
    saved_.clear();
}

}  // namespace monopx
