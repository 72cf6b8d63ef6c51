#pragma once

#include "core/errors/failure.h"
#include "core/providers/state_notifier.h"
#include "features/tickets/domain/ticket_repository.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

// The technicians of one structure, as the assignment of a ticket offers them.
struct TicketStructureAgentsState {
    bool isLoading = false;
    std::optional<Failure> error;  // the request failed (the dialog offers a retry)
    QList<TicketStructureTechnician> technicians;

    bool operator==(const TicketStructureAgentsState&) const = default;
};

// The technicians of one structure, fetched once when made (one per structure id, released when
// no screen holds it). Without a structure (id 0 or less) there are none and nothing is asked.
class TicketStructureAgents : public StateNotifier<TicketStructureAgentsState> {
  public:
    TicketStructureAgents(std::shared_ptr<TicketRepository> repository, int structureId);

    int structureId() const { return structureId_; }
    // Asks again (after a failure).
    QCoro::Task<void> refresh();

  private:
    std::shared_ptr<TicketRepository> repository_;
    int structureId_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    quint64 generation_ = 0;
};
