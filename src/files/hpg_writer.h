#pragma once

#include <string>

#include "files/progress.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// The smallest box around all black pixels of a 131 x 64 picture, as the numbers of empty
// rows and columns on each side (picture pixels).
struct CropMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const CropMargins&, const CropMargins&) = default;
};

// Reads the 131 x 64 picture out of the 393 x 192 view: picture pixel (x, y) is the view pixel
// at (3x, 3y), the top-left corner of its cell. `progress` gets (y + 1) * 1.5 rounded, halves to
// even, after row y (2, 3, 4, 6, ... 96). Precondition: the view is 393 x 192.
MonoBitmap scan_view(const MonoBitmap& view, const Progress& progress = {});

// The crop margins of a 131 x 64 picture; an all-white picture gives all zeros.
CropMargins crop_margins(const MonoBitmap& picture);

// The HPG text of a 131 x 64 picture: a calculator program that makes the graphics screen
// (PICT) 131 x 64 and clears it, puts the picture, cropped to its black pixels, there as a GROB
// at its own position and shows it. At most 2295 characters, pure ASCII with exactly one line
// break (13, 10) after the position list and none at the end. An all-white picture becomes the
// 1 x 1 white GROB "GROB 1 1 00" at (0, 0).
std::string hpg_text(const MonoBitmap& picture);

// The whole 131 x 64 picture as the GROB text "GROB 131 64 " followed by its 64 rows of 34 hex
// digits, without any line break.
std::string grob_text(const MonoBitmap& picture);

}  // namespace monopx
