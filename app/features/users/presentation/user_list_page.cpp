/*
 * Describes the user list to the generic ListScreen: the constructor fills one specification with
 * texts, export, selection, columns, row actions and deletion, then hands it to build. Data comes
 * from the feed over the shared notifiers, and the callbacks go back to those notifiers, to
 * UserActions or to the navigator. Rights are asked at two levels: a rule string for the screen's
 * actions, and managesRow for the single account. The small functions ahead of the constructor
 * turn a user into an avatar, a chip or a card, so the table and the cards draw the same account
 * alike.
 */
#include "features/users/presentation/user_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/users/domain/user_access.h"
#include "features/users/domain/user_statuses.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/user_list_feed.h"
#include "features/users/presentation/user_notifier.h"
#include "features/users/presentation/widgets/user_avatar.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "features/users/user_paths.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/filter_bar.h"
#include "shared/kit/export_format.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <any>

namespace {

using UserColumn = TableColumn<User>;

// A missing picture becomes an empty text, with the initials and their fill supplied beside it. An
// inactive account passes an invalid colour in place of the active tone.
ListAvatar userAvatarOf(const User& user) {
    return {user.avatar.value_or(QString()), user.initials(), UserAvatar::initialsFill(user),
            user.actif ? ToneColours::of(userStatuses.tone(UserStatus::active)) : QColor()};
}

ListChip userRoleChip(const User& user) {
    // None: the column's "N/A".
    return user.roleCode ? ListChip{UserL10n::userRoleLabelForCode(l10n(), *user.roleCode),
                                    UserRoleBadge::colourOf(UserRole::fromValue(*user.roleCode))}
                         : ListChip{};
}

ListCard userCardOf(const User& u) {
    ListCard c;
    c.avatar = userAvatarOf(u);
    c.title = u.fullName();
    c.subtitle = u.email;
    // An account without a role gets no chip at all here; the empty chip that userRoleChip would
    // return is meant for the table column, which has a placeholder for it.
    c.chips = u.roleCode ? QList<ListChip>{userRoleChip(u)} : QList<ListChip>{};
    // The region's name stands in when the structure's is missing, so at most one of them appears.
    // Absent values are skipped and leave no blank line: a user with a region and a staff number
    // but no phone gets two lines.
    for (const std::optional<QString>& line :
         {u.structureNom ? u.structureNom : u.regionNom, u.telephone, u.matricule}) {
        if (line) {
            c.lines << *line;
        }
    }
    return c;
}

}  // namespace

UserListPage::UserListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<User>(parent), deps_(std::move(dependencies)) {
    // Copied from deps_ because the parameter has already been moved from. The closures below
    // capture these pointers and so share ownership of the notifiers.
    const std::shared_ptr<UserNotifier> users = deps_.users;
    const std::shared_ptr<UserFilterNotifier> filters = deps_.filters;
    const QString manage = kManageUsersRule.toString();
    // Without a navigator every push silently does nothing, so the page can be built without one.
    const auto pushTo = [navigator = deps_.navigator](const QString& path, std::any extra = {}) {
        if (navigator) {
            navigator->push(path, std::move(extra));
        }
    };

    ListScreenSpec<User> spec;
    spec.objectName = QStringLiteral("userListPage");
    spec.title = l10n().twin(u"Utilisateurs", u"Users");
    // A function and not a fixed text, because the total changes with each load.
    spec.subtitleOf = [users] {
        return QString::number(users->state().total) +
               l10n().twin(u" utilisateur(s) • Gestion des comptes",
                           u" user(s) • Account management");
    };
    spec.icon = [](const QColor& colour) {
        return AppIcons::icon(AppIcon::people, colour);
    };
    spec.create = {.text = l10n().twin(u"Nouvel utilisateur", u"New user"),
                   .objectName = QStringLiteral("newUserButton"),
                   .permission = manage,
                   .run = [pushTo] { pushTo(UserPaths::create()); },
                   .emptyViewForEveryone = true};
    spec.searchHint = l10n().twin(u"Rechercher un utilisateur...", u"Search for a user...");
    spec.filters = userListFilters(users, filters);
    spec.emptyTitle = l10n().twin(u"Aucun utilisateur trouvé", u"No user found");
    spec.emptyText = l10n().twin(u"Ajoutez un utilisateur ou modifiez vos filtres",
                                 u"Add a user or adjust your filters");
    spec.itemLabel = l10n().twin(u"utilisateur(s)", u"user(s)");
    // The whole list: the server's export takes no filter.
    FileExport::Dependencies exporting;
    exporting.download = [users](ExportFormat format) {
        return users->exportUsers(ExportFormats::code(format));
    };
    exporting.fileBase = QStringLiteral("liste_utilisateurs");
    exporting.clock = deps_.clock;
    // Without a save function of its own, the page falls back to the temporary folder.
    exporting.save = deps_.save ? deps_.save : FileExport::temporaryFolder();
    SaveProgressOptions exportDialog;
    exportDialog.progressTitle = l10n().twin(u"Exportation en cours…", u"Exporting…");
    exportDialog.successTitle = l10n().twin(u"Exportation réussie", u"Export completed");
    exportDialog.failureTitle = l10n().twin(u"Échec de l'exportation", u"Export failed");
    spec.exportMenu = ListScreenExport{
        {{ExportFormat::pdf,
          l10n().twin(u"Télécharger PDF (paysage)", u"Download PDF (landscape)"),
          {}},
         {ExportFormat::csv, l10n().twin(u"Télécharger CSV", u"Download CSV"), {}}},
        exporting,
        QString(),
        l10n().twin(u"Télécharger", u"Download"),
        l10n().twin(u"Télécharger la liste", u"Download list"),
        ListScreenExport::Dialog{exportDialog,
                                 l10n().twin(u"Liste téléchargée : ", u"List downloaded: ")}};
    // No question for the selection: the bar's button is the decision.
    ListScreenSelection::Removal removal;
    // The same rule string guards the creation, the bulk removal and the row actions; the
    // abilities set below resolve it against the session.
    removal.permission = manage;
    removal.remove = UserActions::deletion(users);
    removal.texts = UserActions::bulkDeletionTexts();
    removal.options = UserActions::deletionOptions({});
    removal.text = l10n().twin(u"Supprimer", u"Delete");
    removal.clearsAfterRun = true;
    spec.selection = ListScreenSelection{{}, std::nullopt, removal};
    // Translates a rule string into a yes or no for the session at hand, which lets the generic
    // screen check rights without knowing the user rules.
    spec.abilities =
        abilitiesByRules(deps_.session, [](const UserSession& session, QStringView rule) {
            return userRuleAllows(AccessPolicy(session), rule);
        });

    spec.feed = userListFeed(users, filters);
    spec.key = [](const User& u) {
        return ListKey(u.id);
    };
    // Shared by the selection, the status switch and the row deletion, so that all three agree on
    // which accounts can be acted on. It captures the page itself, since managesRow reads the
    // page's session source.
    const auto rowManaged = [this](const User& u) {
        return managesRow(u);
    };
    spec.checkable = rowManaged;
    spec.columns = {
        UserColumn::twoLine(
            l10n().twin(u"NOM ET PRÉNOMS", u"LAST AND FIRST NAMES"), {2, 180},
            [](const User& u) {
                // The staff number is the second line, empty when the account has none.
                return ListTwoLine{u.fullName(), u.matricule.value_or(QString()), userAvatarOf(u)};
            }),
        UserColumn::text(QStringLiteral("CONTACT"), {1, 120},
                         [](const User& u) { return u.telephone.value_or(QString()); })
            .keptWhole(),
        UserColumn::text(QStringLiteral("EMAIL"), {2, 160, 1},
                         [](const User& u) { return u.email; })
            .keptWhole(),
        // Room for the longest chip, "Superviseur ZOLT".
        UserColumn::chip(l10n().twin(u"RÔLE", u"ROLE"), {1, 150}, userRoleChip)
            .withPlaceholder(QStringLiteral("N/A")),
        UserColumn::text(QStringLiteral("DREN"), {1, 80, 3},
                         [](const User& u) { return u.regionNom.value_or(QString()); }),
        UserColumn::text(QStringLiteral("STRUCTURE"), {1, 100, 2},
                         [](const User& u) { return u.structureNom.value_or(QString()); }),
        UserColumn::toggle(
            l10n().twin(u"STATUT", u"STATUS"), {1, 96},
            [rowManaged](const User& u) {
                // The second value carries the row's own right beside the state, so the switch
                // still shows the status of an account that cannot be managed.
                return ListToggle{u.actif, rowManaged(u),
                                  userStatuses.label(userStatusOf(u.actif))};
            },
            [this](const User& u) {
                UserActions::toggleStatus(this, deps_.users, u, confirmed().timings());
            }),
    };
    // Cards offer no edit and no switch: the deletion and the selection only.
    ListScreenRowAction<User> edit = ListScreenActions::edit<User>(
        [pushTo](const User& u) { pushTo(UserPaths::edit(u.id), u); }, manage);
    edit.inCards = false;
    ListScreenRowAction<User> remove =
        ListScreenActions::remove<User>([this](const User& u) { removeItem(u); }, manage);
    // Added to the manage rule given above: the rule speaks for the signed-in user, this test for
    // the individual account.
    remove.shown = rowManaged;
    spec.rowActions = {edit, remove};
    spec.actionsTitle = QStringLiteral("ACTIONS");
    spec.card.content = userCardOf;
    spec.card.height = 150;
    spec.open = [pushTo](const User& u) {
        pushTo(UserPaths::detail(u.id));
    };
    ListScreenDeletion<User> deletion;
    deletion.question = &UserActions::deletionQuestion;
    // Captures the notifier and not the page, so the call needs nothing from the widget.
    deletion.remove = [users](const User& u) {
        return users->deleteUser(u.id);
    };
    deletion.done = l10n().twin(u"Utilisateur supprimé", u"User deleted");
    deletion.withProgress = true;
    deletion.progress = UserActions::deletionOptions({});
    spec.deletion = deletion;
    // The specification is moved away here, so every field has to be filled before this line. The
    // model and the filter bar are reached after it, once the screen has been built from the
    // specification.
    build(std::move(spec));
    model()->setAvatarFetch(deps_.fetchAvatar);
    // Enter loads at once with the filters as they are.
    connect(filterBar()->searchBar()->field(), &QLineEdit::returnPressed, this,
            [this] { reload(); });
}

// The session is read anew at each call, so the answer follows a change of user or rights. Without
// a session source no row can be managed.
bool UserListPage::managesRow(const User& user) const {
    return deps_.session && AccessPolicy(deps_.session->currentSession()).can(manageAccount, user);
}

void UserListPage::keyPressEvent(QKeyEvent* event) {
    // The desktop's stand-in for pulling the list down.
    if (event->key() == Qt::Key_F5) {
        reload();
        // F5 ends here; every other key goes on to the base class, which keeps its own key
        // handling working.
        return;
    }
    ListScreen<User>::keyPressEvent(event);
}
