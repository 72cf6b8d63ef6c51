#include "features/maintenances/presentation/maintenance_l10n.h"

#include "l10n/app_localizations.h"

QString MaintenanceL10n::maintenanceStatusLabel(const AppLocalizations& l10n,
                                                MaintenanceStatus status) {
    switch (status) {
        case MaintenanceStatus::recu:
            return l10n.twin(u"Reçu", u"Received");
        case MaintenanceStatus::enAttente:
            return l10n.twin(u"En attente", u"Pending");
        case MaintenanceStatus::enDiagnostic:
            return l10n.twin(u"En diagnostic", u"Diagnosing");
        case MaintenanceStatus::enReparation:
            return l10n.twin(u"En réparation", u"Under repair");
        case MaintenanceStatus::attentePiece:
            return l10n.twin(u"Attente de pièce", u"Waiting for part");
        case MaintenanceStatus::repare:
            return l10n.twin(u"Réparé", u"Repaired");
        case MaintenanceStatus::livre:
            return l10n.twin(u"Livré", u"Delivered");
        case MaintenanceStatus::nonReparable:
            return l10n.twin(u"Non réparable", u"Unrepairable");
    }
    return {};
}

QString MaintenanceL10n::maintenancePriorityLabel(const AppLocalizations& l10n,
                                                  MaintenancePriority priority) {
    switch (priority) {
        case MaintenancePriority::basse:
            return l10n.twin(u"Basse", u"Low");
        case MaintenancePriority::normale:
            return l10n.twin(u"Normale", u"Normal");
        case MaintenancePriority::haute:
            return l10n.twin(u"Haute", u"High");
        case MaintenancePriority::urgente:
            return l10n.twin(u"Urgente", u"Urgent");
    }
    return {};
}

QString MaintenanceL10n::maintenanceTechnicianName(const AppLocalizations& l10n,
                                                   const Maintenance& job) {
    if (!job.hasTechnicianName()) {
        return l10n.twin(u"Non assigné", u"Unassigned");
    }
    return job.technicienFullName();
}

QString MaintenanceL10n::cacheNotice(const AppLocalizations& l10n) {
    return l10n.twin(u"données du cache local", u"local cache data");
}

QString MaintenanceL10n::deletionQueued(const AppLocalizations& l10n) {
    return l10n.twin(u"Suppression mise en file d'attente — elle sera faite au retour en ligne.",
                     u"Deletion queued — it will be made when back online.");
}
