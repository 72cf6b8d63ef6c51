#pragma once

#include "core/data/answer_reader.h"
#include "core/data/base_repository.h"
#include "features/equipments/domain/equipment_repository.h"

#include <memory>

class AppLogger;
class Clock;
class EquipmentRemoteDataSource;
class WriteQueue;

// The inventory through the /equipements calls: every answer read by the same rules (a refusal
// says the server's message, or nothing with a warning; no network is NetworkFailure; anything
// else is logged and unknown), under the log tag EQUIPMENTS. Writes that fail for want of network
// go to the offline queue, and say "queued" only when a row was written.
class EquipmentRepositoryImpl : public EquipmentRepository, public BaseRepository {
  public:
    EquipmentRepositoryImpl(std::shared_ptr<EquipmentRemoteDataSource> remote,
                            std::shared_ptr<WriteQueue> queue, std::shared_ptr<const Clock> clock,
                            AppLogger& logger);

    QCoro::Task<Result<Paginated<Equipment>>> getEquipments(EquipmentFilters filters,
                                                            int page) override;
    QCoro::Task<Result<Equipment>> getEquipmentById(int id) override;
    QCoro::Task<Result<Equipment>> createEquipment(QJsonObject data) override;
    QCoro::Task<Result<Equipment>> updateEquipment(int id, QJsonObject data) override;
    QCoro::Task<Result<void>> deleteEquipment(int id) override;
    QCoro::Task<Result<EquipmentStats>> getStats() override;
    QCoro::Task<Result<QList<EquipmentSupplier>>> getSuppliers() override;
    QCoro::Task<Result<QList<EquipmentCategory>>> getCategories() override;
    QCoro::Task<Result<EquipmentNextNumber>> nextInventoryNumber(int serviceId) override;
    QCoro::Task<Result<QByteArray>> exportEquipments(ExportKind kind, EquipmentFilters filters,
                                                     QList<int> ids) override;
    QCoro::Task<Result<EquipmentImportReport>> importEquipments(QByteArray bytes,
                                                                QString fileName) override;
    QCoro::Task<Result<QByteArray>> downloadTemplate() override;

    // The message an equipment write answers when it was put in the offline queue.
    static QString queuedMessage();

  private:
    Result<EquipmentImportReport> importReportOf(const ApiResult<ApiResponse>& answer) const;
    QCoro::Task<Result<Equipment>> write(QString method, QString endpoint, QJsonObject data,
                                         QString operation);

    std::shared_ptr<EquipmentRemoteDataSource> remote_;
    std::shared_ptr<const Clock> clock_;
    AnswerReader answers_;
};
