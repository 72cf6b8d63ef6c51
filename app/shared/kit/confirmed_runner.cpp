/*
 * Puts a question before a write, then runs the write behind the save dialog and reports how it
 * ended. For a bulk run, one shared `BulkOutcome` links the parts: `runAll` fills it, `bulkWords`
 * reads it for the dialog's text, and `runSelected` returns it. Widgets and runners are held
 * through `QPointer` because either may be destroyed while a coroutine waits.
 */
#include "shared/kit/confirmed_runner.h"

#include "shared/kit/write_run.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// The run's ending as the dialog says it: any refusal fails it, else any queued key queues it.
QCoro::Task<Result<void>> runAll(QPointer<BulkRunner> runner, BulkRunner::Operation operation,
                                 std::shared_ptr<BulkOutcome> outcome) {
    if (!runner) {
        co_return fail(SaveAction::wordlessRefusal());
    }
    *outcome = co_await runner->run(std::move(operation));
    // Refusals are tested before queued keys: 3 stored, 1 queued and 1 failed end as a refusal,
    // while 3 stored and 1 queued end as an `OfflineFailure`. A run that tried nothing also counts
    // as refused, so it can't pass for a success.
    if (outcome->tried() == 0 || outcome->failed > 0) {
        co_return fail(SaveAction::wordlessRefusal());
    }
    if (outcome->queued > 0) {
        co_return fail(OfflineFailure());
    }
    co_return ok();
}

// Built outside the coroutines (GCC 12 and captured lambdas in coroutine bodies).
SaveAction bulkAction(QPointer<BulkRunner> runner, BulkRunner::Operation operation,
                      std::shared_ptr<BulkOutcome> outcome) {
    // The operation is copied into each call, not moved, so the action can be called again.
    return [runner, operation, outcome] {
        return runAll(runner, operation, outcome);
    };
}

// The words of a refused or queued run: the feature's counts.
std::function<std::optional<QString>(const Failure&)> bulkWords(
    BulkTexts texts, std::shared_ptr<BulkOutcome> outcome) {
    // The counts are read when the dialog asks for words, not when this function is built, which
    // is before the run has any. With nothing tried there are no counts to tell, hence no text.
    return [texts, outcome](const Failure&) -> std::optional<QString> {
        if (outcome->tried() == 0) {
            return std::nullopt;
        }
        return texts.message(*outcome);
    };
}

ConfirmedOutcome confirmedOutcomeOf(const Result<void>& result) {
    switch (writeEnding(result)) {
        case WriteEnding::stored:
            return ConfirmedOutcome::succeeded;
        case WriteEnding::queued:
            return ConfirmedOutcome::queued;
        case WriteEnding::refused:
            break;
    }
    return ConfirmedOutcome::failed;
}

}  // namespace

QCoro::Task<ConfirmedOutcome> ConfirmedRunner::run(QWidget* context, ConfirmQuestion question,
                                                   SaveAction action, QString successMessage,
                                                   SaveProgressOptions options) const {
    const QPointer<QWidget> alive(context);
    const ConfirmSeam confirm = confirm_;
    // An empty `confirm` asks nothing and counts as a yes.
    bool yes = true;
    if (confirm) {
        yes = co_await confirm(context, std::move(question));
    }
    if (!yes || !alive) {
        co_return ConfirmedOutcome::declined;
    }
    options.timings = timings_;
    const Result<void> result = co_await showSaveProgressDialog(context, std::move(action),
                                                                std::move(successMessage), options);
    co_return confirmedOutcomeOf(result);
}

QCoro::Task<BulkOutcome> ConfirmedRunner::runBulk(QWidget* context, ConfirmQuestion question,
                                                  BulkRunner* runner,
                                                  BulkRunner::Operation operation, BulkTexts texts,
                                                  SaveProgressOptions options) const {
    const QPointer<QWidget> alive(context);
    const QPointer<BulkRunner> target(runner);
    // Checked before asking, so no question appears for a run that couldn't start.
    if (!runner || runner->isRunning() || !runner->selection() || runner->selection()->isEmpty()) {
        co_return BulkOutcome{};
    }
    const ConfirmSeam confirm = confirm_;
    bool yes = true;
    if (confirm) {
        yes = co_await confirm(context, std::move(question));
    }
    if (!yes || !alive || !target) {
        co_return BulkOutcome{};
    }
    // `runSelected` repeats the checks on the runner, since its selection or running state may
    // have changed while the question was open.
    co_return co_await runSelected(context, target, std::move(operation), std::move(texts),
                                   std::move(options));
}

QCoro::Task<BulkOutcome> ConfirmedRunner::runSelected(QWidget* context, BulkRunner* runner,
                                                      BulkRunner::Operation operation,
                                                      BulkTexts texts,
                                                      SaveProgressOptions options) const {
    const QPointer<BulkRunner> target(runner);
    if (!runner || runner->isRunning() || !runner->selection() || runner->selection()->isEmpty()) {
        co_return BulkOutcome{};
    }
    // Taken before the run, because keys leave the selection as they are stored: 4 ticked keys
    // that all succeed would count as 0 afterwards.
    const int count = runner->selection()->count();
    // Shared ownership keeps the tally alive for the action and both wordings, whichever is
    // released last.
    auto outcome = std::make_shared<BulkOutcome>();
    options.timings = timings_;
    options.refusalMessage = bulkWords(texts, outcome);
    options.queuedMessage = bulkWords(texts, outcome);
    const QString success = texts.allDone ? texts.allDone(count) : QString();
    co_await showSaveProgressDialog(context, bulkAction(target, std::move(operation), outcome),
                                    success, options);
    // Still the default, with nothing tried, if the runner was gone when the action ran.
    const BulkOutcome result = *outcome;
    co_return result;
}
