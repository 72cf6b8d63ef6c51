#pragma once

#include "core/errors/failure.h"
#include "core/errors/failure_message.h"
#include "core/errors/result.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "l10n/app_localizations.h"

#include <QCoroTask>

#include <memory>
#include <optional>

// One deletion as the save dialog and the bulk runner run it, holding the notifier until it ends:
// how the write ended (stored, kept in the offline queue, refused), for the dialog to say it.
inline QCoro::Task<Result<void>> equipmentDeletion(std::shared_ptr<EquipmentNotifier> equipment,
                                                   int id) {
    Result<void> deleted = co_await equipment->deleteEquipment(id);
    co_return deleted;
}

// The save dialog's words for a deletion that was refused.
inline std::optional<QString> equipmentDeletionFailure(const Failure& failure) {
    return l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") +
           failureMessage(l10n(), failure);
}
