/*
 * Connects the generic list screen to the user and filter notifiers through closures. Reads go
 * straight to the notifiers' current state, so nothing is cached here; writes store the filter
 * first and then ask for the users again. The closures hold shared pointers, which keeps both
 * notifiers alive as long as the feed or the filters exist.
 */
#include "features/users/presentation/user_list_feed.h"

#include "core/errors/failure_message.h"
#include "features/auth/domain/user_roles.h"
#include "features/users/domain/user_statuses.h"
#include "features/users/presentation/user_filter_notifier.h"
#include "features/users/presentation/user_notifier.h"

namespace {

// The status filter: the statuses' labels over the flag the server filters on (1 or 0).
QList<FilterChoice::Option> userStatusOptions() {
    QList<FilterChoice::Option> options;
    for (const CodedValue<UserStatus>& row : userStatuses) {
        // The value is an int, not a bool, and the status filter further down converts to and from
        // the same 1 and 0; the two must stay in step.
        options.append({userStatuses.label(row.value), row.value == UserStatus::active ? 1 : 0});
    }
    return options;
}

QList<FilterChoice::Option> userRoleOptions() {
    QList<FilterChoice::Option> options;
    for (const UserRole::Value role : UserRole::values()) {
        // The option carries the role's wire code, the same text that the role filter stores.
        options.append({userRoles.label(role), userRoles.wire(role)});
    }
    return options;
}

}  // namespace

ListFeed<User> userListFeed(std::shared_ptr<UserNotifier> users,
                            std::shared_ptr<UserFilterNotifier> filters) {
    ListFeed<User> feed;
    feed.items = [users] {
        return users->state().users;
    };
    feed.status = [users, filters] {
        // One status is put together from two sources: loading, error and paging from the users,
        // the search text and the filtered flag from the filters.
        const UserState& s = users->state();
        ListFeedStatus status;
        status.isLoading = s.isLoading;
        if (s.error) {
            status.error = failureMessage(l10n(), *s.error);
        }
        status.page = s.currentPage;
        status.pages = UserNotifier::pageCount(s.total);
        status.total = s.total;
        status.search = filters->state().search.value_or(QString());
        status.filtered = filters->state().hasActiveFilters();
        return status;
    };
    feed.listen = [users, filters](QObject* context, std::function<void()> changed) {
        // Both notifiers report through the same callback, since a change in either can alter the
        // status above.
        users->listen(context, [changed](const UserState&) { changed(); });
        filters->listen(context, [changed](const UserFilterState&) { changed(); });
    };
    feed.load = [users] {
        users->loadUsers();
    };
    feed.goToPage = [users](int page) {
        users->goToPage(page);
    };
    feed.search = [users, filters](const QString& text) {
        // An emptied field (cleared or typed away) leaves no search filter.
        filters->setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        // loadUsers takes no argument, so the new text has to be stored before this call.
        users->loadUsers();
    };
    feed.reset = [users, filters] {
        filters->resetFilters();
        users->loadUsers();
    };
    return feed;
}

QList<ListFilter> userListFilters(std::shared_ptr<UserNotifier> users,
                                  std::shared_ptr<UserFilterNotifier> filters) {
    return {
        {l10n().twin(u"Rôle", u"Role"), l10n().twin(u"Rôle", u"Role"), userRoleOptions(),
         [filters]() -> std::optional<QVariant> {
             const std::optional<QString>& code = filters->state().roleCode;
             // No stored code answers no value at all, which differs from a value holding an empty
             // text.
             return code ? std::optional<QVariant>(*code) : std::nullopt;
         },
         [filters, users](const std::optional<QVariant>& value) {
             filters->setRoleCode(value ? std::optional<QString>(value->toString()) : std::nullopt);
             users->loadUsers();
         }},
        {l10n().twin(u"Statut", u"Status"), l10n().twin(u"Statut", u"Status"), userStatusOptions(),
         [filters]() -> std::optional<QVariant> {
             const std::optional<bool>& actif = filters->state().actif;
             return actif ? std::optional<QVariant>(*actif ? 1 : 0) : std::nullopt;
         },
         [filters, users](const std::optional<QVariant>& value) {
             // Clearing the choice removes the filter, whereas 0 keeps it and asks for inactive
             // accounts: no value gives none, 1 gives true, 0 gives false.
             filters->setActif(value ? std::optional<bool>(value->toInt() == 1) : std::nullopt);
             users->loadUsers();
         }}};
}
