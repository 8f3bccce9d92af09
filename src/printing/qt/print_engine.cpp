#include "printing/qt/print_engine.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "platform/qt/busy_cursor.h"
#include "printing/qt/picture_box.h"

namespace monopx {

PrinterMetrics printer_metrics(const QPaintDevice& device) {
    return PrinterMetrics{device.widthMM(), device.heightMM(), device.width(), device.height()};
}

Rect drucke_steuerelement(QWidget* container, Rect screen, Rect paper,
                          const PictureBox& picture_box, QPrinter& printer) {
    BusyCursor busy;
    if (printer.printerState() == QPrinter::Active) {
        throw PrintError(WindowText::PrintStillRunning);
    }
    // The millimetres and the miniature are those of a sheet in portrait: a landscape page
    // chosen in the printer's properties would turn the printable area under them.
    printer.setPageOrientation(QPageLayout::Portrait);
    const PrintPlacement placement = print_placement(printer_metrics(printer), screen, paper);
    const Rect target = print_target_rect(placement, picture_box.width(), picture_box.height());

    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        // Without a printer Qt falls back to a PDF file; beginning one without a file name
        // fails and leaves the printer stuck in its active state.
        throw PrintError(WindowText::PrintNoPrinter);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PrintError(WindowText::PrintCannotBegin);
    }
    if (container != nullptr) {
        container->repaint();
    }
    painter.setBrush(Qt::white);
    painter.drawImage(QRect(target.left, target.top, target.width(), target.height()),
                      picture_box.picture());
    if (!painter.end()) {
        throw PrintError(WindowText::PrintCannotFinish);
    }
    return target;
}

}  // namespace monopx
