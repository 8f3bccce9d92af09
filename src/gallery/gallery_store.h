#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/bmp_reader.h"
#include "files/file_store.h"
#include "gallery/gallery_file.h"
#include "messages/message_codes.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The store's own messages; they are German in both languages of the program.
inline constexpr std::string_view kNoSuchPicture = "Diese Bildnummer existiert nicht";
inline constexpr std::string_view kGalleryFull =
    "Es können nicht mehr als 199 Bilder gespeichert werden";

// How a call of the store ended. A refusal is the store's information message (a number
// outside 1 .. N, a full gallery); a failure is a file that cannot be read or written or is
// damaged, and its message names the file. In both cases the gallery file is unchanged.
// `message` is the text as the store words it (English for a failure); `failure` and the
// fields after it describe a failure as a value (see GalleryFailure) so that the window can
// word it in the user's language.
struct GalleryOutcome {
    enum class Status { Done, Refused, Failed };
    Status status = Status::Done;
    std::string message;
    GalleryFailure failure = GalleryFailure::None;
    std::string file{};  // the gallery file as the user typed it
    FileError file_error{};
    GalleryIndexError index_error{};
    int picture = 0;
    BmpProblem bmp_problem = BmpProblem::NotBitmap;
    std::string action{};

    bool done() const { return status == Status::Done; }
};

// The gallery file's operations, each with its name in the string entry point below.
enum class GalleryAction : std::uint8_t {
    Count,   // "bildanzahl": number := the number of pictures N
    Read,    // "lesen": bitmap := picture `number` (1 .. N)
    Append,  // "schreiben": appends bitmap as picture N + 1 (at most 199); number := N + 1
    Delete,  // "löschen": removes picture `number` (1 .. N); the later ones move down by one
};

// The action's name ("bildanzahl", "lesen", "schreiben", "löschen").
std::string_view gallery_action_name(GalleryAction action);

// One operation on the gallery file at `file`. A missing file is first created as an empty
// gallery. Every change replaces the file atomically, so a failed write leaves the previous
// gallery as it was. No state is kept between calls. Each call holds an advisory lock
// (flock) on the file ".<name>.lock" beside the gallery, exclusive for a change and shared
// for reading, so that windows and processes working on one gallery at the same time take
// turns and no picture is lost; where no lock file can be made (a read-only folder), the call
// goes on without one.
GalleryOutcome gallery_store(GalleryAction action, const std::filesystem::path& file,
                             std::int16_t& number, MonoBitmap& bitmap);

// The same operations by action name, as the other parts of the program have always named
// them. A name that is none of the four fails with GalleryFailure::UnknownAction (after the
// file has been created or read as for a change).
GalleryOutcome gallery_store(std::string_view action, const std::filesystem::path& file,
                             std::int16_t& number, MonoBitmap& bitmap);

}  // namespace monopx
