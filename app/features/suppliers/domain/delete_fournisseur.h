#pragma once

#include "features/suppliers/domain/fournisseur_repository.h"

#include <memory>

// Deletes a supplier; the equipment linked to it keeps the link.
class DeleteFournisseur {
  public:
    explicit DeleteFournisseur(std::shared_ptr<FournisseurRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<void>> call(int id) const { return repository_->deleteFournisseur(id); }

  private:
    std::shared_ptr<FournisseurRepository> repository_;
};
