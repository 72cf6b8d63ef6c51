/*
 * Fetches the technicians of one structure and publishes them as a loading, filled or failed
 * state. refresh() numbers each request and load() compares that number after its wait, so only
 * the newest request writes its answer. agentsOf() reads the list out of the answer without
 * touching the object.
 */
#include "features/maintenances/presentation/maintenance_structure_agents.h"

#include "core/data/answer_reader.h"
#include "core/logging/app_logger.h"
#include "features/maintenances/data/maintenance_remote_data_source.h"

#include <QPointer>

MaintenanceStructureAgents::MaintenanceStructureAgents(
    std::shared_ptr<MaintenanceRemoteDataSource> remote, int structureId, QObject* parent)
    : QObject(parent),
      StateNotifier(MaintenanceStructureAgentsState{}),
      remote_(std::move(remote)),
      structureId_(structureId) {
    refresh();
}

void MaintenanceStructureAgents::refresh() {
    const quint64 ticket = ++ticket_;
    if (structureId_ <= 0) {
        setState(MaintenanceStructureAgentsState{});
        return;
    }
    setState(MaintenanceStructureAgentsState{true, {}, std::nullopt});
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped.
    load(ticket);
}

QList<MaintenanceStructureAgent> MaintenanceStructureAgents::agentsOf(const ApiResponse& response) {
    QList<MaintenanceStructureAgent> agents;
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(response.body);
    if (!envelope || !envelope->success || !envelope->data.isArray()) {
        return agents;
    }
    for (const JsonValue& item : envelope->data) {
        // An entry that is not an object is skipped, so one bad entry does not cost the rest of
        // the list.
        if (!item.isObject()) {
            continue;
        }
        MaintenanceStructureAgent agent;
        agent.id = item["id"].integer();
        agent.nomComplet = item["nom_complet"].text();
        if (!item["telephone"].isAbsent()) {
            agent.telephone = item["telephone"].text();
        }
        agents.append(agent);
    }
    return agents;
}

QCoro::Task<void> MaintenanceStructureAgents::load(quint64 ticket) {
    QPointer<MaintenanceStructureAgents> self(this);
    // This copy keeps the data source alive if the notifier is destroyed during the request.
    const std::shared_ptr<MaintenanceRemoteDataSource> remote = remote_;
    ApiResult<ApiResponse> answer = co_await remote->getTechniciansForStructure(structureId_);
    // `self` is tested first, as the ticket cannot be read once the object has gone. If refresh()
    // runs twice, the first answer finds 1 against 2 and is dropped.
    if (!self || ticket != self->ticket_) {
        co_return;
    }
    MaintenanceStructureAgentsState next;
    if (answer) {
        next.agents = agentsOf(*answer);
    } else {
        const AnswerReader reader(QStringLiteral("MAINTENANCES"), AppLogger::instance());
        next.error = reader.failureOf(
            answer.error(), FailureRules::named(QStringLiteral("Chargement des techniciens")));
    }
    self->setState(next);
}
