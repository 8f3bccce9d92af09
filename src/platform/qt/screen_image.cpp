#include "platform/qt/screen_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace monopx {

namespace {

constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;
// Eight pixels of one byte each (0 black, 1 white) are compared and composed as one word.
constexpr int kWordPixels = 8;
constexpr std::uint64_t kAllWhite = 0x0101010101010101ull;

std::uint64_t load(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

}  // namespace

ScreenImage::ScreenImage(int width, int height)
    : image_(width, height, QImage::Format_RGB32),
      shown_(width, height, Colour::White),
      white_row_(static_cast<std::size_t>(std::max(width, 0)),
                 static_cast<std::uint8_t>(Colour::White)) {
    image_.fill(kWhite);
}

QRegion ScreenImage::sync(const MonoBitmap& view) {
    QRegion changed;
    for (const Rect& part : view.changed_parts_since(view_seen_)) {
        changed += sync_rows<false>(view, nullptr, part);
    }
    return changed;
}

QRegion ScreenImage::sync(const MonoBitmap& view, const MonoBitmap& overlay) {
    // The overlay's pixels invert the view's: a change in either may change what shows. Parts
    // may still overlap; a pixel compared twice shows nothing new the second time.
    DamageArea parts = view.changed_parts_since(view_seen_);
    for (const Rect& part : overlay.changed_parts_since(overlay_seen_)) {
        parts.add(part);
    }
    QRegion changed;
    for (const Rect& part : parts) {
        changed += sync_rows<true>(view, &overlay, part);
    }
    return changed;
}

template <bool kWithOverlay>
QRegion ScreenImage::sync_rows(const MonoBitmap& view, const MonoBitmap* overlay,
                               const Rect& changed) {
    const Rect area = changed.intersected(Rect{0, 0, std::min(view.width(), shown_.width()),
                                               std::min(view.height(), shown_.height())});
    if (area.is_empty()) {
        return QRegion();
    }
    QRegion shown_changes;
    const int x0 = area.left;
    const int w = area.right;  // the compare's end column (exclusive)
    const auto n = static_cast<std::size_t>(area.right - area.left);
    // The changes of the current band: columns left..right, rows top..bottom.
    int left = w;
    int right = -1;
    int top = area.bottom;
    int bottom = -1;
    auto close_band = [&] {
        if (bottom >= 0) {
            shown_changes += QRect(QPoint(left, top), QPoint(right, bottom));
        }
        left = w;
        right = -1;
        top = area.bottom;
        bottom = -1;
    };
    for (int y = area.top; y < area.bottom; ++y) {
        if (y % kBandRows == 0) {
            close_band();
        }
        const std::uint8_t* v = view.row(y);
        const std::uint8_t* o = kWithOverlay ? overlay->row(y) : nullptr;
        std::uint8_t* s = shown_.untracked_row(y);
        // The common case, a row that did not change, is found by the C library's wide
        // compares: the view row equals the shown one and no overlay pixel is black there.
        if (std::memcmp(v + x0, s + x0, n) == 0 &&
            (!kWithOverlay || std::memcmp(o + x0, white_row_.data(), n) == 0)) {
            continue;
        }
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        bool row_changed = false;
        // Writes the composed pixels x .. x + count - 1 where they differ from the shown ones.
        auto show = [&](int x, const std::uint8_t* composed, int count) {
            int first = count;
            int last = -1;
            for (int k = 0; k < count; ++k) {
                if (composed[k] != s[x + k]) {
                    s[x + k] = composed[k];
                    line[x + k] = composed[k] != 0 ? kWhite : kBlack;
                    first = std::min(first, k);
                    last = k;
                }
            }
            if (last >= 0) {
                left = std::min(left, x + first);
                right = std::max(right, x + last);
                row_changed = true;
            }
        };
        int x = x0;
        for (; x + kWordPixels <= w; x += kWordPixels) {
            std::uint64_t composed = load(v + x);
            if constexpr (kWithOverlay) {
                // A black overlay pixel (0) inverts the picture pixel under it.
                composed ^= load(o + x) ^ kAllWhite;
            }
            if (composed == load(s + x)) {
                continue;
            }
            std::uint8_t bytes[kWordPixels];
            std::memcpy(bytes, &composed, sizeof bytes);
            show(x, bytes, kWordPixels);
        }
        for (; x < w; ++x) {
            const std::uint8_t composed =
                kWithOverlay ? static_cast<std::uint8_t>(v[x] ^ o[x] ^ 1u) : v[x];
            show(x, &composed, 1);
        }
        if (row_changed) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    close_band();
    return shown_changes;
}

void ScreenImage::paint_exposed(QPainter& painter, const QRegion& exposed) const {
    for (const QRect& part : exposed) {
        painter.drawImage(part.topLeft(), image_, part);
    }
}

bool ScreenImage::copy_exposed(QImage& target, QPoint at, const QRegion& exposed) const {
    const QImage::Format format = target.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        target.devicePixelRatio() != 1.0) {
        return false;
    }
    // Within the image, and within the target at its place there.
    const QRect reach = image_.rect() & target.rect().translated(-at);
    for (const QRect& exposed_part : exposed) {
        const QRect part = exposed_part & reach;
        if (part.isEmpty()) {
            continue;
        }
        const auto bytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(image_.constScanLine(y)) + part.left();
            auto* to = reinterpret_cast<QRgb*>(target.scanLine(y + at.y())) + part.left() + at.x();
            std::memcpy(to, from, bytes);
        }
    }
    return true;
}

}  // namespace monopx
