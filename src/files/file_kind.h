#pragma once

#include <string>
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

// True when the name's last three characters are "BMP" in any case: Save writes a bitmap
// directly only under such a name, so that no file of another kind is replaced by one.
bool names_bmp_file(std::string_view name);

// The name with the ending ".bmp" in place of its own (the part of the file name from its
// last dot on; a name without one, or whose only dot starts it, gets ".bmp" added). The folder
// stays as it is: "/x/photo.jpg" -> "/x/photo.bmp", "/x.y/bild" -> "/x.y/bild.bmp".
std::string with_bmp_ending(std::string_view name);

}  // namespace monopx
