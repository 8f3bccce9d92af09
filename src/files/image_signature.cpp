/*
 * Compares leading bytes with known signatures, the eight-byte PNG one first, and returns a format
 * name or an empty view.
 */
#include "files/image_signature.h"

#include "files/png_chunks.h"

namespace monopx {

std::string_view image_format_of(std::string_view bytes) {
    if (has_png_signature(bytes)) {
        return "png";
    }
    if (bytes.substr(0, 3) == "\xff\xd8\xff") {
        return "jpeg";
    }
    // Both GIF87a and GIF89a begin this way.
    if (bytes.substr(0, 4) == "GIF8") {
        return "gif";
    }
    if (bytes.substr(0, 2) == "BM") {
        return "bmp";
    }
    if (bytes.size() >= 2 && bytes[0] == 'P') {
        // Each Netpbm kind has a plain-text and a binary digit.
        switch (bytes[1]) {
            case '1':
            case '4':
                return "pbm";
            case '2':
            case '5':
                return "pgm";
            case '3':
            case '6':
                return "ppm";
            default:
                break;
        }
    }
    return {};
}

}  // namespace monopx
