#include "app/splash/server_background.h"

#ifdef MONOPX_HAVE_XCB
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>
#endif

#include "app/splash/gradient.h"
#include "app/splash/gradient_painter.h"

namespace monopx {

#ifndef MONOPX_HAVE_XCB

bool set_server_background(QWidget&, const GradientPlan&, const QImage&, QPoint) {
    return false;
}

#else

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Whether pixels of `depth` for `visual` are what Format_RGB32 holds: 0x00RRGGBB in 32 bits,
// in the byte order of this machine (the images are sent as they are in memory).
bool takes_rgb32(xcb_connection_t* connection, xcb_visualid_t visual, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool little_endian = std::endian::native == std::endian::little;
    if (setup->image_byte_order !=
        (little_endian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST)) {
        return false;
    }
    bool format_fits = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem != 0; xcb_format_next(&f)) {
        if (f.data->depth == depth) {
            format_fits = f.data->bits_per_pixel == 32;
        }
    }
    if (!format_fits) {
        return false;
    }
    for (auto s = xcb_setup_roots_iterator(setup); s.rem != 0; xcb_screen_next(&s)) {
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem != 0; xcb_depth_next(&d)) {
            if (d.data->depth != depth) {
                continue;
            }
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem != 0; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == visual) {
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                           v.data->blue_mask == 0xff;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool set_server_background(QWidget& window, const GradientPlan& plan, const QImage& panel,
                           QPoint panel_at) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || window.width() <= 0 || window.height() <= 0 ||
        window.width() > INT16_MAX || window.height() > INT16_MAX) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto attributes_asked = xcb_get_window_attributes(connection, id);
    const auto geometry_asked = xcb_get_geometry(connection, id);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributes_asked, nullptr));
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometry_asked, nullptr));
    if (!attributes || !geometry || !takes_rgb32(connection, attributes->visual, geometry->depth)) {
        return false;
    }
    const QImage pixels = panel.convertToFormat(QImage::Format_RGB32);
    const auto panel_bytes = static_cast<std::uint64_t>(pixels.sizeInBytes());
    // The panel goes in one request; the request's header is 24 bytes, the limit in 4-byte units.
    if (panel_bytes + 24 > 4ULL * xcb_get_maximum_request_length(connection)) {
        return false;
    }

    // The gradient goes in bands of whole rows, each band in one request.
    const std::size_t row_bytes = static_cast<std::size_t>(window.width()) * sizeof(QRgb);
    const std::size_t limit = 4ULL * xcb_get_maximum_request_length(connection) - 24;
    if (row_bytes > limit) {
        return false;
    }
    const int band_rows = static_cast<int>(std::clamp<std::size_t>(limit / row_bytes, 1, 16));

    const xcb_pixmap_t picture = xcb_generate_id(connection);
    xcb_create_pixmap(connection, geometry->depth, picture, id,
                      static_cast<std::uint16_t>(window.width()),
                      static_cast<std::uint16_t>(window.height()));
    const xcb_gcontext_t brush = xcb_generate_id(connection);
    const std::uint32_t no_exposures = 0;
    xcb_create_gc(connection, brush, picture, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
    // The gradient's rows as Qt paints them, worked out here run by run (the server's own
    // polygon fill differs from them by a pixel along many edges) and sent band by band: a
    // band's buffer is all the memory the picture takes on this side.
    const std::vector<QRgb> colours = gradient_colours(plan);
    const GradientRaster raster(plan);
    const auto width = static_cast<std::size_t>(window.width());
    const int height = window.height();
    std::vector<QRgb> band(width * static_cast<std::size_t>(band_rows));
    const auto send_rows = [&](int from, int to) {
        for (int top = from; top < to; top += band_rows) {
            const int rows = std::min(band_rows, to - top);
            for (int r = 0; r < rows; ++r) {
                QRgb* line = band.data() + static_cast<std::size_t>(r) * width;
                raster.runs(top + r, 0, width,
                            [&](std::size_t first, std::size_t end, std::uint8_t entry) {
                                std::fill(line + first, line + end, colours[entry]);
                            });
            }
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, picture, brush,
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows), 0,
                          static_cast<std::int16_t>(top), 0, geometry->depth,
                          static_cast<std::uint32_t>(row_bytes * static_cast<std::size_t>(rows)),
                          reinterpret_cast<const std::uint8_t*>(band.data()));
        }
    };
    // The lower half mirrors the upper one: row y below the middle line is a copy, made by the
    // server, of row 2 x centre - 1 - y, which was sent before it.
    const int middle = std::clamp(plan.centre.y, 0, height);
    const int mirrored_end = std::min(height, 2 * middle);
    send_rows(0, middle);
    for (int y = middle; y < mirrored_end; ++y) {
        xcb_copy_area(connection, picture, picture, brush, 0,
                      static_cast<std::int16_t>(2 * middle - 1 - y), 0,
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width), 1);
    }
    send_rows(mirrored_end, height);
    if (!pixels.isNull()) {
        xcb_put_image(
            connection, XCB_IMAGE_FORMAT_Z_PIXMAP, picture, brush,
            static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(pixels.height()),
            static_cast<std::int16_t>(panel_at.x()), static_cast<std::int16_t>(panel_at.y()), 0,
            geometry->depth, static_cast<std::uint32_t>(panel_bytes), pixels.constBits());
    }
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP, &picture);
    // The window holds the pixmap; painting an exposed window again shows it at once.
    xcb_free_pixmap(connection, picture);
    xcb_free_gc(connection, brush);
    xcb_clear_area(connection, 0, id, 0, 0, 0, 0);
    xcb_flush(connection);
    return true;
}

#endif

}  // namespace monopx
