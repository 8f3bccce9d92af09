#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThread;

namespace monopx {

// A line of the splash panel's text and the box it stands in, in panel pixels.
struct PanelLine {
    QString text;
    QRect place;
};

// The panel with its lines on it, and the font each line was given.
struct PanelWithLines {
    QImage picture;
    std::vector<QFont> fonts;  // one for each line, in the order given
};

// Arial at 19 pixels, shrunk until `text` fits `width` where a wider face stands in for it.
QFont splash_line_font(const QString& text, int width);

// Draws each line on `panel` in its splash_line_font, black, left-aligned and centred
// vertically in its box and clipped to it, as a label with that text, font and geometry
// paints itself. Safe on any thread.
PanelWithLines draw_panel_lines(QImage panel, const std::vector<PanelLine>& lines);

// draw_panel_lines on a thread of its own, started at construction. Qt keeps every font face
// it has loaded, with its glyphs and shaping tables, in a cache of the thread that loaded it
// for as long as that thread lives; nothing after the splash uses its Arial, and the cache of
// this thread goes with it (some 0.2 MB less for the rest of the run).
class PanelLinesPainter {
  public:
    PanelLinesPainter(QImage panel, std::vector<PanelLine> lines);
    ~PanelLinesPainter();
    PanelLinesPainter(const PanelLinesPainter&) = delete;
    PanelLinesPainter& operator=(const PanelLinesPainter&) = delete;

    // Waits for the thread; the panel with its lines. Should no thread have started, the
    // lines are drawn here. Any thread may ask, also two at once.
    const PanelWithLines& result();

  private:
    QImage panel_;
    std::vector<PanelLine> lines_;
    std::optional<PanelWithLines> drawn_;  // written by the thread, read after it ended
    std::unique_ptr<QThread> thread_;
    std::once_flag taken_;
};

}  // namespace monopx
