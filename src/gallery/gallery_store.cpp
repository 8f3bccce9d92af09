/*
 * Carries out one gallery operation per call as a full cycle: take the lock, load and check the
 * whole file, act on the bytes in memory, and for a change write the whole file back. Expected
 * refusals and failures travel back as GalleryOutcome values, and helpers fill in the fields that
 * describe each kind. The lock object is created before loading and lives until the call returns,
 * so the bytes a change is based on cannot be replaced meanwhile by another holder of the lock.
 * The entry point by name only translates the name and hands over to the one by enumerator.
 */
#include "gallery/gallery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <variant>

#include "files/bmp_reader.h"
#include "files/bmp_writer.h"
#include "files/file_store.h"
#include "gallery/gallery_file.h"
#include "messages/message_table.h"

namespace monopx {

namespace {

using Status = GalleryOutcome::Status;

std::string_view english_words(GalleryFailure failure) {
    return words(failure, Language::English);
}

// The advisory lock of one gallery file, held for the lifetime of the object.
class GalleryLock {
  public:
    GalleryLock(const std::filesystem::path& file, bool exclusive) {
        // Built by appending: GCC 12 at -O2 warns wrongly about "." + std::string.
        std::string name = ".";
        name += file.filename().string();
        name += ".lock";
        // The lock sits on a separate file because a change replaces the gallery file: a lock on
        // the gallery itself would stay with the replaced file, and the next caller would lock a
        // different one.
        const std::filesystem::path lock = file.parent_path() / name;
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            // A lock file that exists but may not be written can still be opened for reading, and
            // flock works on such a descriptor too.
            fd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (fd_ >= 0) {
            // Waits until the lock is free; a wait interrupted by a signal starts again.
            while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
            }
        }
    }
    // A copy would close the same descriptor a second time.
    GalleryLock(const GalleryLock&) = delete;
    GalleryLock& operator=(const GalleryLock&) = delete;
    // Closing the descriptor releases the lock.
    ~GalleryLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

  private:
    int fd_ = -1;
};

GalleryOutcome failed(const std::filesystem::path& file, GalleryFailure failure,
                      const std::string& what) {
    GalleryOutcome outcome{Status::Failed, '"' + display_name(file) + "\": " + what};
    outcome.failure = failure;
    outcome.file = display_name(file);
    return outcome;
}

GalleryOutcome file_failed(const FileError& error) {
    GalleryOutcome outcome{Status::Failed, error.message};
    outcome.failure = GalleryFailure::File;
    outcome.file = error.file;
    outcome.file_error = error;
    return outcome;
}

GalleryOutcome refused(std::string_view message) {
    return {Status::Refused, std::string(message)};
}

GalleryOutcome write(const std::filesystem::path& file, std::string_view bytes) {
    if (auto error = write_file_atomically(file, bytes)) {
        return file_failed(*error);
    }
    return {};
}

// The file's bytes and directory, the file created as an empty gallery when it is missing.
struct Loaded {
    std::string bytes;
    GalleryIndex index;
};

std::variant<Loaded, GalleryOutcome> load(const std::filesystem::path& file) {
    std::error_code ec;
    // Only a file known to be missing is created. When the check itself fails, ec is set and
    // read_file gets to report the trouble, so an existing gallery is not replaced by an empty
    // one. A newly created file is then read back and checked like any other.
    if (!std::filesystem::exists(file, ec) && !ec) {
        if (GalleryOutcome created = write(file, empty_gallery()); !created.done()) {
            return created;
        }
    }
    auto bytes = read_file(file);
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return file_failed(*error);
    }
    Loaded loaded{std::move(std::get<std::string>(bytes)), {}};
    auto index = read_gallery_index(loaded.bytes);
    if (auto* error = std::get_if<GalleryIndexError>(&index)) {
        GalleryOutcome outcome = failed(file, GalleryFailure::Damaged, error->message);
        outcome.index_error = *error;
        return outcome;
    }
    // The index holds offsets rather than pointers into the bytes, so it stays valid when the
    // Loaded object is moved.
    loaded.index = std::move(std::get<GalleryIndex>(index));
    return loaded;
}

// An empty gallery has count 0, so no number is in range.
bool in_range(std::int16_t number, const GalleryIndex& index) {
    return number >= 1 && number <= index.count();
}

}  // namespace

std::string_view gallery_action_name(GalleryAction action) {
    switch (action) {
        case GalleryAction::Count:
            return "bildanzahl";
        case GalleryAction::Read:
            return "lesen";
        case GalleryAction::Append:
            return "schreiben";
        case GalleryAction::Delete:
            return "löschen";
    }
    return {};
}

GalleryOutcome gallery_store(GalleryAction action, const std::filesystem::path& file,
                             std::int16_t& number, MonoBitmap& bitmap) {
    // Declared before the load so that it covers reading, changing and writing together; with the
    // lock taken only for the write, two appends could start from the same bytes and one picture
    // would be lost.
    const GalleryLock lock(file, action != GalleryAction::Count && action != GalleryAction::Read);
    auto loaded_or_error = load(file);
    if (auto* error = std::get_if<GalleryOutcome>(&loaded_or_error)) {
        return *error;
    }
    const Loaded& g = std::get<Loaded>(loaded_or_error);

    switch (action) {
        case GalleryAction::Count:
            number = static_cast<std::int16_t>(g.index.count());
            return {};
        case GalleryAction::Read: {
            if (!in_range(number, g.index)) {
                return refused(kNoSuchPicture);
            }
            auto picture = decode_bmp(gallery_picture(g.bytes, g.index, number));
            if (auto* error = std::get_if<BmpError>(&picture)) {
                GalleryOutcome outcome = failed(
                    file, GalleryFailure::Picture,
                    filled_in(english_words(GalleryFailure::Picture), std::to_string(number)) +
                        error->message);
                outcome.picture = number;
                outcome.bmp_problem = error->kind;
                return outcome;
            }
            // Reached only after decoding succeeded, so a damaged picture leaves the caller's
            // bitmap as it was.
            bitmap = std::move(std::get<MonoBitmap>(picture));
            return {};
        }
        case GalleryAction::Append: {
            // The directory has 200 entries, and one must stay free to mark the end, which
            // read_gallery_index insists on.
            if (g.index.count() >= kMaxGalleryPictures) {
                return refused(kGalleryFull);
            }
            if (bitmap.width() < 1 || bitmap.height() < 1) {
                return failed(file, GalleryFailure::EmptyPicture,
                              std::string(english_words(GalleryFailure::EmptyPicture)));
            }
            const std::string updated = gallery_with_picture(g.bytes, g.index, bmp_bytes(bitmap));
            // Checked before writing, so exceeding the limit leaves the file on disk untouched.
            if (updated.size() > kMaxReadSize) {
                return failed(file, GalleryFailure::WouldGrowLarge,
                              std::string(english_words(GalleryFailure::WouldGrowLarge)));
            }
            if (GalleryOutcome written = write(file, updated); !written.done()) {
                return written;
            }
            // Set only once the write has succeeded. The index still describes the old file, hence
            // the + 1: the first picture in an empty gallery gets number 1.
            number = static_cast<std::int16_t>(g.index.count() + 1);
            return {};
        }
        case GalleryAction::Delete:
            if (!in_range(number, g.index)) {
                return refused(kNoSuchPicture);
            }
            return write(file, gallery_without_picture(g.bytes, g.index, number));
    }
    return {};
}

GalleryOutcome gallery_store(std::string_view action, const std::filesystem::path& file,
                             std::int16_t& number, MonoBitmap& bitmap) {
    for (GalleryAction known : {GalleryAction::Count, GalleryAction::Read, GalleryAction::Append,
                                GalleryAction::Delete}) {
        // The comparison is exact, byte for byte, so upper and lower case differ and the umlaut
        // must be encoded as it is in this source.
        if (action == gallery_action_name(known)) {
            // Handed over before this function takes its own lock. Each GalleryLock opens the lock
            // file anew, and flock treats the two as rivals, so a nested call would wait forever
            // for the outer exclusive lock.
            return gallery_store(known, file, number, bitmap);
        }
    }
    // As before a change: the file is created or read, and its own fault comes first.
    const GalleryLock lock(file, true);
    auto loaded_or_error = load(file);
    if (auto* error = std::get_if<GalleryOutcome>(&loaded_or_error)) {
        return *error;
    }
    GalleryOutcome outcome =
        failed(file, GalleryFailure::UnknownAction,
               filled_in(english_words(GalleryFailure::UnknownAction), action));
    outcome.action = std::string(action);
    return outcome;
}

}  // namespace monopx
