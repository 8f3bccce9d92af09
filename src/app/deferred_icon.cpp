/*
 * Wraps a function that makes an icon in an icon engine that puts off the call. Drawing and size
 * queries go through icon(), which makes the real icon once and keeps it; key() and clone() do not
 * trigger it.
 */
#include "app/deferred_icon.h"

#include <QPainter>
#include <utility>

namespace monopx {

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

const QIcon& DeferredIconEngine::icon() {
    if (!icon_) {
        // An empty function gives a null icon; that is stored too, so make_ is not tried again.
        icon_ = make_ ? make_() : QIcon();
    }
    return *icon_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
    return icon().pixmap(size, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::key() const {
    return QStringLiteral("monopx-deferred");
}

QIconEngine* DeferredIconEngine::clone() const {
    auto* copy = new DeferredIconEngine(make_);
    // An icon already made is shared with the copy; a copy taken earlier calls make_ itself on
    // first use.
    copy->icon_ = icon_;
    return copy;
}

QIcon deferred_icon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make)));
}

}  // namespace monopx
