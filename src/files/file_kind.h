#pragma once

#include <string_view>

namespace monopx {

// What the Open command does with a file, decided by the last three characters of its name,
// upper-cased: HPG and GRO hold GROB text, GRB a binary GROB (each is read by its content, so
// either form is read under any of the three endings); BMP and the other image endings (PNG, GIF,
// JPG, JPEG, PBM, PGM, PPM) are imported as images; everything else is not read.
enum class FileKind { Grob, Image, Unknown };

FileKind file_kind(std::string_view name);

// True when the name's last three characters are "HPG" in any case: a bitmap is never saved
// under such a name.
bool names_hpg_file(std::string_view name);

// True when the name's last three characters are "GRB" in any case: the picture is saved as a
// binary GROB under such a name.
bool names_grb_file(std::string_view name);

}  // namespace monopx
