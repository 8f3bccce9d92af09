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
// writes only the pixels that differ and returns the area they lie in, ready for
// QWidget::update(region). The area is banded: one rectangle for each band of kBandRows rows
// that holds changes, so that a long slanted line changes a thin staircase, not its whole
// bounding box, and only that is painted and sent to the screen. The compare looks only inside
// the parts the raster's damage log names as changed since this image's last sync (the whole
// raster at the first sync, or when the log has lost track), for a slanted line a staircase
// as well: every write to a MonoBitmap records its damage, so the image cannot drift from the
// raster, whoever changed its pixels and however.
class ScreenImage {
  public:
    // An image of the given size in raster pixels, all white until the first sync.
    ScreenImage(int width, int height);

    static constexpr int kBandRows = DamageArea::kBandRows;

    // Shows `view`, which must have the image's size. Returns the area (in raster pixels) of
    // the pixels that changed, banded as above; empty when none did.
    QRegion sync(const MonoBitmap& view);
    // Shows `view` with every pixel under a black pixel of `overlay` inverted; both rasters
    // have the image's size.
    QRegion sync(const MonoBitmap& view, const MonoBitmap& overlay);

    const QImage& image() const { return image_; }

    // Paints the parts of the image that `exposed` covers (widget pixels, one a raster pixel)
    // at their places.
    void paint_exposed(QPainter& painter, const QRegion& exposed) const;
    // The same without a painter: copies the exposed parts into `target`, in which the image's
    // top-left pixel lies at `at`, row by row. A paint without QPainter's set-up (a good part of
    // a small repaint's cost); only into a target of one device pixel a pixel whose pixels are
    // 32-bit opaque RGB words as the image's are: false, and nothing copied, for any other.
    bool copy_exposed(QImage& target, QPoint at, const QRegion& exposed) const;
    // What of `changed`, a sync's area, lies outside `exposed`: the area still to be painted,
    // for QWidget::update.
    static QRegion still_to_paint(const QRegion& changed, const QRegion& exposed) {
        return changed.subtracted(exposed);
    }

  private:
    // Compares the pixels of `area` (inside the image) and shows those that differ.
    template <bool kWithOverlay>
    QRegion sync_rows(const MonoBitmap& view, const MonoBitmap* overlay, const Rect& area);

    QImage image_;
    MonoBitmap shown_;  // the pixel values image_ shows, one byte per pixel as in MonoBitmap
    std::vector<std::uint8_t> white_row_;  // one row of white pixels, to compare with
    // How far this image has followed the damage of the rasters it shows.
    DamageMark view_seen_;
    DamageMark overlay_seen_;
};

}  // namespace monopx
