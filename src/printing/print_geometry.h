#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "messages/message_table.h"
#include "platform/geometry.h"

namespace monopx {

// The sheet the picture is placed on, always A4 in portrait, in millimetres.
inline constexpr int kSheetWidthMm = 210;
inline constexpr int kSheetHeightMm = 297;

// What the printer reports of its printable area once the job has begun: its size in whole
// millimetres and in device pixels (the GDI capabilities HORZSIZE, VERTSIZE, HORZRES and
// VERTRES).
struct PrinterMetrics {
    int horz_size = 0;  // millimetres
    int vert_size = 0;  // millimetres
    int horz_res = 0;   // device pixels
    int vert_res = 0;   // device pixels
};

// The reals the engine derives for one print. Scales turn screen pixels into device pixels;
// margins are the millimetres of the A4 sheet taken to lie outside the printable area on each
// side (negative when the area is larger than A4); origins are device pixels from the top-left
// corner of the printable area.
struct PrintPlacement {
    double pixels_per_mm_x = 0;
    double pixels_per_mm_y = 0;
    double scale_x = 0;
    double scale_y = 0;
    double margin_x = 0;
    double margin_y = 0;
    double origin_x = 0;
    double origin_y = 0;
};

// A print that cannot be laid out (an empty rectangle, a printer without a size). `problem()`
// names its message in the table, for the preview's language; `what()` is the English words.
class PrintGeometryError : public std::runtime_error {
  public:
    explicit PrintGeometryError(PrintLayoutProblem problem)
        : std::runtime_error(std::string(wording(problem).english)), problem_(problem) {}
    PrintLayoutProblem problem() const { return problem_; }

  private:
    PrintLayoutProblem problem_;
};

// The placement for printing a picture box shown in `screen` (window pixels) at `paper`
// (millimetres from the top-left corner of the sheet). Throws PrintGeometryError when the
// screen or paper rectangle has no positive width and height, or the printer reports no
// positive size: the scales would be undefined or the print would be empty or mirrored.
PrintPlacement print_placement(const PrinterMetrics& metrics, Rect screen, Rect paper);

// The device-pixel rectangle the picture box's picture is stretched into; only the size of the
// screen rectangle counts, through the scales. Every value is rounded half to even.
Rect print_target_rect(const PrintPlacement& placement, int box_width, int box_height);

// --- The preview dialog's miniature sheet ---

// Pixels of the miniature sheet per millimetre of the A4 sheet.
struct PreviewScale {
    double fx = 0;
    double fy = 0;
};
PreviewScale preview_scale(int panel_width, int panel_height);

// The preview picture's place and size in the miniature sheet for the field values in
// millimetres (x, y, breite, hoehe); each product is rounded half to even. Returned as
// left, top, right, bottom (right = left + width).
Rect preview_rect(PreviewScale scale, int x, int y, int breite, int hoehe);

// The values the dialog works with are held in 16 bits: a value read from a field beyond
// -32768..32767 is held at the nearest end of that range.
std::int16_t field_value(std::string_view text);

// A field's normal text form: the number followed by " mm" ("21 mm", "-3 mm").
std::string millimetre_text(int value);

// One spin step of a field: its text read as a number, `delta` added (held in 16 bits), and
// the result in normal text form.
std::string spin_step(std::string_view text, int delta);

// The paper rectangle in millimetres from the four field texts as they stand.
Rect paper_rect(std::string_view x, std::string_view y, std::string_view breite,
                std::string_view hoehe);

}  // namespace monopx
