#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace monopx {

// The pictures the program's windows show, decoded ahead on a thread of their own: start-up
// begins it while the splash is put on the screen, and the main window takes the decoded
// pictures instead of reading the files again. One prefetch at a time is the current one.
class PicturePrefetch {
  public:
    explicit PicturePrefetch(QStringList paths);
    ~PicturePrefetch();  // waits for the thread
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The decoded picture of `path`, waiting for it if need be; null when `path` is none of
    // the prefetched ones.
    QImage take(const QString& path);

  private:
    void decode_all();

    const QStringList paths_;
    std::vector<QImage> images_;  // images_[i] is ready once i < ready_
    std::size_t ready_ = 0;
    std::mutex mutex_;
    std::condition_variable progress_;
    std::thread decoder_;
};

// Every picture compiled into the program (the PNG files under ":/images").
QStringList compiled_in_pictures();

// The picture at a resource path: the prefetched one when there is a current prefetch that
// has it, else read now. Use in the GUI thread.
QImage resource_image(const QString& path);
QPixmap resource_pixmap(const QString& path);
QIcon resource_icon(const QString& path);

}  // namespace monopx
