#include "picture/block_copy.h"

#include <algorithm>
#include <cstring>

namespace monopx {

void copy_block(MonoBitmap& target, Point to, const MonoBitmap& source, Rect from) {
    from = from.normalised();
    // In 64 bits: the box's corners may be anywhere in the 32-bit range.
    const long long w = static_cast<long long>(from.right) - from.left;
    const long long h = static_cast<long long>(from.bottom) - from.top;
    // Target columns and rows reached, clipped to the target.
    const long long x0 = std::max<long long>(to.x, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(to.x) + w, target.width());
    const long long y0 = std::max<long long>(to.y, 0);
    const long long y1 = std::min<long long>(static_cast<long long>(to.y) + h, target.height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Source column of target column x is x + dx; those inside the source form one run.
    const long long dx = static_cast<long long>(from.left) - to.x;
    const long long dy = static_cast<long long>(from.top) - to.y;
    const long long in0 = std::clamp<long long>(-dx, x0, x1);
    const long long in1 = std::clamp<long long>(source.width() - dx, in0, x1);
    const auto white = static_cast<int>(Colour::White);
    target.add_damage(Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                           static_cast<int>(y1)});
    for (long long y = y0; y < y1; ++y) {
        std::uint8_t* out = target.untracked_row(static_cast<int>(y));
        const long long sy = y + dy;
        if (sy < 0 || sy >= source.height()) {
            std::memset(out + x0, white, static_cast<std::size_t>(x1 - x0));
            continue;
        }
        const std::uint8_t* in = source.row(static_cast<int>(sy));
        std::memset(out + x0, white, static_cast<std::size_t>(in0 - x0));
        std::memcpy(out + in0, in + in0 + dx, static_cast<std::size_t>(in1 - in0));
        std::memset(out + in1, white, static_cast<std::size_t>(x1 - in1));
    }
}

}  // namespace monopx
