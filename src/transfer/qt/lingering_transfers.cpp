/*
 * Keeps a list of worker threads that outlive whoever started them. adopt adds a worker, its
 * finished signal removes and deletes it, and stop_all cancels and joins those still listed, at
 * the latest when the application is about to quit.
 */
#include "transfer/qt/lingering_transfers.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <vector>

namespace monopx::lingering_transfers {

namespace {

struct Lingering {
    QThread* worker;
    std::shared_ptr<std::atomic<bool>> cancel;
};

// Touched on the GUI thread only.
std::vector<Lingering>& all() {
    static std::vector<Lingering> workers;
    return workers;
}

void forget(QThread* worker) {
    auto& workers = all();
    workers.erase(std::remove_if(workers.begin(), workers.end(),
                                 [worker](const Lingering& l) { return l.worker == worker; }),
                  workers.end());
}

}  // namespace

void adopt(QThread* worker, std::shared_ptr<std::atomic<bool>> cancel) {
    // A parent that is destroyed would delete the worker with it, even while it runs.
    worker->setParent(nullptr);
    all().push_back({worker, std::move(cancel)});
    QObject::connect(worker, &QThread::finished, worker, [worker] {
        forget(worker);
        worker->deleteLater();
    });
    if (worker->isFinished()) {
        // It ended before the connection was made.
        forget(worker);
        // A QThread must not be destroyed before its thread has really ended.
        worker->wait();
        delete worker;
        return;
    }
    static bool at_quit = false;
    if (!at_quit && QCoreApplication::instance() != nullptr) {
        at_quit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { stop_all(); });
    }
}

void stop_all() {
    std::vector<Lingering> workers;
    // The list is emptied first, so a worker deleted below is no longer found in it.
    workers.swap(all());
    for (const Lingering& l : workers) {
        // All are told to stop before the first wait, so they wind down side by side.
        l.cancel->store(true);
    }
    for (const Lingering& l : workers) {
        l.worker->wait();
        delete l.worker;
    }
}

int running() {
    return static_cast<int>(all().size());
}

}  // namespace monopx::lingering_transfers
