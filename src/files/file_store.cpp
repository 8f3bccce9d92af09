#include "files/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace monopx {

namespace fs = std::filesystem;

namespace {

FileError error_for(const fs::path& path, FileErrorKind kind, int error_number) {
    return make_file_error(kind, display_name(path),
                           error_number != 0 ? std::strerror(error_number) : "");
}

FileError error_for(const fs::path& path, FileErrorKind kind, const std::error_code& ec) {
    return make_file_error(kind, display_name(path), ec ? ec.message() : std::string());
}

// Opens a new file beside `target` that no one else uses; -1 with errno set when that fails.
int open_temporary(const fs::path& target, fs::path& temporary) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(1, '.');
        name += target.filename().string();
        name += '.';
        name += std::to_string(random() % 1000000000u);
        name += ".tmp";
        temporary = folder / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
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

}  // namespace

std::string_view english_file_error(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::Other:
            return {};
        case FileErrorKind::IsFolder:
            return "is a folder, not a file";
        case FileErrorKind::CannotOpen:
            return "cannot be opened for reading";
        case FileErrorKind::CannotRead:
            return "cannot be read";
        case FileErrorKind::TooLarge:
            return "is too large for a picture file";
        case FileErrorKind::NoFileName:
            return "is no file name";
        case FileErrorKind::CannotCreate:
            return "cannot be created";
        case FileErrorKind::CannotWrite:
            return "cannot be written";
        case FileErrorKind::CannotFlush:
            return "cannot be written to the disk";
        case FileErrorKind::CannotReplace:
            return "cannot be replaced";
        case FileErrorKind::OldBackupNotDeleted:
            return "the old backup cannot be deleted";
        case FileErrorKind::CannotRenameToBackup:
            return "cannot be renamed to its backup";
        case FileErrorKind::NotAnImage:
            return "is not an image that can be read";
    }
    return {};
}

// "<name>": <what> (<reason>), the reason left out when there is none.
FileError make_file_error(FileErrorKind kind, std::string file, std::string reason) {
    std::string message;
    message += '"';
    message += file;
    message += "\": ";
    message += english_file_error(kind);
    if (!reason.empty()) {
        message += " (";
        message += reason;
        message += ')';
    }
    return FileError{std::move(message), kind, std::move(file), std::move(reason)};
}

std::string display_name(const fs::path& path) {
    return path.string();
}

std::variant<std::string, FileError> read_file(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return error_for(path, FileErrorKind::IsFolder, 0);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return error_for(path, FileErrorKind::CannotOpen, errno);
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        return error_for(path, FileErrorKind::CannotRead, errno);
    }
    if (static_cast<std::uintmax_t>(size) > kMaxReadSize) {
        return error_for(path, FileErrorKind::TooLarge, 0);
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), size);
    if (in.gcount() != size) {
        return error_for(path, FileErrorKind::CannotRead, errno);
    }
    return bytes;
}

std::optional<FileError> write_file_atomically(const fs::path& path, std::string_view bytes) {
    if (path.filename().empty()) {
        return error_for(path, FileErrorKind::NoFileName, 0);
    }
    struct stat existing {};
    const bool replaces = ::stat(path.c_str(), &existing) == 0;
    if (replaces && S_ISDIR(existing.st_mode)) {
        return error_for(path, FileErrorKind::IsFolder, 0);
    }

    fs::path temporary;
    const int fd = open_temporary(path, temporary);
    if (fd < 0) {
        return error_for(path, FileErrorKind::CannotCreate, errno);
    }
    auto fail = [&](FileErrorKind kind) {
        const int saved = errno;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return error_for(path, kind, saved);
    };
    if (!write_all(fd, bytes)) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail(FileErrorKind::CannotWrite);
    }
    if (replaces) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail(FileErrorKind::CannotFlush);
    }
    if (::close(fd) != 0) {
        return fail(FileErrorKind::CannotFlush);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(FileErrorKind::CannotReplace);
    }
    return std::nullopt;
}

fs::path backup_name(const fs::path& path) {
    std::string name = path.filename().string();
    name.resize(name.size() >= 3 ? name.size() - 3 : 0);
    return path.parent_path() / (name + "BAK");
}

std::optional<FileError> save_with_backup(const fs::path& path, std::string_view bytes,
                                          const FileWriter& write) {
    std::error_code ec;
    const fs::path backup = backup_name(path);
    const bool exists = fs::exists(path, ec);
    const bool own_backup = exists && fs::exists(backup, ec) && fs::equivalent(path, backup, ec);
    if (!exists || own_backup) {
        return write(path, bytes);
    }
    if (fs::exists(backup, ec)) {
        if (!fs::remove(backup, ec)) {
            return error_for(backup, FileErrorKind::OldBackupNotDeleted, ec);
        }
    }
    fs::rename(path, backup, ec);
    if (ec) {
        return error_for(path, FileErrorKind::CannotRenameToBackup, ec);
    }
    if (auto error = write(path, bytes)) {
        std::error_code ignored;
        fs::rename(backup, path, ignored);
        return error;
    }
    return std::nullopt;
}

}  // namespace monopx
