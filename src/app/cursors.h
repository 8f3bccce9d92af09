#pragma once

#include <QCursor>
#include <map>

namespace monopx {

// The program's own cursors under their numbers: 90 the text tool, 91..95 the pen of width
// 1..5, each showing the pen's footprint on the enlarged canvas.
class CursorRegistry {
public:
    static constexpr int kText = 90;
    static constexpr int kPenWidth1 = 91;

    // Loads the cursor pictures (again); pictures that cannot be loaded give the cross.
    void register_cursors();
    // The cursor of a number; the arrow for a number never registered.
    QCursor cursor(int number) const;
    bool registered() const { return !cursors_.empty(); }

private:
    std::map<int, QCursor> cursors_;
};

// A cursor from a picture whose black pixels are the outline: the outline is drawn black
// with a white rim, so it shows on black and on white pixels alike.
QCursor outline_cursor(const QImage& picture, int hot_x, int hot_y);

}  // namespace monopx
