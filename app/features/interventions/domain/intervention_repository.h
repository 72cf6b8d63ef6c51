#pragma once

#include "core/data/paginated.h"
#include "core/errors/result.h"
#include "features/interventions/domain/intervention.h"
#include "features/interventions/domain/intervention_stats.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>

#include <optional>

using PaginatedInterventions = Paginated<Intervention>;

// The interventions on the server. Writes are never queued for later: without a connection they
// fail at once. Failure messages are the screens' texts (French).
class InterventionRepository {
  public:
    static constexpr int kPageSize = 8;

    virtual ~InterventionRepository() = default;

    virtual QCoro::Task<Result<PaginatedInterventions>> getInterventions(
        int page, int perPage, std::optional<QString> search, std::optional<QString> statut,
        std::optional<QString> type) = 0;
    virtual QCoro::Task<Result<Intervention>> getInterventionById(int id) = 0;
    virtual QCoro::Task<Result<Intervention>> createIntervention(QJsonObject body) = 0;
    virtual QCoro::Task<Result<Intervention>> updateIntervention(int id, QJsonObject body) = 0;
    virtual QCoro::Task<Result<void>> deleteIntervention(int id) = 0;
    virtual QCoro::Task<Result<Intervention>> startIntervention(int id) = 0;
    virtual QCoro::Task<Result<Intervention>> completeIntervention(int id, QJsonObject body) = 0;
    virtual QCoro::Task<Result<QList<Intervention>>> getToday() = 0;
    virtual QCoro::Task<Result<InterventionStats>> getStats() = 0;
    // The list as a file made by the server ("pdf" or "csv"): for the filters' status and search,
    // or for the given ids only when there are any. The type is never sent.
    virtual QCoro::Task<Result<QByteArray>> exportInterventions(QString format,
                                                                std::optional<QString> statut,
                                                                std::optional<QString> search,
                                                                QList<int> ids) = 0;
};
