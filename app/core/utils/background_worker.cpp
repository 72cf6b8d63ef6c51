#include "core/utils/background_worker.h"

BackgroundWorker::BackgroundWorker(const QString& name) {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);  // keep the one thread: connections opened on it must stay on it
    pool_.setObjectName(name);
}

BackgroundWorker::~BackgroundWorker() {
    pool_.waitForDone();
}

void BackgroundWorker::drain() {
    pool_.waitForDone();
}
