#include "core/utils/background_worker.h"

#include <QCoreApplication>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Every live worker, so that the application's end waits for the jobs they were given. A worker
// kept alive by a task that never resumed (its awaiting page or notifier gone with the event loop)
// would otherwise still be writing to its files while the process exits.
std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<BackgroundWorker*>& registry() {
    static std::vector<BackgroundWorker*> workers;
    return workers;
}

void drainEveryWorker() {
    std::lock_guard lock(registryMutex());
    for (BackgroundWorker* worker : registry()) {
        worker->drain();
    }
}

}  // namespace

BackgroundWorker::BackgroundWorker(const QString& name) {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);  // keep the one thread: connections opened on it must stay on it
    pool_.setObjectName(name);
    std::lock_guard lock(registryMutex());
    static const bool drainedAtExit = [] {
        qAddPostRoutine(drainEveryWorker);
        return true;
    }();
    (void)drainedAtExit;
    registry().push_back(this);
}

BackgroundWorker::~BackgroundWorker() {
    pool_.waitForDone();
    std::lock_guard lock(registryMutex());
    auto& workers = registry();
    workers.erase(std::remove(workers.begin(), workers.end(), this), workers.end());
}

void BackgroundWorker::drain() {
    pool_.waitForDone();
}
