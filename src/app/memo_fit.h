#pragma once

#include <QFont>
#include <QObject>

class QPlainTextEdit;

namespace monopx {

// Lets every line of `memo` show whole, without wrapping and without scrolling: the memo
// stops wrapping and shows no scroll bars, and its font becomes `base` at the largest pixel
// size, from base's own down to kSmallestMemoPixelSize, at which its widest line fits the
// memo's width and all its lines fit its height. Called after each change of the text.
void fit_memo_lines(QPlainTextEdit& memo, const QFont& base);

inline constexpr int kSmallestMemoPixelSize = 7;

// Keeps every line of `memo` whole (fit_memo_lines with `base`) as its text changes, from its
// first showing on. A memo that is not shown is fitted when it is next shown: fitting lays the text
// out in the memo's font, work no one sees while the memo is hidden (at start-up it would load a
// font that the first window does not show). Lives as long as the memo.
class MemoLineKeeper : public QObject {
  public:
    MemoLineKeeper(QPlainTextEdit& memo, QFont base);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void text_changed();

    QPlainTextEdit& memo_;
    QFont base_;
    bool stale_ = true;  // the memo has its font once it is first fitted
};

}  // namespace monopx
