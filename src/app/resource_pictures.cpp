#include "app/resource_pictures.h"

#include <QHash>
#include <QImageReader>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace monopx {

namespace {

QImage decode(const QString& path) {
    // Every compiled-in picture is a PNG file. Named and with detection off, Qt's own PNG
    // reader takes it at once; with detection on, Qt loads every image-format plug-in (GIF,
    // ICO, JPEG, ...) to ask each whether it knows the bytes, before it tries its own.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Pictures decoded ahead, by path; an entry without a picture is still being decoded.
class Prefetched {
  public:
    ~Prefetched() {
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    void start(const QStringList& paths) {
        if (worker_.joinable()) {
            worker_.join();
        }
        {
            const std::lock_guard lock(mutex_);
            for (const QString& path : paths) {
                pending_.insert(path, std::nullopt);
            }
        }
        try {
            worker_ = std::thread([this, paths] {
                for (const QString& path : paths) {
                    QImage image = decode(path);
                    const std::lock_guard lock(mutex_);
                    const auto entry = pending_.find(path);
                    if (entry != pending_.end()) {
                        *entry = std::move(image);
                    }
                    done_.notify_all();
                }
            });
        } catch (const std::system_error&) {
            const std::lock_guard lock(mutex_);
            pending_.clear();
        }
    }

    std::optional<QImage> take(const QString& path) {
        std::unique_lock lock(mutex_);
        auto entry = pending_.find(path);
        if (entry == pending_.end()) {
            return std::nullopt;
        }
        done_.wait(lock, [&] {
            entry = pending_.find(path);
            return entry == pending_.end() || entry->has_value();
        });
        if (entry == pending_.end()) {
            return std::nullopt;
        }
        std::optional<QImage> image = std::move(*entry);
        pending_.erase(entry);
        return image;
    }

    int waiting() {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(pending_.size());
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    QHash<QString, std::optional<QImage>> pending_;
    std::thread worker_;
};

Prefetched& prefetched() {
    static Prefetched pictures;
    return pictures;
}

}  // namespace

QImage resource_image(const QString& path) {
    if (std::optional<QImage> ready = prefetched().take(path)) {
        return std::move(*ready);
    }
    return decode(path);
}

QPixmap resource_pixmap(const QString& path) {
    return QPixmap::fromImage(resource_image(path));
}

QIcon resource_icon(const QString& path) {
    return QIcon(resource_pixmap(path));
}

void prefetch_resource_images(const QStringList& paths) {
    prefetched().start(paths);
}

int prefetched_images_waiting() {
    return prefetched().waiting();
}

}  // namespace monopx
