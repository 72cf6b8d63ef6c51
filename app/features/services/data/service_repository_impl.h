#pragma once

#include "core/data/answer_reader.h"
#include "features/services/domain/service_repository.h"

#include <memory>

class AppLogger;
class ServiceRemoteDataSource;

// The services referential through the /services calls. A refused answer gets the operation's
// own text; an error answer the server's message (or its first field message), else the
// operation's text and the client's description; an answer whose data cannot be read
// "Erreur: " and what was wrong. The listing does not read error answers: "Erreur: " and the
// client's description. No network is NetworkFailure; nothing is queued.
class ServiceRepositoryImpl : public ServiceRepository {
  public:
    ServiceRepositoryImpl(std::shared_ptr<ServiceRemoteDataSource> remote, AppLogger& logger);

    QCoro::Task<Result<Paginated<Service>>> getServices(int page, int perPage,
                                                        std::optional<QString> search,
                                                        std::optional<bool> actif) override;
    QCoro::Task<Result<ServiceStats>> getStats() override;
    QCoro::Task<Result<Service>> createService(Service service) override;
    QCoro::Task<Result<Service>> updateService(Service service) override;
    QCoro::Task<Result<void>> deleteService(int id) override;
    QCoro::Task<Result<ServiceImportReport>> importServices(QByteArray bytes,
                                                            QString fileName) override;
    QCoro::Task<Result<QByteArray>> downloadTemplate() override;
    QCoro::Task<Result<QByteArray>> downloadExport(QString format, std::optional<QString> search,
                                                   std::optional<bool> actif) override;

  private:
    Result<Service> storedService(const ApiResult<ApiResponse>& answer,
                                  const FailureRules& rules) const;
    Result<QByteArray> bytesOf(ApiResult<QByteArray> answer, const FailureRules& rules) const;

    std::shared_ptr<ServiceRemoteDataSource> remote_;
    AnswerReader answers_;
};
