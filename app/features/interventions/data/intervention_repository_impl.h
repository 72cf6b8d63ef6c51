#pragma once

#include "core/data/answer_reader.h"
#include "features/interventions/domain/intervention_repository.h"

#include <memory>

class AppLogger;
class InterventionRemoteDataSource;

// Reads the /interventions answers into results, each operation's failure in its own words.
// Nothing is queued: a write without a connection fails at once, with the client's description.
class InterventionRepositoryImpl final : public InterventionRepository {
  public:
    InterventionRepositoryImpl(std::shared_ptr<InterventionRemoteDataSource> remote,
                               AppLogger& logger);

    QCoro::Task<Result<PaginatedInterventions>> getInterventions(
        int page, int perPage, std::optional<QString> search, std::optional<QString> statut,
        std::optional<QString> type) override;
    QCoro::Task<Result<Intervention>> getInterventionById(int id) override;
    QCoro::Task<Result<Intervention>> createIntervention(QJsonObject body) override;
    QCoro::Task<Result<Intervention>> updateIntervention(int id, QJsonObject body) override;
    QCoro::Task<Result<void>> deleteIntervention(int id) override;
    QCoro::Task<Result<Intervention>> startIntervention(int id) override;
    QCoro::Task<Result<Intervention>> completeIntervention(int id, QJsonObject body) override;
    QCoro::Task<Result<QList<Intervention>>> getToday() override;
    QCoro::Task<Result<InterventionStats>> getStats() override;
    QCoro::Task<Result<QByteArray>> exportInterventions(QString format,
                                                        std::optional<QString> statut,
                                                        std::optional<QString> search,
                                                        QList<int> ids) override;

    // The statistics object: `total` and each row's `total` truncated, missing parts 0 or empty;
    // none when a part has another JSON type.
    static std::optional<InterventionStats> statsOf(const JsonValue& data);

  private:
    // How one operation words a refusal (`refused`, or the server's message first when
    // `serverMessageFirst`) and a call that got no answer to read (`prefix` + the client's text).
    struct Words {
        QString refused;
        QString prefix;
        bool serverMessageFirst = false;
    };
    static FailureRules rulesOf(const Words& words);
    // The prefix and the client's description of the error; a refusal's field messages go with
    // it, for a form to show under its fields.
    Failure callFailure(const ApiError& error, const Words& words) const;
    Result<Intervention> itemOf(const ApiResult<ApiResponse>& answer, const Words& words) const;

    std::shared_ptr<InterventionRemoteDataSource> remote_;
    AnswerReader answers_;
};
