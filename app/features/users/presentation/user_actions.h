#pragma once

#include "features/users/domain/user.h"
#include "features/users/domain/user_payload.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>

#include <memory>

class QWidget;
class UserNotifier;

// What the user list and the user detail do to one account, each time behind the same question
// and the same save dialog.
class UserActions {
  public:
    // Asks through `confirmed` ("Annuler" or a red "Supprimer", the name as plain text) whether
    // to delete `user`, then deletes it behind the save dialog, which says a deletion kept in the
    // offline queue as queued. Answers how it ended (declined too when `parent`, which owns
    // `confirmed`, went meanwhile).
    static QCoro::Task<ConfirmedOutcome> confirmAndDelete(QWidget* parent,
                                                          const ConfirmedRunner& confirmed,
                                                          std::shared_ptr<UserNotifier> users,
                                                          User user);

    // Activates or deactivates `user` behind the save dialog; the saved user reaches the pages
    // through the shared user state. A change kept in the offline queue is said as queued.
    static QCoro::Task<void> toggleStatus(QWidget* parent, std::shared_ptr<UserNotifier> users,
                                          User user, SaveProgressTimings timings);

    // Deletes the account of a list key, as the bulk runner calls it once per ticked row.
    static BulkRunner::Operation deletion(std::shared_ptr<UserNotifier> users);
    // The form's save: the creation (no id) or update of `body` behind the save dialog over
    // `page`, answered as the write ended, so that the form shows a refusal's field messages.
    static FormModel::Save save(QWidget* page, std::shared_ptr<UserNotifier> users,
                                std::optional<int> id, UserPayload body,
                                SaveProgressTimings timings);

    // The save dialog's titles for a deletion, of one account or of several.
    static SaveProgressOptions deletionOptions(SaveProgressTimings timings);
    // The question before one account's deletion (the name as typed, said as plain text).
    static ConfirmQuestion deletionQuestion(const User& user);
    // The report of a deletion of several accounts: deleted, refused and queued counts.
    static BulkTexts bulkDeletionTexts();
};
