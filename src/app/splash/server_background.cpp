#include "app/splash/server_background.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#ifdef MONOPX_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>
#endif

#include "app/splash/gradient.h"
#include "app/splash/gradient_painter.h"

namespace monopx {

#ifndef MONOPX_HAVE_XCB

struct ServerBackground::Connection {};
struct ServerBackground::Handover {};

ServerBackground::ServerBackground() = default;
ServerBackground::~ServerBackground() = default;

bool ServerBackground::begin(QWidget&, const GradientPlan&) {
    return false;
}

bool ServerBackground::finish(std::function<QImage()>, QPoint, std::function<void()>) {
    return false;
}

void ServerBackground::end_job() {}

#else

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* qt_connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Whether pixels of `depth` for `visual` are what Format_RGB32 holds: 0x00RRGGBB in 32 bits,
// in the byte order of this machine (the panel is sent as it is in memory).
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

// What the painting thread needs, all of it its own.
struct Job {
    xcb_window_t window = 0;
    int width = 0;
    int height = 0;
    GradientPlan plan;
};

// The panel as the GUI thread hands it over, or the word that none will come.
struct Panel {
    std::function<QImage()> pixels;  // called on the painting thread
    QPoint at;
    std::function<void()> failed;
    QPointer<QWidget> window;
};

}  // namespace

struct ServerBackground::Connection {
    xcb_connection_t* x = nullptr;
    ~Connection() {
        if (x != nullptr) {
            xcb_disconnect(x);
        }
    }
};

// The painting thread says whether the window takes the picture; the GUI thread hands the
// panel over, or gives up on it.
struct ServerBackground::Handover {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<bool> usable;
    std::optional<Panel> panel;
    bool given_up = false;

    void say_usable(bool answer) {
        const std::lock_guard lock(mutex);
        usable = answer;
        changed.notify_all();
    }
};

namespace {

// The window must be the one Qt made, of the size Qt knows, on this server, and take the
// panel's pixels as they are.
std::optional<std::uint8_t> depth_for_rgb32(xcb_connection_t* x, const Job& job) {
    const auto attributes_asked = xcb_get_window_attributes(x, job.window);
    const auto geometry_asked = xcb_get_geometry(x, job.window);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x, attributes_asked, nullptr));
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x, geometry_asked, nullptr));
    if (!attributes || !geometry || geometry->width != job.width ||
        geometry->height != job.height || !takes_rgb32(x, attributes->visual, geometry->depth)) {
        return std::nullopt;
    }
    return geometry->depth;
}

// The gradient's rows as Qt paints them, worked out run by run (the server's own polygon fill
// differs from them by a pixel along many edges), as rectangles of one colour each: a wedge
// crosses a row in one run, and a run that stands where the one above it stood lengthens that
// rectangle. The lower half mirrors the upper one and is copied by the server.
void fill_gradient(xcb_connection_t* x, const Job& job, xcb_pixmap_t picture,
                   xcb_gcontext_t brush) {
    const std::vector<QRgb> colours = gradient_colours(job.plan);
    const GradientRaster raster(job.plan);
    const auto width = static_cast<std::size_t>(job.width);
    std::vector<std::vector<xcb_rectangle_t>> by_colour(colours.size());
    const auto add_rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            raster.runs(y, 0, width, [&](std::size_t first, std::size_t end, std::uint8_t entry) {
                std::vector<xcb_rectangle_t>& rects = by_colour[entry];
                const auto left = static_cast<std::int16_t>(first);
                const auto run = static_cast<std::uint16_t>(end - first);
                if (!rects.empty()) {
                    xcb_rectangle_t& last = rects.back();
                    if (last.x == left && last.width == run && last.y + last.height == y) {
                        ++last.height;
                        return;
                    }
                }
                rects.push_back({left, static_cast<std::int16_t>(y), run, 1});
            });
        }
    };
    const int middle = std::clamp(job.plan.centre.y, 0, job.height);
    const int mirrored_end = std::min(job.height, 2 * middle);
    add_rows(0, middle);
    add_rows(mirrored_end, job.height);
    // A request holds at most the server's maximum length (in 4-byte units) less its header.
    const std::size_t per_request = std::max<std::size_t>(
        1, (4ULL * xcb_get_maximum_request_length(x) - 12) / sizeof(xcb_rectangle_t));
    for (std::size_t entry = 0; entry < by_colour.size(); ++entry) {
        const std::vector<xcb_rectangle_t>& rects = by_colour[entry];
        if (rects.empty()) {
            continue;
        }
        const std::uint32_t colour = colours[entry] & 0xFFFFFFu;
        xcb_change_gc(x, brush, XCB_GC_FOREGROUND, &colour);
        for (std::size_t at = 0; at < rects.size(); at += per_request) {
            const std::size_t count = std::min(per_request, rects.size() - at);
            xcb_poly_fill_rectangle(x, picture, brush, static_cast<std::uint32_t>(count),
                                    rects.data() + at);
        }
    }
    for (int y = middle; y < mirrored_end; ++y) {
        xcb_copy_area(x, picture, picture, brush, 0, static_cast<std::int16_t>(2 * middle - 1 - y),
                      0, static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width), 1);
    }
    xcb_flush(x);
}

// Puts the panel on the picture and hands the picture to the window; true when the server
// took it.
bool show_picture(xcb_connection_t* x, const Job& job, std::uint8_t depth, xcb_pixmap_t picture,
                  xcb_gcontext_t brush, const Panel& panel) {
    const QImage pixels =
        panel.pixels ? panel.pixels().convertToFormat(QImage::Format_RGB32) : QImage();
    const auto panel_bytes = static_cast<std::uint64_t>(pixels.sizeInBytes());
    if (!pixels.isNull() && panel_bytes + 24 <= 4ULL * xcb_get_maximum_request_length(x)) {
        xcb_put_image(
            x, XCB_IMAGE_FORMAT_Z_PIXMAP, picture, brush,
            static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(pixels.height()),
            static_cast<std::int16_t>(panel.at.x()), static_cast<std::int16_t>(panel.at.y()), 0,
            depth, static_cast<std::uint32_t>(panel_bytes), pixels.constBits());
    }
    // The window holds the pixmap; painting an exposed window again shows it at once.
    const xcb_void_cookie_t set =
        xcb_change_window_attributes_checked(x, job.window, XCB_CW_BACK_PIXMAP, &picture);
    xcb_clear_area(x, 0, job.window, 0, 0, 0, 0);
    const Reply<xcb_generic_error_t> refused(xcb_request_check(x, set));
    return !refused;
}

}  // namespace

ServerBackground::ServerBackground() = default;

ServerBackground::~ServerBackground() {
    end_job();
}

void ServerBackground::end_job() {
    if (handover_) {
        const std::lock_guard lock(handover_->mutex);
        handover_->given_up = true;
        handover_->changed.notify_all();
    }
    if (painter_.joinable()) {
        painter_.join();
    }
    handover_.reset();
}

bool ServerBackground::begin(QWidget& window, const GradientPlan& plan) {
    xcb_connection_t* qt = qt_connection();
    // The same server as Qt's: Qt opens $DISPLAY too.
    const QByteArray display = qgetenv("DISPLAY");
    if (qt == nullptr || display.isEmpty() || window.width() <= 0 || window.height() <= 0 ||
        window.width() > INT16_MAX || window.height() > INT16_MAX) {
        return false;
    }
    end_job();
    Job job{static_cast<xcb_window_t>(window.winId()), window.width(), window.height(), plan};
    // Window created and Qt's requests for it sent: the second connection may now name it.
    xcb_flush(qt);
    auto handover = std::make_shared<Handover>();
    try {
        painter_ = std::thread([this, display, job = std::move(job), handover] {
            if (!connection_) {
                connection_ = std::make_unique<Connection>();
                connection_->x = xcb_connect(display.constData(), nullptr);
            }
            xcb_connection_t* x = connection_->x;
            const std::optional<std::uint8_t> depth =
                xcb_connection_has_error(x) == 0 ? depth_for_rgb32(x, job) : std::nullopt;
            handover->say_usable(depth.has_value());
            if (!depth) {
                return;
            }
            const xcb_pixmap_t picture = xcb_generate_id(x);
            xcb_create_pixmap(x, *depth, picture, job.window, static_cast<std::uint16_t>(job.width),
                              static_cast<std::uint16_t>(job.height));
            const xcb_gcontext_t brush = xcb_generate_id(x);
            const std::uint32_t no_exposures = 0;
            xcb_create_gc(x, brush, picture, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
            fill_gradient(x, job, picture, brush);
            std::optional<Panel> panel;
            {
                std::unique_lock lock(handover->mutex);
                handover->changed.wait(lock,
                                       [&] { return handover->panel || handover->given_up; });
                panel = std::move(handover->panel);
            }
            const bool shown = panel && show_picture(x, job, *depth, picture, brush, *panel);
            xcb_free_pixmap(x, picture);
            xcb_free_gc(x, brush);
            xcb_flush(x);
            if (panel && !shown && panel->failed) {
                // Back on the GUI thread, and only while the window lives.
                QMetaObject::invokeMethod(
                    qApp,
                    [window = panel->window, failed = panel->failed] {
                        if (!window.isNull()) {
                            failed();
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    handover_ = std::move(handover);
    window_ = &window;
    return true;
}

bool ServerBackground::finish(std::function<QImage()> panel, QPoint panel_at,
                              std::function<void()> failed) {
    if (!handover_) {
        return false;
    }
    std::unique_lock lock(handover_->mutex);
    // The answer comes one connection and one question after begin(), long before the splash's
    // text is ready; the limit is for a server that has stopped answering.
    if (!handover_->changed.wait_for(lock, std::chrono::seconds(2),
                                     [&] { return handover_->usable.has_value(); }) ||
        !*handover_->usable) {
        lock.unlock();
        end_job();
        return false;
    }
    handover_->panel = Panel{std::move(panel), panel_at, std::move(failed), window_};
    handover_->changed.notify_all();
    return true;
}

#endif

}  // namespace monopx
