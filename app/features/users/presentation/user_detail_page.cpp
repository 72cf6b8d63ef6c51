/*
 * Shows one account in a shared detail screen and lets those with the right edit it, delete it or
 * switch its status. The page draws little itself: a UserDetail holds the account, and describe()
 * turns it into the hero, actions and sections that the screen displays. Status changes and
 * deletions go through UserActions, and a saved change comes back through the shared user state
 * that UserDetail follows. Leaving after a deletion first emits userDeleted, then navigates.
 * Callbacks and coroutines can outlast the page, so they reach it through a QPointer.
 */
#include "features/users/presentation/user_detail_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/users/domain/user_access.h"
#include "features/users/domain/user_statuses.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/user_detail.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "features/users/presentation/widgets/user_status_toggle.h"
#include "features/users/user_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/coded_value_views.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

// `dependencies` is moved into deps_, so detail_ must take its notifier from deps_. Members are
// initialised in the order of their declaration, hence deps_ has to stay declared before detail_.
UserDetailPage::UserDetailPage(int userId, Dependencies dependencies, QWidget* parent)
    : QWidget(parent),
      id_(userId),
      deps_(std::move(dependencies)),
      detail_(std::make_shared<UserDetail>(userId, deps_.users)) {
    setObjectName(QStringLiteral("userDetailPage"));
    const QPointer<UserDetailPage> self(this);
    DetailScreen::Options options;
    options.notFoundText = l10n().twin(u"Utilisateur introuvable", u"User not found");
    // Closing goes through leave(), so it also emits userDeleted; it is not a plain step back.
    options.close = [self] {
        if (self) {
            self->leave();
        }
    };
    screen_ = new DetailScreen(std::move(options), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen_);
    screen_->bind<User, int>(detail_, [this](const User& user) { return describe(user); });
}

UserDetailPage::~UserDetailPage() = default;

// Rights are read from the session at the moment of the call and fixed into the description: a
// later change of session shows only when this runs again. The lambdas capture `user` by value,
// since they are called after this function has returned.
DetailDescription UserDetailPage::describe(const User& user) {
    // Only national and regional administrators edit accounts; they manage (status, deletion)
    // every account but their own.
    const AccessPolicy access(deps_.session->currentSession());
    const bool manages = access.can(manageAccount, user);
    const QPointer<UserDetailPage> self(this);

    DetailDescription d;
    d.hero.title = user.fullName();
    d.hero.subtitle = user.email;
    // A factory rather than a widget: each call makes a new avatar from the captured copies, and
    // whoever calls it takes the widget.
    d.hero.leading = [user, fetch = deps_.fetchAvatar] {
        return new UserAvatar(user, 56, fetch);
    };
    d.hero.badges = {codedChip(userStatuses, userStatusOf(user.actif))};
    d.hero.actions = {
        {QStringLiteral("editUser"), l10n().twin(u"Modifier", u"Edit"),
         UserIcons::icon(UserGlyph::edit, &ColorScheme::primary), DetailAction::Look::outlined,
         access.can(manageUsers),
         [navigator = deps_.navigator, user] {
             // The account is passed along with the route, in the state this description was made
             // from. Without a navigator the button does nothing.
             if (navigator) {
                 navigator->push(UserPaths::edit(user.id), user);
             }
         }},
        {QStringLiteral("deleteUser"), l10n().twin(u"Supprimer", u"Delete"),
         UserIcons::icon(UserGlyph::remove, &ColorScheme::error), DetailAction::Look::danger,
         manages,
         [self, user] {
             // The question waits in a loop of its own: let the button's click end first, as
             // the sheet may be drawn again meanwhile.
             if (self) {
                 // The page is the timer's context object, so Qt drops the call if the page is
                 // destroyed first. That is why `self` is not tested again inside. The task
                 // returned by remove() is discarded, and the coroutine still runs to its end.
                 QTimer::singleShot(0, self.data(), [self, user] { self->remove(user); });
             }
         }},
    };

    DetailSection general{.title = l10n().twin(u"Informations générales", u"General information")};
    general.rows = {{QStringLiteral("Email"), user.email, {}}};
    // An absent phone, staff ID or position gives no row, while the email row is there for every
    // account.
    if (user.telephone) {
        general.rows.append({l10n().twin(u"Téléphone", u"Phone"), user.telephone, {}});
    }
    if (user.matricule) {
        general.rows.append({l10n().twin(u"Matricule", u"Staff ID"), user.matricule, {}});
    }
    if (user.fonction) {
        general.rows.append({l10n().twin(u"Fonction", u"Position"), user.fonction, {}});
    }

    DetailSection security{.title = l10n().twin(u"Accès et sécurité", u"Access and security")};
    // Without a role code the row reads "N/A" and no role badge is added.
    QString role = QStringLiteral("N/A");
    if (user.roleCode) {
        const UserRole known = UserRole::fromValue(*user.roleCode);
        role = UserL10n::userRoleLabel(l10n(), known);
        security.badges.append({UserL10n::userRoleLabelForCode(l10n(), *user.roleCode),
                                UserRoleBadge::colourOf(known),
                                UserIcons::icon(UserGlyph::role, Qt::black)});
    }
    if (user.mfaActif) {
        security.badges.append({l10n().twin(u"Authentification à deux facteurs activée",
                                            u"Two-factor authentication enabled"),
                                ToneColours::of(Tone::success),
                                UserIcons::icon(UserGlyph::fingerprint, Qt::black)});
    }
    security.rows = {{l10n().twin(u"Rôle", u"Role"), role, {}},
                     {l10n().twin(u"Statut", u"Status"),
                      UserL10n::userActiveStatusLabel(l10n(), user.actif),
                      {}}};
    // The toggle callback stays empty for someone who may not manage this account, so the widget
    // gets nothing to call. The bool it passes is ignored: the new status is worked out from
    // `user`, so an active account is always sent as inactive.
    security.widget = [self, user, manages]() -> QWidget* {
        UserStatusToggle::Toggle toggle;
        if (manages) {
            toggle = [self, user](bool) {
                if (self) {
                    self->toggleStatus(user);
                }
            };
        }
        return new UserStatusToggle(user.actif, std::move(toggle));
    };

    DetailSection assignment{.title = l10n().twin(u"Rattachement", u"Assignment")};
    if (user.regionNom) {
        assignment.rows.append({l10n().twin(u"Région", u"Region"), user.regionNom, {}});
    }
    if (user.structureNom) {
        assignment.rows.append({QStringLiteral("Structure"), user.structureNom, {}});
    }
    if (user.serviceNom) {
        assignment.rows.append({l10n().twin(u"Service", u"Department"), user.serviceNom, {}});
    }
    // The list takes copies of the sections, so rows or badges added to `general` or `security`
    // after this line would not show. The assignment section joins only when it has a row, which
    // avoids a title with nothing under it.
    d.sections = {general, security};
    if (!assignment.rows.isEmpty()) {
        d.sections.append(assignment);
    }
    return d;
}

// Nothing of the page is used after the await, so no guard is needed here. The dialog reports how
// the write ended, and the new status arrives through detail_.
QCoro::Task<void> UserDetailPage::toggleStatus(User user) {
    co_await UserActions::toggleStatus(this, deps_.users, std::move(user), confirmed().timings());
}

// One account is deleted through the bulk operation, with its id as the list key: 42 becomes
// ListKey(42) and is cast back to 42. `self` is taken before the await because the page may be
// destroyed while the question or the dialog is open. `user` and `action` live in the coroutine
// and stay valid until it ends.
QCoro::Task<void> UserDetailPage::remove(User user) {
    QPointer<UserDetailPage> self(this);
    const BulkRunner::Operation deletion = UserActions::deletion(deps_.users);
    const SaveAction action = [deletion, id = user.id] {
        return deletion(ListKey(id));
    };
    const ConfirmedOutcome outcome =
        co_await screen_->remove(UserActions::deletionQuestion(user), action,
                                 l10n().twin(u"Utilisateur supprimé", u"User deleted"),
                                 UserActions::deletionOptions(confirmed().timings()));
    // A deletion kept in the offline queue leaves too: it is made when the server is back.
    if (self && outcome == ConfirmedOutcome::queued) {
        self->leave();
    }
}

// The navigator is copied before the signal goes out, because a slot connected to userDeleted may
// destroy the page and deps_ with it. In that case `self` is null and nothing more is done.
// Without a navigator the signal is still emitted, but the page stays where it is.
void UserDetailPage::leave() {
    QPointer<UserDetailPage> self(this);
    Navigator* navigator = deps_.navigator;
    Q_EMIT userDeleted(id_);
    if (!self || !navigator) {
        return;
    }
    if (navigator->canPop()) {
        navigator->pop();
    } else {
        // Opened without a page under it: the list stands in for the previous screen, rather than
        // leaving the deleted account on screen.
        navigator->go(UserPaths::list());
    }
}
