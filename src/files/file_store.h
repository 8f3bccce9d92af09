#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace monopx {

// What went wrong with a file. The window words it in the user's language from the kind, the
// file and the reason; `message` is the English sentence (the command-line tool shows it).
enum class FileErrorKind {
    Other,                 // only `message` describes it
    IsFolder,              // "is a folder, not a file"
    CannotOpen,            // "cannot be opened for reading"
    CannotRead,            // "cannot be read"
    TooLarge,              // "is too large for a picture file"
    NoFileName,            // "is no file name"
    CannotCreate,          // "cannot be created"
    CannotWrite,           // "cannot be written"
    CannotFlush,           // "cannot be written to the disk"
    CannotReplace,         // "cannot be replaced"
    OldBackupNotDeleted,   // "the old backup cannot be deleted" (`file` is the backup)
    CannotRenameToBackup,  // "cannot be renamed to its backup"
    NotAnImage,            // "is not an image that can be read"
};

struct FileError {
    std::string message;  // "\"<file>\": <what> (<reason>)", in English
    FileErrorKind kind = FileErrorKind::Other;
    std::string file{};    // the file as the user typed it
    std::string reason{};  // what the system said, empty when it said nothing
};

// The English words for a kind ("cannot be read"); empty for Other.
std::string_view english_file_error(FileErrorKind kind);

// An error of that kind: the English message composed from file, words and reason.
FileError make_file_error(FileErrorKind kind, std::string file, std::string reason = {});

// Files larger than this are refused before anything is allocated for them: no picture file
// comes anywhere near it.
inline constexpr std::uintmax_t kMaxReadSize = 64u * 1024u * 1024u;

// The whole content of a file, or why it could not be read.
std::variant<std::string, FileError> read_file(const std::filesystem::path& path);

// Replaces (or creates) the file with exactly `bytes`. The bytes go to a new file in the same
// folder first, which is flushed to the disk and then renamed over the target, so the target
// either keeps its old content or has all of the new one; no partial file is left behind. A
// replaced file keeps its permissions. nullopt on success.
std::optional<FileError> write_file_atomically(const std::filesystem::path& path,
                                               std::string_view bytes);

// The backup of a file: its name with the last three characters replaced by "BAK"
// (BILD.BMP -> BILD.BAK). Only the file name is changed, never the folder; a name of fewer
// than three characters becomes "BAK".
std::filesystem::path backup_name(const std::filesystem::path& path);

// Saves with a backup: an existing file first becomes its backup (an older backup is
// deleted), then `bytes` are written under `path`. If the new file cannot be written, the
// backup gets its old name back, so the user keeps the previous file. A file whose backup name
// is the file itself (FOO.BAK) is simply replaced. nullopt on success. `write` is the writer
// of the new file (tests put a failing one here).
using FileWriter =
    std::function<std::optional<FileError>(const std::filesystem::path&, std::string_view)>;
std::optional<FileError> save_with_backup(const std::filesystem::path& path, std::string_view bytes,
                                          const FileWriter& write = write_file_atomically);

// The path as the user typed it, for messages.
std::string display_name(const std::filesystem::path& path);

}  // namespace monopx
