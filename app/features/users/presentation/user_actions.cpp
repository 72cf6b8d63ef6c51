/*
 * Turns account deletion, status changes and form saves into writes run behind the shared dialogs.
 * Two coroutines, one for the status and one for deletion, make the write through the user
 * notifier and answer success or failure. Small factories wrap them as actions, which the save
 * dialog or the confirmed runner starts. Nothing is kept between calls: each action carries its
 * own copy of the notifier pointer, the id and the values to write. The single and bulk deletions
 * share the same coroutine, so a refusal is answered alike in both.
 */
#include "features/users/presentation/user_actions.h"

#include "features/users/presentation/user_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/dialog_form_save.h"

#include <QJsonObject>
#include <QPointer>

namespace {

// The actions behind the save dialogs run as free coroutines holding their values, so that the
// dialog's action object may go before they finish. Each answers how its write ended, for the
// dialog to say it.
QCoro::Task<Result<void>> setActive(std::shared_ptr<UserNotifier> users, int id, bool active) {
    // The status travels as the number 1 or 0, not as a JSON boolean: deactivating sends {"actif":
    // 0}.
    QJsonObject body{{QStringLiteral("actif"), active ? 1 : 0}};
    const Result<User> saved = co_await users->updateUser(id, std::move(body));
    if (!saved) {
        // Only the failure crosses over, since this answers without a user. On success the saved
        // user is dropped here, and pages get it from the shared user state.
        const Failure failure = saved.error();
        co_return fail(failure);
    }
    co_return ok();
}

QCoro::Task<Result<void>> removeUser(std::shared_ptr<UserNotifier> users, int id) {
    Result<void> removed = co_await users->deleteUser(id);
    co_return removed;
}

// Built outside the coroutines (GCC 12 and captured lambdas in coroutine bodies).
SaveAction toggleAction(std::shared_ptr<UserNotifier> users, int id, bool active) {
    // Each call starts a new coroutine whose parameters are copies. The shared pointer among them
    // keeps the notifier alive until the write ends, even if this lambda is destroyed first.
    return [users, id, active] {
        return setActive(users, id, active);
    };
}

SaveAction deleteAction(std::shared_ptr<UserNotifier> users, int id) {
    return [users, id] {
        return removeUser(users, id);
    };
}

}  // namespace

QCoro::Task<ConfirmedOutcome> UserActions::confirmAndDelete(QWidget* parent,
                                                            const ConfirmedRunner& confirmed,
                                                            std::shared_ptr<UserNotifier> users,
                                                            User user) {
    // The question and options are built before the first suspension, and `confirmed` is not
    // touched once run() has been awaited. `user` and `users` are held by value, so the caller's
    // copies may go meanwhile.
    ConfirmQuestion question = deletionQuestion(user);
    SaveProgressOptions options = deletionOptions(confirmed.timings());
    const ConfirmedOutcome outcome = co_await confirmed.run(
        parent, std::move(question), deleteAction(users, user.id),
        l10n().twin(u"Utilisateur supprimé", u"User deleted"), std::move(options));
    co_return outcome;
}

// `user` is the account before the change, so the target is the opposite of its status: with actif
// true the write sends 0 and the success text says deactivated. Text and write read the same copy
// and cannot disagree.
QCoro::Task<void> UserActions::toggleStatus(QWidget* parent, std::shared_ptr<UserNotifier> users,
                                            User user, SaveProgressTimings timings) {
    SaveProgressOptions options;
    options.timings = timings;
    const QString success = user.actif ? l10n().twin(u"Compte désactivé", u"Account deactivated")
                                       : l10n().twin(u"Compte activé", u"Account activated");
    co_await showSaveProgressDialog(parent, toggleAction(users, user.id, !user.actif), success,
                                    std::move(options));
}

// Nothing is asked or shown here; the caller brings its own question and dialog. The key must be a
// user id that fits in an int, because the cast would change a larger one.
BulkRunner::Operation UserActions::deletion(std::shared_ptr<UserNotifier> users) {
    return [users](ListKey id) {
        return removeUser(users, static_cast<int>(id));
    };
}

FormModel::Save UserActions::save(QWidget* page, std::shared_ptr<UserNotifier> users,
                                  std::optional<int> id, UserPayload body,
                                  SaveProgressTimings timings) {
    // The presence of `id` picks both the text and the call below, so the two tests must stay in
    // step. The payload is captured by value and is const inside the lambda, so running the action
    // again would send the same data.
    const QString success =
        id ? l10n().twin(u"Utilisateur mis à jour avec succès", u"User updated successfully")
           : l10n().twin(u"Utilisateur créé avec succès", u"User created successfully");
    return dialogFormSave(page, saveActionOf<User>([users, id, body] {
                              return id ? users->updateUser(*id, body) : users->createUser(body);
                          }),
                          success, timings);
}

SaveProgressOptions UserActions::deletionOptions(SaveProgressTimings timings) {
    SaveProgressOptions options;
    options.progressTitle = l10n().twin(u"Suppression en cours…", u"Deleting…");
    options.successTitle = l10n().twin(u"Suppression réussie", u"Deleted successfully");
    options.failureTitle = l10n().twin(u"Échec de la suppression", u"Deletion failed");
    options.timings = timings;
    return options;
}

ConfirmQuestion UserActions::deletionQuestion(const User& user) {
    // The name goes in through a single arg() call, after the translation is chosen. A name that
    // itself contains "%1" therefore stays as typed, which a second arg() chained after it would
    // break.
    return {l10n().twin(u"Supprimer l'utilisateur", u"Delete user"),
            l10n()
                .twin(u"Êtes-vous sûr de vouloir supprimer \"%1\" ?\n\nL'utilisateur ne pourra "
                      u"plus se connecter au système.",
                      u"Are you sure you want to delete \"%1\"?\n\nThe user will no longer be "
                      u"able to sign in to the system.")
                .arg(user.fullName()),
            l10n().twin(u"Supprimer", u"Delete")};
}

BulkTexts UserActions::bulkDeletionTexts() {
    // The three functions are matched to the fields of BulkTexts by position, so their order
    // matters: deletions alone, then with failures, then with queued ones.
    return {[](int deleted) {
                return QString::number(deleted) +
                       l10n().twin(u" utilisateur(s) supprimé(s)", u" user(s) deleted");
            },
            [](int deleted, int failed) {
                return l10n()
                    .twin(u"%1 suppression(s) réussie(s), %2 échec(s)",
                          u"%1 deletion(s) succeeded, %2 failed")
                    .arg(deleted)
                    .arg(failed);
            },
            [](int deleted, int queued, int failed) {
                // With only queued deletions the zero counts are left out: 0 deleted, 4 queued, 0
                // failed reads "4 deletion(s) queued". A single failure is enough to take the
                // longer form below, even with nothing deleted.
                if (deleted == 0 && failed == 0) {
                    return l10n()
                        .twin(u"%1 suppression(s) mise(s) en file d'attente",
                              u"%1 deletion(s) queued")
                        .arg(queued);
                }
                QString text = l10n()
                                   .twin(
                                       u"%1 suppression(s) réussie(s), %2 mise(s) en file "
                                       u"d'attente",
                                       u"%1 deletion(s) succeeded, %2 queued")
                                   .arg(deleted)
                                   .arg(queued);
                // The failures are added only when there are some: 3 deleted, 2 queued, 1 failed
                // reads "3 deletion(s) succeeded, 2 queued, 1 failed".
                if (failed > 0) {
                    text += l10n().twin(u", %1 échec(s)", u", %1 failed").arg(failed);
                }
                return text;
            }};
}
