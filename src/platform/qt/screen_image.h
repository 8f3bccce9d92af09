#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "platform/mono_bitmap.h"

namespace monopx {

// What a widget shows of a black-and-white raster, in the format Qt paints fastest
// (Format_RGB32, black 0xff000000, white 0xffffffff), brought up to date incrementally: a
// sync compares the raster with its own copy of the pixels it shows, many pixels at a time,
// writes only the pixels that differ and returns the rectangle they span, ready for
// QWidget::update(rect). The compare looks only inside the rectangle the raster's damage log
// names as changed since this image's last sync (the whole raster at the first sync, or when
// the log has lost track): every write to a MonoBitmap records its damage, so the image
// cannot drift from the raster, whoever changed its pixels and however.
class ScreenImage {
  public:
    // An image of the given size in raster pixels, all white until the first sync.
    ScreenImage(int width, int height);

    // Shows `view`, which must have the image's size. Returns the bounding rectangle (in
    // raster pixels) of the pixels that changed; empty when none did.
    QRect sync(const MonoBitmap& view);
    // Shows `view` with every pixel under a black pixel of `overlay` inverted; both rasters
    // have the image's size.
    QRect sync(const MonoBitmap& view, const MonoBitmap& overlay);

    const QImage& image() const { return image_; }

    // Paints the parts of the image that `exposed` covers (widget pixels, one a raster pixel)
    // at their places, and returns what of `changed`, a sync's rectangle, lies outside them:
    // the area still to be painted, for QWidget::update.
    QRegion paint_exposed(QPainter& painter, const QRegion& exposed, const QRect& changed) const;

  private:
    // Compares the pixels of `area` (inside the image) and shows those that differ.
    template <bool kWithOverlay>
    QRect sync_rows(const MonoBitmap& view, const MonoBitmap* overlay, const Rect& area);

    QImage image_;
    MonoBitmap shown_;  // the pixel values image_ shows, one byte per pixel as in MonoBitmap
    std::vector<std::uint8_t> white_row_;  // one row of white pixels, to compare with
    // How far this image has followed the damage of the rasters it shows.
    DamageMark view_seen_;
    DamageMark overlay_seen_;
};

}  // namespace monopx
