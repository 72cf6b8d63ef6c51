/*
 * Supplies the texts and callbacks for deleting a job, and the closing words of a status change.
 * Nothing here keeps state. The deletion is handed over as a callable, so the write starts only
 * when its receiver calls it, and the report's messages are likewise worked out when an outcome
 * calls for them.
 */
#include "features/maintenances/presentation/maintenance_actions.h"

#include "core/errors/failure_message.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/kit/write_run.h"

namespace {

QCoro::Task<Result<void>> deleteMaintenanceJob(std::shared_ptr<MaintenanceNotifier> jobs, int id) {
    return jobs->deleteMaintenance(id);
}

}  // namespace

ConfirmQuestion MaintenanceActions::deletionQuestion(const Maintenance& job) {
    const AppLocalizations& t = l10n();
    ConfirmQuestion question;
    question.title = t.twin(u"Supprimer cette maintenance ?", u"Delete this maintenance?");
    question.text = t.twin(u"La maintenance ", u"Maintenance ") +
                    job.numeroRecu.value_or(t.twin(u"N/R", u"N/A")) +
                    t.twin(u" sera supprimée.", u" will be deleted.");
    question.confirmText = t.twin(u"Supprimer", u"Delete");
    question.cancelText = t.twin(u"Annuler", u"Cancel");
    question.destructive = true;
    return question;
}

SaveAction MaintenanceActions::deletion(std::shared_ptr<MaintenanceNotifier> maintenances, int id) {
    // The closure owns a share of the notifier, so the notifier lives as long as the action is
    // kept, even when the page that asked is gone.
    return [maintenances = std::move(maintenances), id] {
        return deleteMaintenanceJob(maintenances, id);
    };
}

SaveProgressOptions MaintenanceActions::deletionReport() {
    SaveProgressOptions options;
    options.refusalMessage = [](const Failure& failure) -> std::optional<QString> {
        return l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") +
               failureMessage(l10n(), failure);
    };
    // Queued, not failed: it is sent when the server is back.
    options.queuedMessage = [](const Failure&) -> std::optional<QString> {
        return MaintenanceL10n::deletionQueued(l10n());
    };
    return options;
}

QString MaintenanceActions::deleted() {
    return l10n().twin(u"Maintenance supprimée", u"Maintenance deleted");
}

QString MaintenanceActions::statusEnding(const Result<Maintenance>& updated, bool* isError) {
    *isError = false;
    // A queued write arrives as an error too, so its words come from updated.error() while isError
    // stays false. Only a refused one leaves the switch and reaches the line that sets isError to
    // true.
    switch (writeEnding(updated)) {
        case WriteEnding::stored:
            return l10n().twin(u"Maintenance mise à jour avec succès",
                               u"Maintenance updated successfully");
        case WriteEnding::queued:
            return failureMessage(l10n(), updated.error());
        case WriteEnding::refused:
            break;
    }
    *isError = true;
    return l10n().twin(u"Impossible de mettre à jour le statut", u"Could not update the status");
}
