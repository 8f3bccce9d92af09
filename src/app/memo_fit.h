#pragma once

#include <QFont>

class QPlainTextEdit;

namespace monopx {

// Lets every line of `memo` show whole, without wrapping and without scrolling: the memo
// stops wrapping and shows no scroll bars, and its font becomes `base` at the largest pixel
// size, from base's own down to kSmallestMemoPixelSize, at which its widest line fits the
// memo's width and all its lines fit its height. Called after each change of the text.
void fit_memo_lines(QPlainTextEdit& memo, const QFont& base);

inline constexpr int kSmallestMemoPixelSize = 7;

}  // namespace monopx
