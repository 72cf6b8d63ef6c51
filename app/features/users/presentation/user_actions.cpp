#include "features/users/presentation/user_actions.h"

#include "core/errors/failure_message.h"
#include "features/users/presentation/user_notifier.h"
#include "l10n/app_localizations.h"

#include <QJsonObject>

namespace {

// The actions behind the save dialogs run as free coroutines holding their values, so that the
// dialog's action object may go before they finish. Each keeps its failure for the dialog's text.
QCoro::Task<bool> setActive(std::shared_ptr<UserNotifier> users, int id, bool active,
                            UserActions::Refusal refusal) {
    QJsonObject body{{QStringLiteral("actif"), active ? 1 : 0}};
    const Result<User> saved = co_await users->updateUser(id, std::move(body));
    co_return UserActions::settled(saved, *refusal);
}

QCoro::Task<bool> removeUser(std::shared_ptr<UserNotifier> users, int id,
                             UserActions::Refusal refusal) {
    const Result<void> removed = co_await users->deleteUser(id);
    co_return UserActions::settled(removed, *refusal);
}

// Built outside the coroutines (GCC 12 and captured lambdas in coroutine bodies).
SaveAction toggleAction(std::shared_ptr<UserNotifier> users, int id, bool active,
                        UserActions::Refusal refusal) {
    return [users, id, active, refusal] {
        return setActive(users, id, active, refusal);
    };
}

SaveAction deleteAction(std::shared_ptr<UserNotifier> users, int id, UserActions::Refusal refusal) {
    return [users, id, refusal] {
        return removeUser(users, id, refusal);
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

QCoro::Task<bool> UserActions::confirmAndDelete(QWidget* parent, const ConfirmedRunner& confirmed,
                                                std::shared_ptr<UserNotifier> users, User user) {
    ConfirmQuestion question{l10n().twin(u"Supprimer l'utilisateur", u"Delete user"),
                             deletionQuestion(user), l10n().twin(u"Supprimer", u"Delete")};
    const Refusal refusal = std::make_shared<std::optional<Failure>>();
    SaveProgressOptions options = deletionOptions(confirmed.timings());
    options.failureMessage = failureText(refusal);
    const ConfirmedOutcome outcome = co_await confirmed.run(
        parent, std::move(question), deleteAction(users, user.id, refusal),
        l10n().twin(u"Utilisateur supprimé", u"User deleted"), std::move(options));
    co_return outcome == ConfirmedOutcome::succeeded;
}

QCoro::Task<void> UserActions::toggleStatus(QWidget* parent, std::shared_ptr<UserNotifier> users,
                                            User user, SaveProgressTimings timings) {
    const Refusal refusal = std::make_shared<std::optional<Failure>>();
    SaveProgressOptions options;
    options.failureMessage = failureText(refusal);
    options.timings = timings;
    const QString success = user.actif ? l10n().twin(u"Compte désactivé", u"Account deactivated")
                                       : l10n().twin(u"Compte activé", u"Account activated");
    co_await showSaveProgressDialog(parent, toggleAction(users, user.id, !user.actif, refusal),
                                    success, std::move(options));
}

BulkRunner::Operation UserActions::deletion(std::shared_ptr<UserNotifier> users) {
    return [users](ListKey id) {
        return removeUser(users, static_cast<int>(id), std::make_shared<std::optional<Failure>>());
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

std::function<std::optional<QString>()> UserActions::failureText(Refusal refusal) {
    return [refusal]() -> std::optional<QString> {
        if (!*refusal) {
            return std::nullopt;
        }
        return failureMessage(l10n(), **refusal);
    };
}
