#pragma once

#include "core/errors/result.h"
#include "features/suppliers/domain/fournisseur.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The supplier directory on the server. The whole directory comes in one answer, inactive
// suppliers included; writes are never queued: without the server they fail at once.
class FournisseurRepository {
  public:
    virtual ~FournisseurRepository() = default;

    virtual QCoro::Task<Result<QList<Fournisseur>>> getFournisseurs(
        std::optional<QString> search) = 0;
    // The supplier as the server stored it.
    virtual QCoro::Task<Result<Fournisseur>> createFournisseur(Fournisseur fournisseur) = 0;
    // `fournisseur` has its id.
    virtual QCoro::Task<Result<Fournisseur>> updateFournisseur(Fournisseur fournisseur) = 0;
    virtual QCoro::Task<Result<void>> deleteFournisseur(int id) = 0;
};
