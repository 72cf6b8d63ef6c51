#pragma once

#include "features/maintenances/domain/maintenance_use_cases.h"

#include <memory>

// Moves a job to a status, with what the change records (diagnostic, cost, notes…).
class UpdateMaintenanceStatus {
  public:
    // What may go with a status change; each absent one is left out of the request.
    struct Changes {
        std::optional<double> cout;
        std::optional<QString> deposantNom;
        std::optional<QString> deposantService;
        std::optional<QString> deposantTelephone;
        std::optional<QString> diagnostic;
        std::optional<QString> notes;
        std::optional<int> technicienId;
    };

    explicit UpdateMaintenanceStatus(std::shared_ptr<MaintenanceRepository> repository)
        : repository_(std::move(repository)) {}

    // The request body: "statut" always; "diagnostic" always (null when none, an empty text sent
    // empty); "notes" when given; "cout" when given and finite; the depositor's fields when given
    // and not empty; "technicien_id" when given.
    static QJsonObject body(MaintenanceStatus status, const Changes& changes);

    QCoro::Task<Result<Maintenance>> call(int id, MaintenanceStatus status, Changes changes) {
        return UpdateMaintenance(repository_).call(id, body(status, changes));
    }

  private:
    std::shared_ptr<MaintenanceRepository> repository_;
};
