/*
 * Picks the entries of one settings section that a user may open, filtering by group, role and
 * permission, and sorts the copies by `order`.
 */
#include "shared/navigation/settings_entry.h"

#include "features/auth/domain/route_access.h"
#include "features/auth/domain/user_role.h"
#include "features/auth/domain/user_session.h"

#include <algorithm>

std::vector<SettingsEntry> visibleSettingsEntries(const std::vector<SettingsEntry>& entries,
                                                  SettingsGroup group, const UserSession& user,
                                                  const RouteAccess& access) {
    const UserRole role = UserRole::fromValue(user.role);
    std::vector<SettingsEntry> visible;
    for (const SettingsEntry& entry : entries) {
        if (entry.group != group || !access.hasRouteAccess(role, entry.route)) {
            continue;
        }
        // With no permission named, the role's access to the route decides alone; otherwise both
        // must hold.
        if (!entry.permission.isEmpty() && !user.hasPermission(entry.permission)) {
            continue;
        }
        visible.push_back(entry);
    }
    // Stable, so that entries of equal order stay as they were given.
    std::stable_sort(
        visible.begin(), visible.end(),
        [](const SettingsEntry& a, const SettingsEntry& b) { return a.order < b.order; });
    return visible;
}
