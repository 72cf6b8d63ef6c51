/*
 * Answers like a device without a connection for create, update and delete, which fail at once
 * with OfflineFailure and drop their arguments, and passes lists, details and receipts on to a
 * wrapped repository. Nothing is stored in any queue.
 */
#pragma once

#include "features/maintenances/domain/maintenance_repository.h"

#include <memory>

// Writes that go to the offline queue, as the repository answers without a connection; reads
// from the real repository.
class QueuingRepository final : public MaintenanceRepository {
  public:
    explicit QueuingRepository(std::shared_ptr<MaintenanceRepository> real)
        : real_(std::move(real)) {}
    QCoro::Task<Result<PaginatedMaintenances>> getMaintenances(
        int page, int perPage, std::optional<QString> statut, std::optional<QString> priorite,
        std::optional<QString> search) override {
        // Not a coroutine: the wrapped repository's task is handed back as it is.
        return real_->getMaintenances(page, perPage, statut, priorite, search);
    }
    QCoro::Task<Result<MaintenanceRead>> getMaintenanceById(int id) override {
        return real_->getMaintenanceById(id);
    }
    QCoro::Task<Result<Maintenance>> createMaintenance(QJsonObject) override {
        co_return fail(OfflineFailure());
    }
    QCoro::Task<Result<Maintenance>> updateMaintenance(int, QJsonObject) override {
        co_return fail(OfflineFailure());
    }
    QCoro::Task<Result<void>> deleteMaintenance(int) override { co_return fail(OfflineFailure()); }
    // Receipts are passed on too, so they can still succeed while writes are queued.
    QCoro::Task<Result<QString>> generateReceipt(int id) override {
        return real_->generateReceipt(id);
    }
    QCoro::Task<Result<QByteArray>> downloadReceipt(int id) override {
        return real_->downloadReceipt(id);
    }

  private:
    // Must not be null, since reads and receipts go straight through it.
    std::shared_ptr<MaintenanceRepository> real_;
};
