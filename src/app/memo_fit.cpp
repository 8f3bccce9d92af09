/*
 * Searches downwards for a font size at which a memo's unwrapped lines fit its inner area, and
 * decides when that search runs. A text change on a visible memo leads straight to a fit; on a
 * hidden one it only sets stale_, which the next Show event clears. Resizing alone starts no new
 * fit.
 */
#include "app/memo_fit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <utility>

namespace monopx {

namespace {

bool lines_fit(const QStringList& lines, const QFont& font, int width, int height) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The memo's caret stands after the last character of a line: one pixel more.
    return widest + 1 <= width && static_cast<int>(lines.size()) * metrics.lineSpacing() <= height;
}

}  // namespace

void fit_memo_lines(QPlainTextEdit& memo, const QFont& base) {
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    // The text stands inside the document's margin on every side.
    const int margin = static_cast<int>(std::ceil(memo.document()->documentMargin()));
    const int width = memo.width() - 2 * memo.frameWidth() - 2 * margin;
    // Height 100, frame 1 and margin 4 leave 90: seven lines spaced 13 need 91 and fail, spaced 12
    // they need 84.
    const int height = memo.height() - 2 * memo.frameWidth() - 2 * margin;
    QFont font = base;
    // pixelSize() is -1 for a font set in points.
    const int largest = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
    // When no size fits, the smallest stays; a base already below it is applied unchanged.
    for (int size = largest; size >= kSmallestMemoPixelSize; --size) {
        font.setPixelSize(size);
        if (lines_fit(lines, font, width, height)) {
            break;
        }
    }
    memo.setFont(font);
}

MemoLineKeeper::MemoLineKeeper(QPlainTextEdit& memo, QFont base)
    : QObject(&memo), memo_(memo), base_(std::move(base)) {
    connect(&memo_, &QPlainTextEdit::textChanged, this, &MemoLineKeeper::text_changed);
    memo_.installEventFilter(this);
}

void MemoLineKeeper::text_changed() {
    stale_ = !memo_.isVisible();
    if (!stale_) {
        fit_memo_lines(memo_, base_);
    }
}

bool MemoLineKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &memo_ && event->type() == QEvent::Show && stale_) {
        stale_ = false;
        fit_memo_lines(memo_, base_);
    }
    // Not consumed here, so the memo still handles its Show event.
    return QObject::eventFilter(watched, event);
}

}  // namespace monopx
