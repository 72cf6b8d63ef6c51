/*
 * Supplies maintenance wording in the language of the localizations passed in. Status and priority
 * labels come from their shared tables, while the other texts are given here as French and English
 * pairs.
 */
#include "features/maintenances/presentation/maintenance_l10n.h"

#include "l10n/app_localizations.h"

QString MaintenanceL10n::maintenanceStatusLabel(const AppLocalizations& l10n,
                                                MaintenanceStatus status) {
    return maintenanceStatuses.label(status, l10n);
}

QString MaintenanceL10n::maintenancePriorityLabel(const AppLocalizations& l10n,
                                                  MaintenancePriority priority) {
    return maintenancePriorities.label(priority, l10n);
}

QString MaintenanceL10n::maintenanceTechnicianName(const AppLocalizations& l10n,
                                                   const Maintenance& job) {
    // The name is tested first so that a job without one yields a readable text; the list page's
    // technician column calls technicienFullName directly and does not get this wording.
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
