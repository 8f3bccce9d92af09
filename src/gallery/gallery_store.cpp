#include "gallery/gallery_store.h"

#include <system_error>
#include <variant>

#include "files/bmp_writer.h"
#include "files/file_store.h"
#include "gallery/bmp_reader.h"
#include "gallery/gallery_file.h"

namespace monopx {

namespace {

using Status = GalleryOutcome::Status;

GalleryOutcome failed(const std::filesystem::path& file, const std::string& what) {
    return {Status::Failed, '"' + display_name(file) + "\": " + what};
}

GalleryOutcome refused(std::string_view message) {
    return {Status::Refused, std::string(message)};
}

GalleryOutcome write(const std::filesystem::path& file, std::string_view bytes) {
    if (auto error = write_file_atomically(file, bytes)) {
        return {Status::Failed, error->message};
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
    if (!std::filesystem::exists(file, ec) && !ec) {
        if (GalleryOutcome created = write(file, empty_gallery()); !created.done()) {
            return created;
        }
    }
    auto bytes = read_file(file);
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return GalleryOutcome{Status::Failed, error->message};
    }
    Loaded loaded{std::move(std::get<std::string>(bytes)), {}};
    auto index = read_gallery_index(loaded.bytes);
    if (auto* reason = std::get_if<std::string>(&index)) {
        return failed(file, *reason);
    }
    loaded.index = std::move(std::get<GalleryIndex>(index));
    return loaded;
}

bool in_range(std::int16_t number, const GalleryIndex& index) {
    return number >= 1 && number <= index.count();
}

}  // namespace

GalleryOutcome gallery_store(std::string_view action, const std::filesystem::path& file,
                             std::int16_t& number, MonoBitmap& bitmap) {
    auto loaded_or_error = load(file);
    if (auto* error = std::get_if<GalleryOutcome>(&loaded_or_error)) {
        return *error;
    }
    const Loaded& g = std::get<Loaded>(loaded_or_error);

    if (action == "bildanzahl") {
        number = static_cast<std::int16_t>(g.index.count());
        return {};
    }
    if (action == "lesen") {
        if (!in_range(number, g.index)) {
            return refused(kNoSuchPicture);
        }
        auto picture = decode_bmp(gallery_picture(g.bytes, g.index, number));
        if (auto* reason = std::get_if<std::string>(&picture)) {
            return failed(file, "picture " + std::to_string(number) +
                                    " of the gallery cannot be read: " + *reason);
        }
        bitmap = std::move(std::get<MonoBitmap>(picture));
        return {};
    }
    if (action == "schreiben") {
        if (g.index.count() >= kMaxGalleryPictures) {
            return refused(kGalleryFull);
        }
        if (bitmap.width() < 1 || bitmap.height() < 1) {
            return failed(file, "an empty picture cannot be put into the gallery");
        }
        const std::string updated = gallery_with_picture(g.bytes, g.index, bmp_bytes(bitmap));
        if (updated.size() > kMaxReadSize) {
            return failed(file, "the gallery file would grow too large");
        }
        if (GalleryOutcome written = write(file, updated); !written.done()) {
            return written;
        }
        number = static_cast<std::int16_t>(g.index.count() + 1);
        return {};
    }
    if (action == "löschen") {
        if (!in_range(number, g.index)) {
            return refused(kNoSuchPicture);
        }
        return write(file, gallery_without_picture(g.bytes, g.index, number));
    }
    return failed(file, "the gallery knows no action \"" + std::string(action) + '"');
}

}  // namespace monopx
