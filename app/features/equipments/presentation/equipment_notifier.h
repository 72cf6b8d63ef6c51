#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/equipments/presentation/equipment_list_controller.h"
#include "features/equipments/presentation/equipment_state.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <memory>

class AuthNotifier;
class EquipmentRepository;

// The equipment operations beside the list's page: the detail, the figures, the lookups, and the
// deletion (which takes the equipment out of the list's page and total).
//
// Each load writes only its own fields into the state current when it ends; a failure leaves the
// previous values and goes to the load's own error (`statsError`, `categoriesError`,
// `suppliersError`; `error` for the detail and the writes), which the next run of that load
// clears. The state is emptied when the session ends, and an
// answer that arrives afterwards is dropped.
class EquipmentNotifier : public QObject, public StateNotifier<EquipmentState> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<EquipmentRepository> repository;
        std::shared_ptr<EquipmentListController> list;
        std::shared_ptr<AuthNotifier> auth;  // may be absent in tests
    };

    explicit EquipmentNotifier(Dependencies dependencies, QObject* parent = nullptr);

    QCoro::Task<void> loadEquipmentById(int id);
    QCoro::Task<void> loadStats();
    QCoro::Task<void> loadCategories();
    QCoro::Task<void> loadSuppliers();
    // Stored: a created equipment goes first in the list's page; an updated one replaces its row
    // and becomes the selected equipment (the detail shows it). A failure is answered and kept in
    // `error`; a write queued for want of network is a failure with the code offlineQueued.
    QCoro::Task<Result<Equipment>> createEquipment(QJsonObject body);
    QCoro::Task<Result<Equipment>> updateEquipment(int id, QJsonObject body);
    // Stored: the equipment leaves the list's page and total. A failure as above.
    QCoro::Task<Result<void>> deleteEquipment(int id);

    // Moves on when the signed-in account changes: a write that ends afterwards touches nothing.
    quint64 writeEpoch() const { return session_; }

    // The first category of each name (trimmed, any case), in the server's order.
    static QList<EquipmentCategory> uniqueByLibelle(const QList<EquipmentCategory>& categories);

  private:
    void onSignedOut();
    quint64 listEpoch() const;
    bool listStillAt(quint64 epoch) const;
    void recordFailure(const Failure& failure);
    void applyUpdated(const Equipment& saved, quint64 epoch);

    Dependencies deps_;
    quint64 session_ = 0;
    quint64 detail_ = 0;
    Subscription authSubscription_;
};
