#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "messages/message_table.h"

namespace monopx {

// What went wrong with a file, as a value: the kind, the file and the system's reason; the
// words come from the message table (the window shows them in the user's language).
// `message` is the English sentence (the command-line tool shows it).
struct FileError {
    std::string message;  // "\"<file>\": <what> (<reason>)<kept>", in English
    FileErrorKind kind = FileErrorKind::Other;
    std::string file{};                  // the file as the user typed it
    std::string reason{};                // what the system said, empty when it said nothing
    KeptFiles kept = KeptFiles::Unsaid;  // what a failed save with a backup kept
    // Why a bitmap could not be decoded, when that is the reason: the words stand in the
    // message table, so each language shows its own in place of `reason`.
    std::optional<BmpProblem> bmp_problem{};
};

// An error of that kind: the English message composed from file, words, reason and note.
FileError make_file_error(FileErrorKind kind, std::string file, std::string reason = {},
                          KeptFiles kept = KeptFiles::Unsaid);

// The error's text in a language: "\"<file>\": <words> (<reason>)<kept>", the reason left
// out when there is none; an error of kind Other is its own message.
std::string error_text(const FileError& error, Language language);

// Files larger than this are refused before anything is allocated for them: no picture file
// comes anywhere near it.
inline constexpr std::uintmax_t kMaxReadSize = 64u * 1024u * 1024u;

// Image files (a large photo's PNG easily holds hundreds of megabytes) are read as a stream,
// never held whole, and may be this large.
inline constexpr std::uintmax_t kMaxImageFileSize = std::uintmax_t{4} * 1024 * 1024 * 1024;

// Whether a file may be read as a picture, decided before it is opened: it exists, is no
// folder, no symbolic link loop, a regular file (never a FIFO or a device, which could block
// forever), at most `max_size` bytes and readable by this user. nullopt when it may.
std::optional<FileError> check_input_file(const std::filesystem::path& path,
                                          std::uintmax_t max_size = kMaxReadSize);

// A file opened for reading; the descriptor is closed with the object.
class InputFile {
  public:
    InputFile(int fd, std::uintmax_t size) : fd_(fd), size_(size) {}
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    int fd() const { return fd_; }
    std::uintmax_t size() const { return size_; }  // in bytes, as it was when it was opened

  private:
    int fd_ = -1;
    std::uintmax_t size_ = 0;
};

// The file opened for reading after the checks of check_input_file, repeated on the opened
// file so that nothing swapped in between is read; or why it may not be read.
std::variant<InputFile, FileError> open_input_file(const std::filesystem::path& path,
                                                   std::uintmax_t max_size = kMaxReadSize);

// The whole content of an opened file (`path` names it in messages).
std::variant<std::string, FileError> read_whole(const InputFile& file,
                                                const std::filesystem::path& path);

// The whole content of a file (open_input_file, then read_whole).
std::variant<std::string, FileError> read_file(const std::filesystem::path& path);

// Replaces (or creates) the file with exactly `bytes`. The bytes go to a new hidden file
// ".<name>.monopx-<process id>-<serial>.tmp" in the same folder first, which is flushed to the
// disk and then renamed over the target, so the target either keeps its old content or has all
// of the new one; no partial file is left behind. Such files left in the folder by saves that
// were killed are removed, but nothing else: only a file of this user, with a name of that
// form, whose process has ended and whose lock no one holds. Writes at the same moment, from
// threads or processes, each use names of their own. A replaced file keeps its permissions. A
// file without any write bit is not replaced, whoever runs the program (WriteProtected); a
// file the user may not write for another reason gets the system's reason. A symbolic link
// stays a link: its target is written, beside the target. nullopt on success.
//
// `sweep` AlreadyDone skips the look for leftovers: a batch that writes thousands of files into
// one folder looks once (remove_stale_temporaries_in) instead of reading the folder per file.
enum class LeftoverSweep : std::uint8_t { Folder, AlreadyDone };
std::optional<FileError> write_file_atomically(const std::filesystem::path& path,
                                               std::string_view bytes,
                                               LeftoverSweep sweep = LeftoverSweep::Folder);

// Removes the leftovers of killed saves from `folder`, by the rules of write_file_atomically.
void remove_stale_temporaries_in(const std::filesystem::path& folder);

// The backup of a file: its name with the last three characters replaced by "BAK"
// (BILD.BMP -> BILD.BAK). Only the file name is changed, never the folder; a name of fewer
// than three characters becomes "BAK".
std::filesystem::path backup_name(const std::filesystem::path& path);

// Saves with a backup: the new bytes are written and flushed to a temporary file first; only
// then does the current file become the backup (replacing the older backup) and the new file
// take its name. When any step fails, the current file and the older backup stay as they
// were and the error says what was kept. A write-protected file or backup is not replaced.
// A file whose backup name is the file itself (FOO.BAK) is simply replaced. Two saves of one
// file at the same moment both succeed: the file is then one of the two whole, its backup a
// whole earlier file. nullopt on success.
std::optional<FileError> save_with_backup(const std::filesystem::path& path,
                                          std::string_view bytes);

// The path as the user typed it, for messages.
std::string display_name(const std::filesystem::path& path);

}  // namespace monopx
