/*
 * Hands out a file's bytes in two ways: copied in exact counts, or as a pointer into the buffer.
 * Both consume the same stretch between used_ and filled_, so calls may be mixed, and both call
 * refill once it is empty. The file position lives in offset_, which pread takes as an argument.
 */
#include "files/file_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace monopx {

FileStream::FileStream(int fd, std::size_t buffer_size) : fd_(fd), buffer_(buffer_size) {}

std::optional<std::string> FileStream::read(unsigned char* out, std::size_t count) {
    while (count > 0) {
        if (used_ == filled_) {
            if (auto failure = refill()) {
                return failure;
            }
            if (ended_) {
                return std::string("the file ends early");
            }
        }
        // With 30 bytes buffered and 100 wanted, this copies 30, refills, then copies the other
        // 70.
        const std::size_t n = std::min(count, filled_ - used_);
        std::copy_n(buffer_.data() + used_, n, out);
        used_ += n;
        out += n;
        count -= n;
    }
    return std::nullopt;
}

std::variant<std::size_t, std::string> FileStream::next(const unsigned char** bytes) {
    if (used_ == filled_) {
        if (auto failure = refill()) {
            return std::move(*failure);
        }
    }
    *bytes = buffer_.data() + used_;
    const std::size_t n = filled_ - used_;
    used_ = filled_;
    return n;
}

std::optional<std::string> FileStream::refill() {
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer_.data(), buffer_.size(), offset_);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::string(std::strerror(errno));
        }
        offset_ += n;
        used_ = 0;
        filled_ = static_cast<std::size_t>(n);
        // Only a read of 0 bytes means the end; a short read does not.
        ended_ = n == 0;
        return std::nullopt;
    }
}

}  // namespace monopx
