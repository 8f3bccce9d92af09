#pragma once

// Real Kermit programs on the other end of a pseudo-terminal pair that socat makes, and a relay
// that can damage one packet on its way.

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace monopx::test {

// True when the program is found in one of the folders of PATH.
bool program_exists(const std::string& name);

// A process started from a command line of /bin/sh; killed (by its id) if still running at
// the end.
class ChildProcess {
  public:
    explicit ChildProcess(const std::string& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status, waiting at most `seconds`; -1 when it had to be killed.
    int wait(double seconds);

  private:
    int pid_ = -1;
    int status_ = -1;
    bool reaped_ = false;
};

// A pseudo-terminal pair: what is written to one end is read from the other. socat makes the
// second end only when the first is open and passes bytes only when both are, so nothing
// written early is lost; whoever opens the second end waits for it to appear.
class PtyPair {
  public:
    PtyPair(const std::filesystem::path& folder, const std::string& name);
    std::string first() const { return first_.string(); }
    std::string second() const { return second_.string(); }
    // True when the first end is there.
    bool ready() const { return ready_; }

  private:
    std::filesystem::path first_;
    std::filesystem::path second_;
    bool removed_stale_links_;
    ChildProcess socat_;
    bool ready_ = false;
};

// Shell words that wait (boundedly) until the file `path` exists.
std::string wait_for_file_command(const std::string& path);

// What a relay does to the packets going one way.
struct LineFaults {
    int damaged_packet = 0;  // changes one data character of this packet (counted from 1), once
    int damage_one_in = 0;   // changes each character inside a packet with this odds (0: none)
    unsigned seed = 1;
    // Drops the first packet that follows a packet of this type going the other way (0: none).
    char drop_answer_to = 0;
};

// Passes bytes between two lines and does `from_ours` and `from_theirs` to them on their way.
// `ours` may appear later: the relay opens it when it does.
class Relay {
  public:
    Relay(const std::string& ours, const std::string& theirs, LineFaults from_ours,
          LineFaults from_theirs);
    // Changes one data character of the packet with the given number in each direction.
    Relay(const std::string& ours, const std::string& theirs, int damaged_packet_from_ours,
          int damaged_packet_from_theirs)
        : Relay(ours, theirs, LineFaults{damaged_packet_from_ours},
                LineFaults{damaged_packet_from_theirs}) {}
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    bool ready() const { return theirs_ >= 0; }
    int damaged() const { return damaged_; }
    int dropped() const { return dropped_; }
    // The characters that passed, both ways.
    long passed() const { return passed_; }

  private:
    void run();
    std::string ours_path_;
    int ours_ = -1;
    int theirs_ = -1;
    LineFaults from_ours_;
    LineFaults from_theirs_;
    std::atomic<int> damaged_{0};
    std::atomic<int> dropped_{0};
    std::atomic<long> passed_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace monopx::test
