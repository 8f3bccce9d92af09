#include "app/splash/panel_lines.h"

#include <QFontMetrics>
#include <QPainter>
#include <QThread>
#include <algorithm>

namespace monopx {

QFont splash_line_font(const QString& text, int width) {
    // Each size measured loads the face in that size, so the size that fits is worked out
    // from the first measure (the advance grows with the size) and only checked, not searched
    // pixel by pixel.
    constexpr int kSize = 19;
    constexpr int kSmallest = 9;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kSize);
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance <= width) {
        return font;
    }
    int size = std::max(kSmallest, kSize * width / advance);
    font.setPixelSize(size);
    while (size > kSmallest && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPixelSize(--size);
    }
    return font;
}

PanelWithLines draw_panel_lines(QImage panel, const std::vector<PanelLine>& lines) {
    PanelWithLines drawn;
    drawn.fonts.reserve(lines.size());
    {
        QPainter painter(&panel);
        painter.setPen(Qt::black);
        for (const PanelLine& line : lines) {
            const QFont font = splash_line_font(line.text, line.place.width());
            drawn.fonts.push_back(font);
            painter.setClipRect(line.place);
            painter.setFont(font);
            // What a plain-text label aligned left and centred vertically draws.
            painter.drawText(
                line.place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, line.text);
        }
    }
    drawn.picture = std::move(panel);
    return drawn;
}

PanelLinesPainter::PanelLinesPainter(QImage panel, std::vector<PanelLine> lines)
    : panel_(std::move(panel)), lines_(std::move(lines)) {
    // The font list is read on the thread too, while the main window is made (it needs the
    // list at its first text). Read here it would cost the start some 2 ms; read there, the
    // free space around it in that thread's heap stays resident (about 0.25 MB).
    // The thread draws on the picture itself, not on a copy in its own heap.
    thread_.reset(
        QThread::create([this] { drawn_ = draw_panel_lines(std::move(panel_), lines_); }));
    thread_->start();
}

PanelLinesPainter::~PanelLinesPainter() {
    thread_->wait();
}

const PanelWithLines& PanelLinesPainter::result() {
    std::call_once(taken_, [this] {
        thread_->wait();
        if (!drawn_) {
            drawn_ = draw_panel_lines(std::move(panel_), lines_);
        }
    });
    return *drawn_;
}

}  // namespace monopx
