#include "features/users/presentation/settings_catalog.h"

#include "features/auth/domain/route_access.h"
#include "features/auth/domain/user_session.h"
#include "features/equipments/equipment_paths.h"
#include "features/interventions/intervention_paths.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/offline/presentation/offline_state.h"
#include "features/services/domain/service_abilities.h"
#include "features/software/software_paths.h"
#include "features/structures/structure_paths.h"
#include "features/suppliers/supplier_paths.h"
#include "features/tickets/ticket_paths.h"
#include "features/users/user_paths.h"
#include "shared/navigation/app_paths.h"

namespace {

const QString kStructuresPermission = QStringLiteral("structures.lire");

}  // namespace

QList<SettingsLink> SettingsCatalog::administrationLinks(const AppLocalizations& l10n,
                                                         const UserSession& user,
                                                         const RouteAccess& access) {
    QList<SettingsLink> links;
    const UserRole role = UserRole::fromValue(user.role);
    if (access.hasRouteAccess(role, UserPaths::list())) {
        links.append({UserGlyph::person, l10n.twin(u"Gestion des utilisateurs", u"User management"),
                      l10n.twin(u"Comptes, rôles et rattachements des agents",
                                u"Agent accounts, roles and assignments"),
                      UserPaths::list(), false});
    }
    if (user.hasPermission(QStringLiteral("logiciels.gerer"))) {
        links.append({UserGlyph::code, l10n.twin(u"Gestion des logiciels", u"Software management"),
                      l10n.twin(u"Ajouter ou modifier les logiciels à télécharger",
                                u"Add or edit downloadable software"),
                      SoftwarePaths::list(), false});
    }
    if (user.may(ServiceAbility::manage)) {
        links.append({UserGlyph::accountTree,
                      l10n.twin(u"Gestion des services", u"Service management"),
                      l10n.twin(u"Services par DREN — numérotation des équipements",
                                u"Services by DREN — equipment numbering"),
                      QStringLiteral("/parametres/services"), true});
    }
    if (user.hasPermission(kStructuresPermission)) {
        links.append({UserGlyph::building,
                      l10n.twin(u"Gestion des structures", u"Structure management"),
                      l10n.twin(u"Liste des structures de votre DREN (import Excel/CSV)",
                                u"List of your DREN's structures (Excel/CSV import)"),
                      StructurePaths::list(), true});
    }
    if (user.hasPermission(QStringLiteral("equipements.lire"))) {
        links.append({UserGlyph::truck,
                      l10n.twin(u"Gestion des fournisseurs", u"Supplier management"),
                      l10n.twin(u"Ajouter, modifier ou supprimer les fournisseurs d'équipements",
                                u"Add, edit or delete equipment suppliers"),
                      SupplierPaths::list(), true});
    }
    return links;
}

QList<SettingsLink> SettingsCatalog::quickNavLinks(const AppLocalizations& l10n,
                                                   const UserSession& user,
                                                   const RouteAccess& access) {
    const auto link = [](UserGlyph glyph, const QString& label, const QString& route) {
        return SettingsLink{glyph, label, QString(), route, false};
    };
    QList<SettingsLink> all{
        link(UserGlyph::dashboard, l10n.twin(u"Tableau de bord", u"Dashboard"),
             AppPaths::dashboard()),
        link(UserGlyph::devices, l10n.twin(u"Équipements", u"Equipment"), EquipmentPaths::list()),
        link(UserGlyph::wrench, l10n.twin(u"Maintenances", u"Maintenance"),
             MaintenancePaths::list()),
        link(UserGlyph::ticket, QStringLiteral("Tickets"), TicketPaths::list()),
        link(UserGlyph::helmet, QStringLiteral("Interventions"), InterventionPaths::list()),
        link(UserGlyph::school, l10n.twin(u"Formations", u"Training"),
             QStringLiteral("/formations")),
        link(UserGlyph::barChart, l10n.twin(u"Rapports", u"Reports"), QStringLiteral("/rapports")),
        link(UserGlyph::description, QStringLiteral("Documents"), QStringLiteral("/documents")),
        link(UserGlyph::code, QStringLiteral("Logiciels"), SoftwarePaths::list()),
        link(UserGlyph::forum, QStringLiteral("Forum"), QStringLiteral("/forum")),
        link(UserGlyph::book, l10n.twin(u"Tutoriels", u"Tutorials"), QStringLiteral("/tutoriels")),
        link(UserGlyph::archive, QStringLiteral("Archives"), QStringLiteral("/archives")),
    };
    if (user.hasPermission(kStructuresPermission)) {
        all.append(link(UserGlyph::building, QStringLiteral("Structures"), StructurePaths::list()));
    }
    const UserRole role = UserRole::fromValue(user.role);
    QList<SettingsLink> allowed;
    for (const SettingsLink& entry : all) {
        if (access.hasRouteAccess(role, entry.route)) {
            allowed.append(entry);
        }
    }
    return allowed;
}

QString SettingsCatalog::initials(const QString& fullName) {
    const QStringList words = fullName.trimmed().split(u' ');
    QString letters;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        // An empty word (two spaces in a row) still counts as one of the two.
        if (!words[i].isEmpty()) {
            letters += words[i].at(0);
        }
    }
    return letters.toUpper();
}

QString SettingsCatalog::connectionLine(const AppLocalizations& l10n, const OfflineState& offline) {
    QStringList parts;
    parts.append(offline.isOnline ? l10n.twin(u"En ligne", u"Online")
                                  : l10n.twin(u"Hors ligne", u"Offline"));
    if (offline.pendingCount > 0) {
        parts.append(QString::number(offline.pendingCount) +
                     l10n.twin(u" élément(s) en attente de synchronisation",
                               u" item(s) awaiting synchronization"));
    }
    if (offline.lastSyncAt) {
        parts.append(
            l10n.twin(u"Dernière sync : ", u"Last sync: ") +
            offline.lastSyncAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    return parts.join(QStringLiteral(" · "));
}
