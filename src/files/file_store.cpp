#include "files/file_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace monopx {

namespace fs = std::filesystem;

namespace {

// Symbolic links followed before a path counts as a loop; the system's own limit.
constexpr int kMaxLinks = 40;

FileError error_for(const fs::path& path, FileErrorKind kind, int error_number,
                    KeptFiles kept = KeptFiles::Unsaid) {
    return make_file_error(kind, display_name(path),
                           error_number != 0 ? std::strerror(error_number) : "", kept);
}

FileError with_note(FileError error, KeptFiles kept) {
    return make_file_error(error.kind, std::move(error.file), std::move(error.reason), kept);
}

fs::path folder_of(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is only on the disk once its folder is.
void flush_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The mark in the names of this program's temporary files, which no other program chooses.
constexpr std::string_view kMarker = ".monopx-";
constexpr std::string_view kTail = ".tmp";

// Numbers the temporary names of this process, so that its threads never choose the same one;
// the process id in the name keeps processes apart.
std::atomic<std::uint64_t> next_serial{0};

// A new name beside `target` for a temporary file of this process:
// ".<file name>.monopx-<process id>-<serial>.tmp". A file name too long to fit is shortened
// in the temporary name (at a character's start), since no one reads it there.
fs::path temporary_name(const fs::path& target) {
    std::string tail;
    tail += kMarker;
    tail += std::to_string(::getpid());
    tail += '-';
    tail += std::to_string(next_serial.fetch_add(1));
    tail += kTail;
    std::string name = target.filename().string();
    constexpr std::size_t kMaxName = 255;  // bytes in one file name (NAME_MAX)
    const std::size_t room = kMaxName - 1 - tail.size();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name.resize(cut);
    }
    std::string full;
    full += '.';
    full += name;
    full += tail;
    return folder_of(target) / full;
}

bool all_digits(std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a name that temporary_name gave, or nullopt for any other name.
std::optional<pid_t> writer_of(std::string_view name) {
    if (name.size() <= 1 + kMarker.size() + kTail.size() || name.front() != '.' ||
        !name.ends_with(kTail)) {
        return std::nullopt;
    }
    name.remove_suffix(kTail.size());
    const std::size_t dash = name.rfind('-');
    const std::size_t marker = name.rfind(kMarker);
    if (dash == std::string_view::npos || marker == std::string_view::npos || marker == 0 ||
        marker + kMarker.size() > dash) {
        return std::nullopt;
    }
    const std::string_view pid_text =
        name.substr(marker + kMarker.size(), dash - marker - kMarker.size());
    if (!all_digits(pid_text) || !all_digits(name.substr(dash + 1))) {
        return std::nullopt;
    }
    pid_t pid = 0;
    const auto [end, error] =
        std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    if (error != std::errc() || end != pid_text.data() + pid_text.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// Whether a process of that id is gone. A process that runs under another user still counts.
bool process_ended(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files that saves of this program left when they were killed. A file is
// removed only when everything shows it to be such a leftover: its name is one this program
// gives, the process named in it has ended, it is a regular file of this user, and no one
// holds its lock (a save holds the lock on its temporary file until the file is in place, also
// when it runs where its process id means nothing here, on another computer or in a
// container). Files of the user, of other programs and of other users stay, however old.
void remove_stale_temporaries(const fs::path& target) {
    remove_stale_temporaries_in(folder_of(target));
}

// A new, locked file beside `target` that is removed again unless it was moved into place.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { discard(); }

    // False with errno set when no such file can be made.
    bool create(const fs::path& target) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = temporary_name(target);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                ::flock(fd_, LOCK_EX);
                return true;
            }
            if (errno != EEXIST) {
                path_.clear();
                return false;
            }
        }
        path_.clear();
        return false;
    }

    // Writes and flushes every byte; false with errno set when that fails.
    bool fill(std::string_view bytes, const struct stat* mode_of) {
        if (!write_all(fd_, bytes)) {
            return false;
        }
        if (mode_of != nullptr) {
            ::fchmod(fd_, mode_of->st_mode & 07777);
        }
        return ::fsync(fd_) == 0;
    }

    // Closes the file and renames it over `target`. A second descriptor keeps the lock until
    // the rename is done, so that no other run takes the file for a stale one meanwhile. False
    // with errno set when the close or the rename fails.
    bool move_to(const fs::path& target) {
        const int lock_holder = ::dup(fd_);
        const int fd = fd_;
        fd_ = -1;
        const bool moved = ::close(fd) == 0 && ::rename(path_.c_str(), target.c_str()) == 0;
        const int saved = errno;
        if (moved) {
            path_.clear();
        }
        if (lock_holder >= 0) {
            ::close(lock_holder);
        }
        errno = saved;
        return moved;
    }

  private:
    void discard() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (!path_.empty()) {
            ::unlink(path_.c_str());
            path_.clear();
        }
    }

    fs::path path_;
    int fd_ = -1;
};

// The file a path finally names: symbolic links are followed, also to a target that does not
// exist yet.
std::variant<fs::path, FileError> followed_links(const fs::path& path) {
    fs::path current = path;
    for (int step = 0; step < kMaxLinks; ++step) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) {
            return current;
        }
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) {
            return error_for(path, FileErrorKind::CannotCreate, ec.value());
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return error_for(path, FileErrorKind::CannotCreate, ELOOP);
}

// Why an existing file must not be replaced: it has no write bit at all (also for root, who
// could write it anyway), or the system lets this user not write it. `shown` names it in the
// message.
std::optional<FileError> replace_refused(const fs::path& file, const struct stat& st,
                                         const fs::path& shown) {
    if (S_ISDIR(st.st_mode)) {
        return error_for(shown, FileErrorKind::IsFolder, 0);
    }
    if (!S_ISREG(st.st_mode)) {
        return error_for(shown, FileErrorKind::NotRegularFile, 0);
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return error_for(shown, FileErrorKind::WriteProtected, 0);
    }
    if (::access(file.c_str(), W_OK) != 0) {
        return error_for(shown, FileErrorKind::CannotReplace, errno);
    }
    return std::nullopt;
}

// The new bytes in a locked temporary file beside `target`, flushed to the disk.
std::optional<FileError> write_temporary(TemporaryFile& temporary, const fs::path& target,
                                         std::string_view bytes, const struct stat* mode_of,
                                         const fs::path& shown,
                                         LeftoverSweep sweep = LeftoverSweep::Folder) {
    if (sweep == LeftoverSweep::Folder) {
        remove_stale_temporaries(target);
    }
    if (!temporary.create(target)) {
        return error_for(shown, FileErrorKind::CannotCreate, errno);
    }
    if (!temporary.fill(bytes, mode_of)) {
        const int saved = errno;
        return error_for(
            shown, saved == EIO ? FileErrorKind::CannotFlush : FileErrorKind::CannotWrite, saved);
    }
    return std::nullopt;
}

}  // namespace

std::string error_text(const FileError& error, Language language) {
    if (error.kind == FileErrorKind::Other) {
        return error.message;
    }
    std::string text;
    text += '"';
    text += error.file;
    text += "\": ";
    text += words(error.kind, language);
    const std::string_view reason =
        error.bmp_problem ? words(*error.bmp_problem, language) : std::string_view(error.reason);
    if (!reason.empty()) {
        text += " (";
        text += reason;
        text += ')';
    }
    text += words(error.kept, language);
    return text;
}

FileError make_file_error(FileErrorKind kind, std::string file, std::string reason,
                          KeptFiles kept) {
    FileError error{{}, kind, std::move(file), std::move(reason), kept};
    error.message = error_text(error, Language::English);
    return error;
}

std::string display_name(const fs::path& path) {
    return path.string();
}

std::optional<FileError> check_input_file(const fs::path& path, std::uintmax_t max_size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return error_for(path, FileErrorKind::CannotOpen, errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return error_for(path, FileErrorKind::IsFolder, 0);
    }
    if (!S_ISREG(st.st_mode)) {
        return error_for(path, FileErrorKind::NotRegularFile, 0);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > max_size) {
        return error_for(path, FileErrorKind::TooLarge, 0);
    }
    if (::access(path.c_str(), R_OK) != 0) {
        return error_for(path, FileErrorKind::CannotOpen, errno);
    }
    return std::nullopt;
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::variant<InputFile, FileError> open_input_file(const fs::path& path, std::uintmax_t max_size) {
    if (auto refused = check_input_file(path, max_size)) {
        return *refused;
    }
    // Not blocking, in case a FIFO was swapped in after the check; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return error_for(path, FileErrorKind::CannotOpen, errno);
    }
    struct stat st {};
    std::optional<FileError> refused;
    if (::fstat(fd, &st) != 0) {
        refused = error_for(path, FileErrorKind::CannotRead, errno);
    } else if (!S_ISREG(st.st_mode)) {
        refused = error_for(path, FileErrorKind::NotRegularFile, 0);
    } else if (static_cast<std::uintmax_t>(st.st_size) > max_size) {
        refused = error_for(path, FileErrorKind::TooLarge, 0);
    }
    if (refused) {
        ::close(fd);
        return *refused;
    }
    return InputFile(fd, static_cast<std::uintmax_t>(st.st_size));
}

std::variant<std::string, FileError> read_whole(const InputFile& file, const fs::path& path) {
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(file.fd(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return error_for(path, FileErrorKind::CannotRead, n < 0 ? errno : 0);
        }
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::variant<std::string, FileError> read_file(const fs::path& path) {
    auto opened = open_input_file(path);
    if (auto* error = std::get_if<FileError>(&opened)) {
        return std::move(*error);
    }
    return read_whole(std::get<InputFile>(opened), path);
}

void remove_stale_temporaries_in(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<pid_t> writer = writer_of(name);
        if (!writer || !process_ended(*writer)) {
            continue;
        }
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        struct stat named {};
        // The name must still lead to the locked file when it is removed.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(it->path().c_str(), &named) == 0 &&
            named.st_dev == st.st_dev && named.st_ino == st.st_ino) {
            ::unlink(it->path().c_str());
        }
        ::close(fd);
    }
}

std::optional<FileError> write_file_atomically(const fs::path& path, std::string_view bytes,
                                               LeftoverSweep sweep) {
    if (path.filename().empty()) {
        return error_for(path, FileErrorKind::NoFileName, 0);
    }
    auto followed = followed_links(path);
    if (auto* error = std::get_if<FileError>(&followed)) {
        return *error;
    }
    const fs::path target = std::get<fs::path>(followed);
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    if (replaces) {
        if (auto refused = replace_refused(target, existing, path)) {
            return refused;
        }
    }
    TemporaryFile temporary;
    if (auto error = write_temporary(temporary, target, bytes, replaces ? &existing : nullptr, path,
                                     sweep)) {
        return error;
    }
    if (!temporary.move_to(target)) {
        return error_for(path, FileErrorKind::CannotReplace, errno);
    }
    flush_folder(folder_of(target));
    return std::nullopt;
}

fs::path backup_name(const fs::path& path) {
    std::string name = path.filename().string();
    name.resize(name.size() >= 3 ? name.size() - 3 : 0);
    return path.parent_path() / (name + "BAK");
}

std::optional<FileError> save_with_backup(const fs::path& path, std::string_view bytes) {
    auto followed = followed_links(path);
    if (auto* error = std::get_if<FileError>(&followed)) {
        return *error;
    }
    const fs::path target = std::get<fs::path>(followed);
    const fs::path backup = backup_name(target);
    struct stat current {};
    std::error_code ec;
    if (::stat(target.c_str(), &current) != 0 || fs::equivalent(target, backup, ec)) {
        return write_file_atomically(path, bytes);
    }
    constexpr KeptFiles kKept = KeptFiles::FileAndOldBackup;
    if (auto refused = replace_refused(target, current, path)) {
        return with_note(*refused, kKept);
    }
    struct stat old_backup {};
    if (::stat(backup.c_str(), &old_backup) == 0) {
        if (auto refused = replace_refused(backup, old_backup, backup)) {
            return with_note(*refused, kKept);
        }
    }

    TemporaryFile fresh;
    if (auto error = write_temporary(fresh, target, bytes, &current, path)) {
        return with_note(*error, kKept);
    }
    // The backup-to-be: a second name of the current file, or a copy where the file system
    // has no second names. Renaming it over the old backup replaces that in one step. The
    // second name is new for each save, so that saves at the same moment never meet on it.
    fs::path second;
    int linked = -1;
    for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
        second = temporary_name(target);
        linked = ::link(target.c_str(), second.c_str());
        if (linked != 0 && errno != EEXIST) {
            break;
        }
    }
    if (linked == 0) {
        if (::rename(second.c_str(), backup.c_str()) != 0) {
            const int saved = errno;
            ::unlink(second.c_str());
            return error_for(path, FileErrorKind::CannotRenameToBackup, saved, kKept);
        }
        ::unlink(second.c_str());  // left when the backup already was the same file
    } else {
        auto old_bytes = read_file(target);
        if (auto* error = std::get_if<FileError>(&old_bytes)) {
            return with_note(*error, kKept);
        }
        TemporaryFile copy;
        if (auto error =
                write_temporary(copy, target, std::get<std::string>(old_bytes), &current, path)) {
            return with_note(*error, kKept);
        }
        if (!copy.move_to(backup)) {
            return error_for(path, FileErrorKind::CannotRenameToBackup, errno, kKept);
        }
    }
    if (!fresh.move_to(target)) {
        return error_for(path, FileErrorKind::CannotReplace, errno, KeptFiles::FileAndCopyAsBackup);
    }
    flush_folder(folder_of(target));
    return std::nullopt;
}

}  // namespace monopx
