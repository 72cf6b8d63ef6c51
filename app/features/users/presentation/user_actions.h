#pragma once

#include "core/errors/result.h"
#include "features/users/domain/user.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/write_run.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class UserNotifier;

// What the user list and the user detail do to one account, each time behind the same question
// and the same save dialog.
class UserActions {
  public:
    // Asks through `confirmed` ("Annuler" or a red "Supprimer", the name as plain text) whether
    // to delete `user`, then deletes it behind the save dialog. True once deleted; false on a no,
    // on a failure, or when `parent` (which owns `confirmed`) went meanwhile.
    static QCoro::Task<bool> confirmAndDelete(QWidget* parent, const ConfirmedRunner& confirmed,
                                              std::shared_ptr<UserNotifier> users, User user);

    // Activates or deactivates `user` behind the save dialog; the saved user reaches the pages
    // through the shared user state.
    static QCoro::Task<void> toggleStatus(QWidget* parent, std::shared_ptr<UserNotifier> users,
                                          User user, SaveProgressTimings timings);

    // Deletes the account of a list key, as the bulk runner calls it once per ticked row.
    static BulkRunner::Operation deletion(std::shared_ptr<UserNotifier> users);

    // The save dialog's titles for a deletion, of one account or of several.
    static SaveProgressOptions deletionOptions(SaveProgressTimings timings);

    // The failure of the write a save dialog ran, kept by the run for the dialog to say.
    using Refusal = std::shared_ptr<std::optional<Failure>>;
    static std::function<std::optional<QString>()> failureText(Refusal refusal);

    // Whether a write behind the save dialog went through: stored, or kept in the offline queue
    // (it is sent when the server is back; trying again would send it twice). A refusal is kept
    // in `refusal` for the dialog's text.
    template <typename T>
    static bool settled(const Result<T>& result, std::optional<Failure>& refusal) {
        if (writeEnding(result) == WriteEnding::refused) {
            refusal = result.error();
            return false;
        }
        return true;
    }
};
