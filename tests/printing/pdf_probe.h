#pragma once

#include <QString>
#include <vector>

namespace monopx {

// What a test needs to know of a PDF file written by a PDF printer: its page count, the size of
// its (first) page and where each image is drawn, in millimetres from the top-left corner of the
// page. Reads only what Qt's PDF writer produces: uncompressed objects with Flate-compressed
// streams.
struct PdfProbe {
    struct Box {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };
    int pages = 0;
    double media_width_mm = 0;
    double media_height_mm = 0;
    std::vector<Box> images_mm;
};

PdfProbe probe_pdf(const QString& path);

}  // namespace monopx
