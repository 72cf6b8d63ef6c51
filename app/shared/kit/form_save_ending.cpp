/*
 * Turns the outcome of a form's save into a notice, a closed page or neither, after awaiting
 * FormModel::submit().
 */
#include "shared/kit/form_save_ending.h"

#include <QPointer>

bool FormSaveEnding::end(bool saved, const std::optional<Failure>& failure,
                         const QString& fallback) const {
    if (saved) {
        close(true);
        return true;
    }
    if (!failure) {
        return false;
    }
    if (failure->code() == FailureCode::offlineQueued) {
        // Notice before close: the failure may be a reference into the model, which closing the
        // page can destroy.
        notice(failure->message(), false);
        close(false);
        return false;
    }
    notice(failure->message().isEmpty() ? fallback : failure->message(), true);
    return false;
}

QCoro::Task<bool> FormSaveEnding::submit(FormSaveEnding ending, FormModel& form,
                                         FormModel::Save save, QString fallback, bool allowed) {
    if (!allowed) {
        co_return false;
    }
    // Guards the lastFailure() read below, as the form may go during the wait.
    const QPointer<FormModel> model(&form);
    const bool saved = co_await form.submit(std::move(save));
    if (!model) {
        co_return saved;
    }
    co_return ending.end(saved, model->lastFailure(), fallback);
}
