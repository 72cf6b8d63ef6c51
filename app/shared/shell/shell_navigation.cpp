#include "shared/shell/shell_navigation.h"

#include "core/router/route_table.h"
#include "features/auth/domain/route_access.h"
#include "features/auth/domain/user_role.h"
#include "l10n/app_localizations.h"

namespace {

using G = ShellGlyph;

NavItem item(QString label, G icon, QString route, std::vector<NavItem> children = {},
             QString permission = {}) {
    return NavItem{std::move(label),     icon, icon, std::move(route), std::move(children),
                   std::move(permission)};
}

}  // namespace

std::vector<NavItem> sidebarNavItems(const AppLocalizations& l10n) {
    NavItem messages =
        item(l10n.twin(u"Messagerie", u"Messages"), G::chatBubble, QStringLiteral("/messagerie"));
    messages.icon = G::chatBubbleOutline;
    NavItem notifications =
        item(QStringLiteral("Notifications"), G::notifications, QStringLiteral("/notifications"));
    notifications.icon = G::notificationsNone;
    return {
        item(l10n.twin(u"Tableau de bord", u"Dashboard"), G::dashboard,
             QStringLiteral("/dashboard")),
        item(l10n.twin(u"Carte", u"Map"), G::map, QStringLiteral("/carte")),
        item(l10n.twin(u"Équipements", u"Equipment"), G::devices, QStringLiteral("/equipements"),
             {item(l10n.twin(u"Tous les équipements", u"All equipment"), G::list,
                   QStringLiteral("/equipements")),
              item(l10n.twin(u"Nouvel équipement", u"New equipment"), G::addCircle,
                   QStringLiteral("/equipements/nouveau"))}),
        item(l10n.twin(u"Maintenances", u"Maintenance"), G::build, QStringLiteral("/maintenances")),
        item(QStringLiteral("Tickets"), G::ticket, QStringLiteral("/tickets")),
        item(QStringLiteral("Interventions"), G::engineering, QStringLiteral("/interventions")),
        item(l10n.twin(u"Formations", u"Training"), G::school, QStringLiteral("/formations")),
        item(l10n.twin(u"Calendrier", u"Calendar"), G::calendarMonth,
             QStringLiteral("/calendrier")),
        item(QStringLiteral("Stock"), G::inventory, QStringLiteral("/stock"),
             {item(l10n.twin(u"Magasins", u"Warehouses"), G::store, QStringLiteral("/stock")),
              item(l10n.twin(u"Articles", u"Items"), G::category,
                   QStringLiteral("/stock/articles"))}),
        item(l10n.twin(u"Rapports", u"Reports"), G::assessment, QStringLiteral("/rapports")),
        item(QStringLiteral("Export"), G::fileDownload, QStringLiteral("/export")),
        item(QStringLiteral("Documents"), G::folder, QStringLiteral("/documents"),
             {item(QStringLiteral("Documents"), G::description, QStringLiteral("/documents")),
              item(QStringLiteral("Logiciels"), G::download,
                   QStringLiteral("/documents/logiciels"))}),
        item(QStringLiteral("Forum"), G::forum, QStringLiteral("/forum")),
        item(l10n.twin(u"Tutoriels", u"Tutorials"), G::menuBook, QStringLiteral("/tutoriels")),
        messages,
        notifications,
        item(QStringLiteral("Archives"), G::archive, QStringLiteral("/archives")),
        item(QStringLiteral("Structures"), G::accountBalance,
             QStringLiteral("/parametres/structures"), {}, QStringLiteral("structures.lire")),
        item(l10n.twin(u"Utilisateurs", u"Users"), G::people, QStringLiteral("/utilisateurs")),
        item(l10n.twin(u"Paramètres", u"Settings"), G::settings, QStringLiteral("/parametres")),
    };
}

std::vector<NavItem> drawerNavItems(const AppLocalizations& l10n) {
    return {
        item(l10n.twin(u"Tableau de bord", u"Dashboard"), G::dashboard,
             QStringLiteral("/dashboard")),
        item(l10n.twin(u"Carte", u"Map"), G::map, QStringLiteral("/carte")),
        item(l10n.twin(u"Calendrier", u"Calendar"), G::calendarMonth,
             QStringLiteral("/calendrier")),
        item(QStringLiteral("Stock"), G::inventory, QStringLiteral("/stock")),
        item(l10n.twin(u"Articles", u"Items"), G::category, QStringLiteral("/stock/articles")),
        item(QStringLiteral("Export"), G::fileDownload, QStringLiteral("/export")),
        item(l10n.twin(u"Équipements", u"Equipment"), G::devices, QStringLiteral("/equipements")),
        item(l10n.twin(u"Maintenances", u"Maintenance"), G::build, QStringLiteral("/maintenances")),
        item(QStringLiteral("Tickets"), G::ticket, QStringLiteral("/tickets")),
        item(QStringLiteral("Interventions"), G::engineering, QStringLiteral("/interventions")),
        item(l10n.twin(u"Formations", u"Training"), G::school, QStringLiteral("/formations")),
        item(l10n.twin(u"Rapports", u"Reports"), G::assessment, QStringLiteral("/rapports")),
        item(QStringLiteral("Documents"), G::folder, QStringLiteral("/documents")),
        item(QStringLiteral("Logiciels"), G::download, QStringLiteral("/documents/logiciels")),
        item(QStringLiteral("Forum"), G::forum, QStringLiteral("/forum")),
        item(l10n.twin(u"Tutoriels", u"Tutorials"), G::menuBook, QStringLiteral("/tutoriels")),
        item(l10n.twin(u"Messagerie", u"Messages"), G::chatBubble, QStringLiteral("/messagerie")),
        item(QStringLiteral("Notifications"), G::notifications, QStringLiteral("/notifications")),
        item(QStringLiteral("Archives"), G::archive, QStringLiteral("/archives")),
        item(QStringLiteral("Structures"), G::accountBalance,
             QStringLiteral("/parametres/structures"), {}, QStringLiteral("structures.lire")),
        item(l10n.twin(u"Utilisateurs", u"Users"), G::people, QStringLiteral("/utilisateurs")),
        item(l10n.twin(u"Paramètres", u"Settings"), G::settings, QStringLiteral("/parametres")),
    };
}

std::vector<NavItem> visibleNavItems(const std::vector<NavItem>& items,
                                     const std::optional<UserSession>& session) {
    std::vector<NavItem> visible;
    if (!session) {
        return visible;
    }
    const UserRole role = UserRole::fromValue(session->role);
    for (const NavItem& entry : items) {
        if (!hasRouteAccess(role, entry.route)) {
            continue;
        }
        if (!entry.permission.isEmpty() && !session->hasPermission(entry.permission)) {
            continue;
        }
        visible.push_back(entry);
    }
    return visible;
}

bool isSidebarEntryActive(const QString& route, const QString& location) {
    if (route == u"/dashboard") {
        return location == route;
    }
    return location.startsWith(route);
}

bool isDrawerEntryActive(const QString& route, const QString& location) {
    return location == route || location.startsWith(route + QLatin1Char('/'));
}

QString titleForRoute(const QString& location, const AppLocalizations& l10n) {
    if (location == u"/dashboard" || location == u"/") {
        return l10n.twin(u"Tableau de bord", u"Dashboard");
    }
    struct Row {
        const char16_t* prefix;
        const char16_t* fr;
        const char16_t* en;
    };
    static constexpr Row rows[] = {
        {u"/carte", u"Carte", u"Map"},
        {u"/calendrier", u"Calendrier", u"Calendar"},
        {u"/stock/articles", u"Articles", u"Items"},
        {u"/stock", u"Stock", u"Stock"},
        {u"/export", u"Export", u"Export"},
        {u"/messagerie", u"Messagerie", u"Messages"},
        {u"/notifications", u"Notifications", u"Notifications"},
        {u"/equipements", u"Équipements", u"Equipment"},
        {u"/maintenances", u"Maintenances", u"Maintenance"},
        {u"/tickets", u"Tickets", u"Tickets"},
        {u"/interventions", u"Interventions", u"Interventions"},
        {u"/formations", u"Formations", u"Training"},
        {u"/rapports", u"Rapports", u"Reports"},
        {u"/documents/logiciels", u"Logiciels", u"Logiciels"},
        {u"/documents", u"Documents", u"Documents"},
        {u"/forum", u"Forum", u"Forum"},
        {u"/tutoriels", u"Tutoriels", u"Tutorials"},
        {u"/archives", u"Archives", u"Archives"},
        {u"/parametres/structures", u"Structures", u"Structures"},
        {u"/utilisateurs", u"Utilisateurs", u"Users"},
        {u"/parametres", u"Paramètres", u"Settings"},
        {u"/profile", u"Profil", u"Profile"},
    };
    for (const Row& row : rows) {
        if (location.startsWith(QStringView(row.prefix))) {
            return l10n.twin(row.fr, row.en);
        }
    }
    return QStringLiteral("KORVANE");
}

std::optional<QString> backTargetFor(const QString& pattern, const QString& location) {
    const QString source = pattern.isEmpty() ? location : pattern;
    const QStringList pieces = source.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    const QString head = QLatin1Char('/') + pieces[0] + QLatin1Char('/') + pieces[1];
    if (head == u"/stock/articles" || head == u"/documents/logiciels") {
        return std::nullopt;
    }
    return QLatin1Char('/') + pieces[0];
}

QString routePatternOf(const RouteTable& table, const QString& location) {
    const std::optional<RouteMatch> match = table.match(location);
    if (!match) {
        return {};
    }
    QString pattern;
    for (const RouteMatchLevel& level : match->levels) {
        pattern += QLatin1Char('/') + level.route->pattern;
    }
    return pattern;
}
