/*
 * Loads one structure's technicians into an observable state, starting from the constructor. An
 * answer is kept only if the object still exists and no later refresh has begun.
 */
#include "features/tickets/presentation/ticket_structure_agents.h"

TicketStructureAgents::TicketStructureAgents(std::shared_ptr<TicketRepository> repository,
                                             int structureId)
    : StateNotifier<TicketStructureAgentsState>(TicketStructureAgentsState{}),
      repository_(std::move(repository)),
      structureId_(structureId) {
    if (structureId_ > 0) {
        refresh();
    }
}

QCoro::Task<void> TicketStructureAgents::refresh() {
    if (structureId_ <= 0) {
        co_return;
    }
    // Expires with the object, so it must be tested before any member is read after the wait.
    const std::weak_ptr<int> alive = alive_;
    // If a second refresh starts, generation_ goes from 1 to 2 and the first answer, holding 1, is
    // dropped.
    const quint64 ticket = ++generation_;
    TicketStructureAgentsState loading = state();
    loading.isLoading = true;
    loading.error.reset();
    setState(std::move(loading));
    const std::shared_ptr<TicketRepository> repository = repository_;
    Result<QList<TicketStructureTechnician>> answer =
        co_await repository->getStructureTechnicians(structureId_);
    if (alive.expired() || ticket != generation_) {
        co_return;
    }
    // A fresh state also ends the loading; after a failure the technician list is empty.
    TicketStructureAgentsState next;
    if (answer) {
        next.technicians = *answer;
    } else {
        next.error = answer.error();
    }
    setState(std::move(next));
}
