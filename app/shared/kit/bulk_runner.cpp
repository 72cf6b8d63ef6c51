#include "shared/kit/bulk_runner.h"

QString BulkTexts::message(const BulkOutcome& outcome) const {
    if (outcome.failed == 0) {
        return allDone ? allDone(outcome.succeeded) : QString();
    }
    return someFailed ? someFailed(outcome.succeeded, outcome.failed) : QString();
}

BulkRunner::BulkRunner(ListSelection* selection, QObject* owner)
    : QObject(owner), selection_(selection) {}

void BulkRunner::setRunning(bool running) {
    if (running_ != running) {
        running_ = running;
        Q_EMIT runningChanged(running);
    }
}

QCoro::Task<BulkOutcome> BulkRunner::run(Operation operation) {
    BulkOutcome outcome;
    if (running_ || !selection_ || selection_->isEmpty()) {
        co_return outcome;
    }
    QPointer<BulkRunner> self(this);
    setRunning(true);
    const QList<ListKey> keys = selection_->keys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const ListKey key = keys[i];
        const bool done = co_await operation(key);
        if (done) {
            ++outcome.succeeded;
        } else {
            ++outcome.failed;
            outcome.failedKeys.append(key);
        }
        if (!self) {
            outcome.interrupted = i + 1 < keys.size();
            co_return outcome;
        }
        if (done && self->selection_) {
            self->selection_->deselect(key);
        }
    }
    self->setRunning(false);
    co_return outcome;
}
