#include "core/utils/debouncer.h"

Debouncer::Debouncer(std::chrono::milliseconds delay) : delay_(delay) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { fire(); });
}

Debouncer::~Debouncer() {
    dispose();
}

void Debouncer::run(std::function<void()> action) {
    action_ = std::move(action);
    timer_.start(delay_);
}

void Debouncer::dispose() {
    timer_.stop();
    action_ = nullptr;
}

void Debouncer::fire() {
    // Taken out first: the action may run() again, or destroy the owner and this debouncer.
    const std::function<void()> action = std::exchange(action_, nullptr);
    if (action) {
        action();
    }
}
