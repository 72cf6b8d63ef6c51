#pragma once

#include "core/errors/failure.h"
#include "core/errors/failure_message.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "l10n/app_localizations.h"

#include <QCoroTask>

#include <memory>
#include <optional>

// One deletion as the save dialog and the bulk runner run it: true when the server deleted the
// equipment; otherwise false, with the failure kept in `failure` for the dialog's words.
inline QCoro::Task<bool> equipmentDeletion(std::shared_ptr<EquipmentNotifier> equipment, int id,
                                           std::shared_ptr<std::optional<Failure>> failure) {
    const Result<void> deleted = co_await equipment->deleteEquipment(id);
    if (!deleted) {
        *failure = deleted.error();
        co_return false;
    }
    co_return true;
}

// The save dialog's words for a deletion that failed.
inline QString equipmentDeletionFailure(const std::optional<Failure>& failure) {
    return l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") +
           (failure ? failureMessage(l10n(), *failure)
                    : l10n().twin(u"erreur inconnue", u"unknown error"));
}
