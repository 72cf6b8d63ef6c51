/*
 * Registers the user list, the account form and detail screens, the profile and the settings, with
 * menu entries that lead to the list and the settings. Each route stores a function that is given
 * a PageContext, reads shared objects from its container and returns a page built on them.
 * Declaring the module builds no page; that waits until a route's function is called. The pages
 * work on the same user state and session, since both come from the container's providers.
 */
#include "features/users/users_module.h"

#include "core/network/network_providers.h"
#include "core/network/server_health_providers.h"
#include "core/notifications/notification_providers.h"
#include "core/theme/theme_providers.h"
#include "core/time/clock_providers.h"
#include "features/auth/auth_providers.h"
#include "features/auth/session_providers.h"
#include "features/offline/offline_providers.h"
#include "features/users/presentation/profile_page.h"
#include "features/users/presentation/settings_page.h"
#include "features/users/presentation/user_detail.h"
#include "features/users/presentation/user_detail_page.h"
#include "features/users/presentation/user_form_page.h"
#include "features/users/presentation/user_list_page.h"
#include "features/users/user_paths.h"
#include "features/users/users_providers.h"
#include "shared/components/edit_route_page.h"
#include "shared/components/image_picker_provider.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

namespace {

// Wraps the shared avatar loader as a plain function for the pages. The lambda holds its own
// shared_ptr, so the loader stays alive for as long as a page keeps the function.
UserAvatar::ImageFetch avatarFetch(ProviderContainer& container) {
    std::shared_ptr<AvatarLoader> avatars = container.read(avatarLoaderProvider);
    return [avatars](QString value) {
        return avatars->load(std::move(value));
    };
}

// The page is created without a parent and returned, so the caller has to take ownership, as with
// userDetail, profile and settings below.
QWidget* userList(const PageContext& c) {
    ProviderContainer& container = c.container;
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    auto* page =
        new UserListPage({container.read(userStateProvider), container.read(userFilterProvider),
                          container.read(sessionProvider), container.read(clockProvider),
                          c.request.navigator, avatarFetch(container), seams->save});
    // The confirmation seam needs an object that the page provides, so it can be attached only
    // after the page has been built.
    seams->confirmOn(page->confirmed());
    return page;
}

// Hands the page the id of the request and the shared user state rather than a User, so finding
// the account is left to the page.
QWidget* userDetail(const PageContext& c) {
    ProviderContainer& container = c.container;
    auto* page = new UserDetailPage(
        c.request.id, {container.read(userStateProvider), container.read(sessionProvider),
                       c.request.navigator, avatarFetch(container)});
    container.read(systemSeamsProvider)->confirmOn(page->confirmed());
    return page;
}

// One form for three routes: creation, an account's edit and one's own profile edit. Without a
// User handed over it creates.
QWidget* userFormOf(ProviderContainer& container, Navigator* navigator, std::optional<User> user) {
    // The braced values fill the form's dependencies by position; their order must follow the
    // members of that type.
    return new UserFormPage(
        {container.read(userStateProvider), container.read(sessionProvider),
         container.read(userAssignmentRepositoryProvider), container.read(imagePickerProvider),
         container.read(shellSnackBarsProvider), navigator, avatarFetch(container)},
        std::move(user));
}

// Serves both `utilisateurs/nouveau` and `profile/modifier`. The extra of the request is what
// tells them apart, so code that opens the profile edit has to hand over the User to be edited.
QWidget* userForm(const PageContext& c) {
    return userFormOf(c.container, c.request.navigator, c.request.extraAs<User>());
}

// An account's edit: the account handed over, else the one of the address once loaded.
QWidget* userEdit(const PageContext& c) {
    // The callbacks below can run after this function has returned, so they capture the
    // container's address, the navigator and the id by value and never the reference `c`. The
    // container must outlive them; korvane_stop respects that by deleting the root widget before
    // the container.
    ProviderContainer* container = &c.container;
    Navigator* navigator = c.request.navigator;
    const int id = c.request.id;
    return EditRoute<User>::page(
        c.request,
        [container, id] {
            // Works on the same user state as the list and the detail page.
            return std::make_shared<UserDetail>(id, container->read(userStateProvider));
        },
        AppLocalizations::current().twin(u"Utilisateur introuvable", u"User not found"),
        [container, navigator](const User& user) {
            // Passing a User fills the optional, so from here the form opens as an edit and never
            // as a creation.
            return userFormOf(*container, navigator, user);
        });
}

// Gets the session instead of an id, because the address `profile` names no account.
QWidget* profile(const PageContext& c) {
    return new ProfilePage(
        {c.container.read(sessionProvider), c.request.navigator, avatarFetch(c.container)});
}

QWidget* settings(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The logout callback runs after this function has returned; its copy of the shared_ptr keeps
    // the notifier alive until then.
    const std::shared_ptr<AuthNotifier> auth = container.read(authProvider);
    auto* page = new SettingsPage(
        {container.read(sessionProvider), container.read(themeModeProvider),
         container.read(notificationSoundEnabledProvider), container.read(offlineProvider),
         container.read(serverHealthCheckProvider),
         container.read(httpTransportProvider)->options().baseUrl, c.request.navigator, c.access,
         c.modules.settingsEntries(), SupportContacts::current(), [auth] {
             return auth->logout();
         }});
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    seams->confirmOn(*page);
    // Without a function in the seam, the page keeps its own way of opening links.
    if (seams->openUrl) {
        // The seam's function is copied into the lambda, and the page is told true whatever
        // happens to the link.
        page->setOpenUrl([open = seams->openUrl](const QUrl& url) {
            open(url);
            return true;
        });
    }
    return page;
}

}  // namespace

// The patterns here and the addresses in UserPaths must change together: `utilisateurs`, `:id` and
// `modifier` nest into the form of "/utilisateurs/7/modifier", which UserPaths::edit(7) returns.
void declareUsersModule(ModuleRegistry& registry) {
    // One pair of texts serves the screen name, the header and both menus, so the wording stays
    // the same in all of them.
    const TwinText users{QStringLiteral("Utilisateurs"), QStringLiteral("Users")};
    // Designated initialisers must follow the order in which the members are declared, so a new
    // field cannot be put just anywhere. The access rule stands on the parent alone; the nested
    // routes set none of their own.
    registry.addRoute(
        RouteGroup::shell,
        {.pattern = QStringLiteral("utilisateurs"),
         .name = QStringLiteral("utilisateurs"),
         .screen = users,
         .title = HeaderTitle{users},
         // Administrators only, and never the IT-directorate supervisor whatever the level.
         .access = RouteAccessSpec{60, true},
         .page = userList,
         .children = {
             {.pattern = QStringLiteral("nouveau"),
              .name = QStringLiteral("utilisateur-nouveau"),
              .screen = {QStringLiteral("Nouvel utilisateur"), QStringLiteral("New user")},
              .onDemand = true,
              .page = userForm},
             {.pattern = QStringLiteral(":id"),
              .name = QStringLiteral("utilisateur-detail"),
              .screen = {QStringLiteral("Détail de l'utilisateur"), QStringLiteral("User details")},
              .page = userDetail,
              .children = {{.pattern = QStringLiteral("modifier"),
                            .name = QStringLiteral("utilisateur-modifier"),
                            .screen = {QStringLiteral("Modifier l'utilisateur"),
                                       QStringLiteral("Edit user")},
                            .onDemand = true,
                            .page = userEdit}}},
         }});

    const TwinText profileName{QStringLiteral("Profil"), QStringLiteral("Profile")};
    // Unlike the list and the settings, this route sets no access rule, and it asks for a fade.
    registry.addRoute(RouteGroup::shell,
                      {.pattern = QStringLiteral("profile"),
                       .name = QStringLiteral("profile"),
                       .screen = profileName,
                       .transition = TransitionType::fade,
                       .title = HeaderTitle{profileName},
                       .page = profile,
                       .children = {{.pattern = QStringLiteral("modifier"),
                                     .name = QStringLiteral("profile-modifier"),
                                     .screen = {QStringLiteral("Modifier le profil"),
                                                QStringLiteral("Edit profile")},
                                     .onDemand = true,
                                     .page = userForm}}});

    const TwinText settingsName{QStringLiteral("Paramètres"), QStringLiteral("Settings")};
    registry.addRoute(RouteGroup::shell, {.pattern = QStringLiteral("parametres"),
                                          .name = QStringLiteral("parametres"),
                                          .screen = settingsName,
                                          .title = HeaderTitle{settingsName},
                                          .access = RouteAccessSpec{20, false},
                                          .page = settings});

    // Sidebar and drawer are filled separately with their own order numbers, so a new destination
    // meant for both has to be added twice.
    registry.addSidebarEntry(
        {.order = 190, .label = users, .icon = ShellGlyph::people, .route = UserPaths::list()});
    registry.addSidebarEntry({.order = 200,
                              .label = settingsName,
                              .icon = ShellGlyph::settings,
                              .route = UserPaths::settings()});
    registry.addDrawerEntry(
        {.order = 210, .label = users, .icon = ShellGlyph::people, .route = UserPaths::list()});
    registry.addDrawerEntry({.order = 220,
                             .label = settingsName,
                             .icon = ShellGlyph::settings,
                             .route = UserPaths::settings()});
    // Shown to the roles the list's access rule lets in.
    registry.addSettingsEntry(
        {.group = SettingsGroup::administration,
         .order = 10,
         .glyph = ShellGlyph::person,
         .title = {QStringLiteral("Gestion des utilisateurs"), QStringLiteral("User management")},
         .line = {QStringLiteral("Comptes, rôles et rattachements des agents"),
                  QStringLiteral("Agent accounts, roles and assignments")},
         .route = UserPaths::list()});
}
