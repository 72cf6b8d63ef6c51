#pragma once

#include "features/suppliers/domain/fournisseur_repository.h"

#include <memory>

// The whole directory, with the server-side search when one is given.
class GetFournisseurs {
  public:
    explicit GetFournisseurs(std::shared_ptr<FournisseurRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<QList<Fournisseur>>> call(std::optional<QString> search) const {
        return repository_->getFournisseurs(std::move(search));
    }

  private:
    std::shared_ptr<FournisseurRepository> repository_;
};
