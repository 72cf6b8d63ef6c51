/*
 * Forwards a new supplier to the repository and hands back its task as it is, so the stored
 * supplier or the failure reaches the caller unchanged.
 */
#pragma once

#include "features/suppliers/domain/fournisseur_repository.h"

#include <memory>

// Creates a supplier; answers it as stored.
class CreateFournisseur {
  public:
    explicit CreateFournisseur(std::shared_ptr<FournisseurRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<Fournisseur>> call(Fournisseur fournisseur) const {
        return repository_->createFournisseur(std::move(fournisseur));
    }

  private:
    std::shared_ptr<FournisseurRepository> repository_;
};
