/*
 * Works through the ticked keys of a list, tallies how each write ended, and turns the tally into
 * a sentence. `run` awaits the operation key by key and deselects what was stored or queued;
 * `message` then picks among the callbacks that `counted`, `countedWithQueue` or
 * `countedThenQueued` filled in. `running_` bars overlapping runs from the first await until the
 * loop ends.
 */
#include "shared/kit/bulk_runner.h"

#include "l10n/app_localizations.h"
#include "shared/kit/write_run.h"

#include <QStringList>

QString BulkTexts::message(const BulkOutcome& outcome) const {
    if (outcome.queued > 0 && someQueued) {
        return someQueued(outcome.succeeded, outcome.queued, outcome.failed);
    }
    // With no `someQueued`, 2 stored and 1 queued read as `allDone(3)`.
    const int done = outcome.succeeded + outcome.queued;
    if (outcome.failed == 0) {
        return allDone ? allDone(done) : QString();
    }
    return someFailed ? someFailed(done, outcome.failed) : QString();
}

BulkTexts BulkTexts::counted(QString allDone, QString someFailed) {
    return {[allDone](int done) { return allDone.arg(done); },
            [someFailed](int done, int failed) {
                return someFailed.arg(done).arg(failed);
            }};
}

BulkTexts BulkTexts::countedWithQueue(QString allDone, QString someFailed, QString done) {
    BulkTexts texts = counted(std::move(allDone), std::move(someFailed));
    texts.someQueued = [done](int ok, int queued, int ko) {
        QStringList parts;
        if (ok > 0) {
            parts.append(done.arg(ok));
        }
        parts.append(l10n().twin(u"%1 mis en file d'attente", u"%1 queued").arg(queued));
        if (ko > 0) {
            parts.append(l10n().twin(u"%1 en échec", u"%1 failed").arg(ko));
        }
        return parts.join(QStringLiteral(", "));
    };
    return texts;
}

BulkTexts BulkTexts::countedThenQueued(QString allDone, QString someFailed, QString queued) {
    BulkTexts texts = counted(std::move(allDone), std::move(someFailed));
    // The copy of `texts` is captured while its `someQueued` is still empty, and `{ok, ko}` leaves
    // `queued` at 0, so `message` takes the plain counts and cannot call back in here. For 2
    // stored, 1 queued, 0 failed: `allDone(2)`, the separator, then `queued` with 1.
    texts.someQueued = [texts, queued](int ok, int waiting, int ko) {
        const QString said = queued.arg(waiting);
        return ok + ko == 0 ? said : texts.message({ok, ko}) + QStringLiteral(" ; ") + said;
    };
    return texts;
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
    // The runner can be destroyed during an await, so members are reached through `self`
    // afterwards.
    QPointer<BulkRunner> self(this);
    setRunning(true);
    // A copy, because deselecting below changes the selection during the loop.
    const QList<ListKey> keys = selection_->keys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const ListKey key = keys[i];
        const Result<void> result = co_await operation(key);
        const WriteEnding ending = writeEnding(result);
        switch (ending) {
            case WriteEnding::stored:
                ++outcome.succeeded;
                break;
            case WriteEnding::queued:
                ++outcome.queued;
                break;
            case WriteEnding::refused:
                ++outcome.failed;
                outcome.failedKeys.append(key);
                break;
        }
        const bool done = ending != WriteEnding::refused;
        // Checked after the tally, so the key just answered still counts. With 3 keys and the
        // runner gone during the second, `i + 1` is 2 and the run is interrupted; gone during the
        // third, it is complete.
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
