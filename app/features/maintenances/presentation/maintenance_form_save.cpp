/*
 * Turns the filled-in form into a save action: a missing job leads to a creation, a given one to
 * an update. The choice becomes a callable that owns all it needs, and dialogFormSave wraps it
 * with the page, the success text and the timings. Building the action sends nothing; the notifier
 * is called when the callable runs.
 */
#include "features/maintenances/presentation/maintenance_form_save.h"

#include "features/maintenances/presentation/maintenance_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/dialog_form_save.h"

namespace {

// A save's write to the server.
using MaintenanceWrite = std::function<QCoro::Task<Result<Maintenance>>()>;

FormModel::Save maintenanceFormSave(QPointer<QWidget> page, MaintenanceWrite write, QString success,
                                    SaveProgressTimings timings) {
    return dialogFormSave(std::move(page), saveActionOf<Maintenance>(std::move(write)),
                          std::move(success), timings);
}

// The body is copied into each call rather than moved out of the closure, so the callable can run
// again with the same content. The shared pointer keeps the notifier alive as long as the closure
// exists.
MaintenanceWrite createWrite(std::shared_ptr<MaintenanceNotifier> notifier, QJsonObject body) {
    return [notifier = std::move(notifier), body = std::move(body)] {
        return notifier->createMaintenance(body);
    };
}

MaintenanceWrite updateWrite(std::shared_ptr<MaintenanceNotifier> notifier, int id, QString statut,
                             UpdateMaintenanceStatus::Changes changes) {
    return [notifier = std::move(notifier), id, statut = std::move(statut),
            changes = std::move(changes)] {
        // Cost and diagnostic are passed twice because updateStatus overwrites those two fields of
        // its last argument with the separate ones; leaving them empty here would drop the user's
        // edits.
        return notifier->updateStatus(id, statut, changes.cout, changes.diagnostic, changes);
    };
}

}  // namespace

FormModel::Save MaintenanceFormSave::of(QPointer<QWidget> page,
                                        std::shared_ptr<MaintenanceNotifier> maintenances,
                                        const std::optional<Maintenance>& job,
                                        const MaintenanceFormBody::Values& values,
                                        SaveProgressTimings timings) {
    if (job) {
        // The changes are worked out now, from the form's values against the job, not when the
        // write runs. The status travels as its text, which updateStatus turns back into the enum.
        return maintenanceFormSave(std::move(page),
                                   updateWrite(std::move(maintenances), job->id.value_or(0),
                                               MaintenanceStatuses::value(job->statut),
                                               MaintenanceFormBody::updateChanges(values, *job)),
                                   l10n().twin(u"Maintenance mise à jour avec succès",
                                               u"Maintenance updated successfully"),
                                   timings);
    }
    return maintenanceFormSave(
        std::move(page),
        createWrite(std::move(maintenances), MaintenanceFormBody::createBody(values)),
        l10n().twin(u"Maintenance créée avec succès", u"Maintenance created successfully"),
        timings);
}
