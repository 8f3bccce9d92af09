/*
 * Classifies file names by their last three characters and swaps endings for ".bmp". The name
 * tests share one upper-casing helper and never open the file or look for a dot, so "xbmp" counts
 * as a bitmap name too.
 */
#include "files/file_kind.h"

#include <array>
#include <string>

namespace monopx {

namespace {

std::string last_three_upper(std::string_view name) {
    // A name shorter than three characters is taken whole, since substr throws when its start lies
    // past the end.
    std::string tail(name.substr(name.size() >= 3 ? name.size() - 3 : 0));
    for (char& c : tail) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return tail;
}

}  // namespace

FileKind file_kind(std::string_view name) {
    static constexpr std::array<std::string_view, 8> kImageEndings = {"BMP", "PNG", "GIF", "JPG",
                                                                      "PEG", "PBM", "PGM", "PPM"};
    const std::string tail = last_three_upper(name);
    if (tail == "HPG" || tail == "GRO" || tail == "GRB") {
        return FileKind::Grob;
    }
    for (std::string_view ending : kImageEndings) {
        if (tail == ending) {
            return FileKind::Image;
        }
    }
    return FileKind::Unknown;
}

bool names_hpg_file(std::string_view name) {
    return last_three_upper(name) == "HPG";
}

bool names_grb_file(std::string_view name) {
    return last_three_upper(name) == "GRB";
}

bool names_bmp_file(std::string_view name) {
    return last_three_upper(name) == "BMP";
}

std::string with_bmp_ending(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t file_start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = name.find_last_of('.');
    // npos is the largest value and would pass the comparison, so it is tested separately. Only
    // the last ending goes: "a.tar.gz" becomes "a.tar.bmp".
    const bool has_ending = dot != std::string_view::npos && dot > file_start;
    return std::string(name.substr(0, has_ending ? dot : name.size())) + ".bmp";
}

}  // namespace monopx
