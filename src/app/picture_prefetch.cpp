/*
 * Decodes a list of PNG pictures on a background thread and hands them out by path. The thread
 * fills the slots in list order and raises a ready count under the mutex; take() waits until that
 * count passes its picture's index. The resource functions find the current prefetch through an
 * atomic pointer and read the picture directly when it gives them nothing.
 */
#include "app/picture_prefetch.h"

#include <QDir>
#include <QImageReader>
#include <atomic>
#include <system_error>
#include <utility>

namespace monopx {

namespace {

std::atomic<PicturePrefetch*> current_prefetch{nullptr};

}  // namespace

PicturePrefetch::PicturePrefetch(QStringList paths) : paths_(std::move(paths)) {
    // Sized before the thread starts, so the slots do not move while they are filled.
    images_.resize(static_cast<std::size_t>(paths_.size()));
    try {
        decoder_ = std::thread([this] { decode_all(); });
    } catch (const std::system_error&) {
        // No thread to be had: nothing is prefetched, every picture is read where asked.
        ready_ = images_.size();
    }
    current_prefetch.store(this);
}

PicturePrefetch::~PicturePrefetch() {
    PicturePrefetch* self = this;
    // Clears the pointer if it still names this object; a newer prefetch stays current.
    current_prefetch.compare_exchange_strong(self, nullptr);
    if (decoder_.joinable()) {
        decoder_.join();
    }
}

void PicturePrefetch::decode_all() {
    for (std::size_t i = 0; i < images_.size(); ++i) {
        QImageReader reader(paths_[static_cast<qsizetype>(i)], "png");
        // Decoded outside the lock. A failed read gives a null image that still counts as ready,
        // so no taker waits forever.
        QImage image = reader.read();
        const std::lock_guard lock(mutex_);
        images_[i] = std::move(image);
        ready_ = i + 1;
        progress_.notify_all();
    }
}

QImage PicturePrefetch::take(const QString& path) {
    const qsizetype index = paths_.indexOf(path);
    if (index < 0) {
        return {};
    }
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return ready_ > static_cast<std::size_t>(index); });
    return images_[static_cast<std::size_t>(index)];
}

QStringList compiled_in_pictures() {
    QStringList paths;
    const QDir folder(QStringLiteral(":/images"));
    for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        paths.append(folder.filePath(name));
    }
    return paths;
}

QImage resource_image(const QString& path) {
    if (PicturePrefetch* prefetch = current_prefetch.load()) {
        QImage image = prefetch->take(path);
        // Null means an unlisted path or a failed decode.
        if (!image.isNull()) {
            return image;
        }
    }
    return QImage(path);
}

QPixmap resource_pixmap(const QString& path) {
    return QPixmap::fromImage(resource_image(path));
}

QIcon resource_icon(const QString& path) {
    return QIcon(resource_pixmap(path));
}

}  // namespace monopx
