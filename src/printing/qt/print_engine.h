#pragma once

#include <stdexcept>
#include <string>

#include "messages/window_texts.h"
#include "platform/geometry.h"
#include "printing/print_geometry.h"

class QPaintDevice;
class QPrinter;
class QWidget;

namespace monopx {

class PictureBox;

// The printer could not begin the job (no printer chosen, no file for a PDF printer, or a job
// of this program is still open). `problem()` names the message in the table, for the
// preview's language; `what()` is the English words.
class PrintError : public std::runtime_error {
  public:
    explicit PrintError(WindowText problem)
        : std::runtime_error(std::string(wording(problem).english)), problem_(problem) {}
    WindowText problem() const { return problem_; }

  private:
    WindowText problem_;
};

// The printable area of a printer (or any paint device) in whole millimetres and device pixels.
PrinterMetrics printer_metrics(const QPaintDevice& device);

// Prints the picture of `picture_box`, shown in the client area of `container` in `screen`
// (window pixels), as a job of one page on `printer`, stretched from the screen rectangle to
// `paper` (millimetres from the top-left corner of an A4 sheet whose centre the printable area
// shares). Returns the target rectangle in the printer's device pixels.
//
// The page is printed in portrait whatever orientation the printer was given, since the
// rectangle is measured on a portrait sheet. The layout is computed before the job begins, so a
// print that cannot be laid out (PrintGeometryError) or begun (PrintError) leaves no job open and
// prints nothing; once begun, the job is always ended. The hourglass shows while it runs.
Rect drucke_steuerelement(QWidget* container, Rect screen, Rect paper,
                          const PictureBox& picture_box, QPrinter& printer);

}  // namespace monopx
