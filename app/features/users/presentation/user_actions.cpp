#include "features/users/presentation/user_actions.h"

#include "features/users/presentation/user_notifier.h"
#include "l10n/app_localizations.h"

#include <QJsonObject>

namespace {

// The actions behind the save dialogs run as free coroutines holding their values, so that the
// dialog's action object may go before they finish. Each answers how its write ended, for the
// dialog to say it.
QCoro::Task<Result<void>> setActive(std::shared_ptr<UserNotifier> users, int id, bool active) {
    QJsonObject body{{QStringLiteral("actif"), active ? 1 : 0}};
    const Result<User> saved = co_await users->updateUser(id, std::move(body));
    if (!saved) {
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
    return [users, id, active] {
        return setActive(users, id, active);
    };
}

SaveAction deleteAction(std::shared_ptr<UserNotifier> users, int id) {
    return [users, id] {
        return removeUser(users, id);
    };
}

QString deletionQuestion(const User& user) {
    return l10n()
        .twin(
            u"Êtes-vous sûr de vouloir supprimer \"%1\" ?\n\nL'utilisateur ne pourra plus "
            u"se connecter au système.",
            u"Are you sure you want to delete \"%1\"?\n\nThe user will no longer be able "
            u"to sign in to the system.")
        .arg(user.fullName());
}

}  // namespace

QCoro::Task<ConfirmedOutcome> UserActions::confirmAndDelete(QWidget* parent,
                                                            const ConfirmedRunner& confirmed,
                                                            std::shared_ptr<UserNotifier> users,
                                                            User user) {
    ConfirmQuestion question{l10n().twin(u"Supprimer l'utilisateur", u"Delete user"),
                             deletionQuestion(user), l10n().twin(u"Supprimer", u"Delete")};
    SaveProgressOptions options = deletionOptions(confirmed.timings());
    const ConfirmedOutcome outcome = co_await confirmed.run(
        parent, std::move(question), deleteAction(users, user.id),
        l10n().twin(u"Utilisateur supprimé", u"User deleted"), std::move(options));
    co_return outcome;
}

QCoro::Task<void> UserActions::toggleStatus(QWidget* parent, std::shared_ptr<UserNotifier> users,
                                            User user, SaveProgressTimings timings) {
    SaveProgressOptions options;
    options.timings = timings;
    const QString success = user.actif ? l10n().twin(u"Compte désactivé", u"Account deactivated")
                                       : l10n().twin(u"Compte activé", u"Account activated");
    co_await showSaveProgressDialog(parent, toggleAction(users, user.id, !user.actif), success,
                                    std::move(options));
}

BulkRunner::Operation UserActions::deletion(std::shared_ptr<UserNotifier> users) {
    return [users](ListKey id) {
        return removeUser(users, static_cast<int>(id));
    };
}

SaveProgressOptions UserActions::deletionOptions(SaveProgressTimings timings) {
    SaveProgressOptions options;
    options.progressTitle = l10n().twin(u"Suppression en cours…", u"Deleting…");
    options.successTitle = l10n().twin(u"Suppression réussie", u"Deleted successfully");
    options.failureTitle = l10n().twin(u"Échec de la suppression", u"Deletion failed");
    options.timings = timings;
    return options;
}
