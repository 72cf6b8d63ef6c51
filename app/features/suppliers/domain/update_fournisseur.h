#pragma once

#include "features/suppliers/domain/fournisseur_repository.h"

#include <memory>

// Updates a supplier that has its id; answers it as stored.
class UpdateFournisseur {
  public:
    explicit UpdateFournisseur(std::shared_ptr<FournisseurRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<Fournisseur>> call(Fournisseur fournisseur) const {
        return repository_->updateFournisseur(std::move(fournisseur));
    }

  private:
    std::shared_ptr<FournisseurRepository> repository_;
};
