/*
 * Wraps a SaveAction as the function a form runs to save: each call starts a coroutine with its
 * own copies, shows the progress dialog and returns the dialog's result unchanged.
 */
#include "shared/components/dialog_form_save.h"

namespace {

// Kept out of lambdas: the save outlives the call that made it.
QCoro::Task<Result<void>> saveBehindDialog(QPointer<QWidget> page, SaveAction action,
                                           QString success, SaveProgressTimings timings) {
    // The QPointer is null once the page is destroyed; the action is then not run at all.
    if (!page) {
        co_return fail(ServerFailure());
    }
    SaveProgressOptions options;
    options.timings = timings;
    Result<void> saved =
        co_await showSaveProgressDialog(page, std::move(action), std::move(success), options);
    co_return saved;
}

}  // namespace

FormModel::Save dialogFormSave(QPointer<QWidget> page, SaveAction action, QString success,
                               SaveProgressTimings timings) {
    return [page = std::move(page), action = std::move(action), success = std::move(success),
            timings] {
        return saveBehindDialog(page, action, success, timings);
    };
}
