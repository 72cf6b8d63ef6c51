#pragma once

#include "core/data/answer_reader.h"
#include "core/data/base_repository.h"
#include "features/maintenances/data/maintenance_local_data_source.h"
#include "features/maintenances/domain/maintenance_repository.h"

#include <memory>

class AppLogger;
class MaintenanceRemoteDataSource;
class WriteQueue;

// Reads the /maintenances answers into results, keeps the local cache of jobs up to date and
// answers from it when the server cannot answer (the page then says it came from the cache), and
// queues writes made without a connection. Logs under MAINTENANCES.
class MaintenanceRepositoryImpl final : public MaintenanceRepository, public BaseRepository {
  public:
    MaintenanceRepositoryImpl(std::shared_ptr<MaintenanceRemoteDataSource> remote,
                              std::shared_ptr<MaintenanceLocalDataSource> local,
                              std::shared_ptr<WriteQueue> queue, AppLogger& logger);

    QCoro::Task<Result<PaginatedMaintenances>> getMaintenances(
        int page, int perPage, std::optional<QString> statut, std::optional<QString> priorite,
        std::optional<QString> search) override;
    QCoro::Task<Result<MaintenanceRead>> getMaintenanceById(int id) override;
    QCoro::Task<Result<Maintenance>> createMaintenance(QJsonObject data) override;
    QCoro::Task<Result<Maintenance>> updateMaintenance(int id, QJsonObject data) override;
    QCoro::Task<Result<void>> deleteMaintenance(int id) override;
    QCoro::Task<Result<QString>> generateReceipt(int id) override;
    QCoro::Task<Result<QByteArray>> downloadReceipt(int id) override;

    // The message of a write queued for later.
    static QString queuedMessage();

    // A page the server gave, with the cache rows of its jobs; a failure when the answer is a
    // refusal or has another shape.
    struct ServerPage {
        PaginatedMaintenances page;
        QList<MaintenanceLocalDataSource::Entry> entries;
    };
    Result<ServerPage> readPage(const ApiResponse& response) const;

  private:
    // A refusal: the server's message when it gave a non-empty one, else an empty text and a
    // warning naming the operation.
    Failure refusal(const ApiResponse& response, const QString& operation) const;
    // Logged at error level with the operation's name; ServerFailure(unknown), no text.
    Failure unexpected(const QString& what, const QString& operation) const;
    QCoro::Task<Result<Maintenance>> write(QString method, int id, QJsonObject data);
    QCoro::Task<void> cacheOrLog(QList<MaintenanceLocalDataSource::Entry> entries,
                                 QString operation);

    std::shared_ptr<MaintenanceRemoteDataSource> remote_;
    std::shared_ptr<MaintenanceLocalDataSource> local_;
    AppLogger& logger_;
    AnswerReader answers_;
};
