#include "features/maintenances/presentation/maintenance_form_save.h"

#include "features/maintenances/presentation/maintenance_notifier.h"
#include "l10n/app_localizations.h"

namespace {

// A save's write to the server.
using MaintenanceWrite = std::function<QCoro::Task<Result<Maintenance>>()>;

// The write as the progress dialog runs it: how it ended (stored, kept in the offline queue,
// refused), for the dialog to say it and then for the form.
QCoro::Task<Result<void>> runMaintenanceWrite(MaintenanceWrite write) {
    const Result<Maintenance> answer = co_await write();
    if (!answer) {
        const Failure failure = answer.error();
        co_return fail(failure);
    }
    co_return ok();
}

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
SaveAction maintenanceWriteAction(MaintenanceWrite write) {
    return [write = std::move(write)] {
        return runMaintenanceWrite(write);
    };
}

// The save, kept out of lambdas: the action outlives the call that made it.
QCoro::Task<Result<void>> saveMaintenanceForm(QPointer<QWidget> page, MaintenanceWrite write,
                                              QString success, SaveProgressTimings timings) {
    if (!page) {
        co_return fail(ServerFailure());
    }
    SaveProgressOptions options;
    options.timings = timings;
    Result<void> saved = co_await showSaveProgressDialog(
        page, maintenanceWriteAction(std::move(write)), std::move(success), std::move(options));
    co_return saved;
}

FormModel::Save maintenanceFormSave(QPointer<QWidget> page, MaintenanceWrite write, QString success,
                                    SaveProgressTimings timings) {
    return [page, write = std::move(write), success = std::move(success), timings] {
        return saveMaintenanceForm(page, write, success, timings);
    };
}

MaintenanceWrite createWrite(std::shared_ptr<MaintenanceNotifier> notifier, QJsonObject body) {
    return [notifier = std::move(notifier), body = std::move(body)] {
        return notifier->createMaintenance(body);
    };
}

MaintenanceWrite updateWrite(std::shared_ptr<MaintenanceNotifier> notifier, int id, QString statut,
                             UpdateMaintenanceStatus::Changes changes) {
    return [notifier = std::move(notifier), id, statut = std::move(statut),
            changes = std::move(changes)] {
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
