#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace monopx {

// Reads an open file from its start through a buffer of its own, leaving the descriptor's
// position alone (so a file's head can be looked at first without seeking back).
class FileStream {
  public:
    explicit FileStream(int fd, std::size_t buffer_size = 64 * 1024);

    // Fills `out` with the next `count` bytes; the reason when the file ends or fails first.
    std::optional<std::string> read(unsigned char* out, std::size_t count);

    // The next buffered bytes (refilled when used up): where they are and how many, 0 at the
    // end of the file; the system's words when the read fails. Valid until the next call.
    std::variant<std::size_t, std::string> next(const unsigned char** bytes);

  private:
    std::optional<std::string> refill();

    int fd_;
    std::vector<unsigned char> buffer_;
    off_t offset_ = 0;
    std::size_t used_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

}  // namespace monopx
