#pragma once

#include "core/errors/failure.h"
#include "core/network/api_response.h"
#include "core/providers/state_notifier.h"
#include "features/maintenances/domain/maintenance_structure_agent.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class MaintenanceRemoteDataSource;

struct MaintenanceStructureAgentsState {
    bool isLoading = false;
    QList<MaintenanceStructureAgent> agents;
    // The request failed (no connection, an error status); the list is then empty.
    std::optional<Failure> error;

    bool operator==(const MaintenanceStructureAgentsState&) const = default;
};

// The technicians of one structure, asked of the server as soon as this is made (nothing is asked
// without a structure: the list is empty). A refused answer is an empty list; a failed request is
// the error state until refresh() asks again.
class MaintenanceStructureAgents : public QObject,
                                   public StateNotifier<MaintenanceStructureAgentsState> {
    Q_OBJECT
  public:
    // `structureId` 0 or less: no structure.
    MaintenanceStructureAgents(std::shared_ptr<MaintenanceRemoteDataSource> remote, int structureId,
                               QObject* parent = nullptr);

    int structureId() const { return structureId_; }
    // Asks again; the answer of an earlier request still in flight is dropped.
    void refresh();

    // The technicians of an answer that succeeded: the objects of its `data` list, in order.
    static QList<MaintenanceStructureAgent> agentsOf(const ApiResponse& response);

  private:
    QCoro::Task<void> load(quint64 ticket);

    std::shared_ptr<MaintenanceRemoteDataSource> remote_;
    int structureId_;
    quint64 ticket_ = 0;
};
