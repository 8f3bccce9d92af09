#pragma once

#include <filesystem>
#include <string>

namespace monopx {

// Where terminal programs keep the lock files of the serial ports they use.
inline const std::filesystem::path kPortLockFolder = "/var/lock";

// The lock file of a serial port as terminal programs keep it: "LCK..ttyUSB0" in the lock
// folder, holding the owner's process id in ten characters and, on a second line, its program
// name. It keeps two programs off one port also where the terminal's own exclusive mode does
// not (for root, for programs that look only at lock files).
class PortLock {
  public:
    explicit PortLock(std::filesystem::path folder = kPortLockFolder)
        : folder_(std::move(folder)) {}
    ~PortLock() { release(); }
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Takes the lock of the port at `device`; a lock left by a program that has ended is taken
    // over. 0 when it is held now, or when no lock can be kept in the folder (none there, no
    // right to write): the port is used without one. EBUSY when a running program holds it.
    int take(const std::string& device);

    // Gives the lock back, if one is held.
    void release();

    // The lock file's name for the port at `device`: the path below /dev (or the whole path)
    // with each '/' as '_', after "LCK.." ("/dev/ttyUSB0" -> "LCK..ttyUSB0").
    static std::string file_name(const std::string& device);

  private:
    std::filesystem::path folder_;
    std::filesystem::path held_;
};

}  // namespace monopx
