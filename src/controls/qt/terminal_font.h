#pragma once

class QComboBox;

namespace monopx {

// Gives a drop-down list the font "Terminal" and items of `item_height` pixels in its open
// list. Where "Terminal" is missing, the system's fixed-pitch font stands in at the largest
// size whose lines fit that height, so the list keeps its short rows on every desktop. The font
// is set when the list is first drawn or opened.
void use_terminal_font(QComboBox* list, int item_height);

}  // namespace monopx
