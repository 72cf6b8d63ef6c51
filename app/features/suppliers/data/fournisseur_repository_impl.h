#pragma once

#include "core/data/answer_reader.h"
#include "features/suppliers/domain/fournisseur_repository.h"

#include <memory>

class AppLogger;
class FournisseurRemoteDataSource;

// The supplier directory through the /fournisseurs calls. Each operation has its own text
// ("Erreur lors du chargement des fournisseurs", "… de la création", "… de la modification",
// "… de la suppression"): a refused answer gets that text; an error answer the server's trimmed
// message, else its first field message, else the text, ": " and the client's description, as
// does a call that got no answer at all; an answer whose data cannot be read "Erreur: " and what
// was wrong. Nothing is queued for later.
class FournisseurRepositoryImpl : public FournisseurRepository {
  public:
    FournisseurRepositoryImpl(std::shared_ptr<FournisseurRemoteDataSource> remote,
                              AppLogger& logger);

    QCoro::Task<Result<QList<Fournisseur>>> getFournisseurs(std::optional<QString> search) override;
    QCoro::Task<Result<Fournisseur>> createFournisseur(Fournisseur fournisseur) override;
    QCoro::Task<Result<Fournisseur>> updateFournisseur(Fournisseur fournisseur) override;
    QCoro::Task<Result<void>> deleteFournisseur(int id) override;

  private:
    Result<ApiEnvelope> envelopeOf(const ApiResult<ApiResponse>& answer, const QString& text) const;
    Result<Fournisseur> stored(const ApiResult<ApiResponse>& answer, const QString& text) const;

    std::shared_ptr<FournisseurRemoteDataSource> remote_;
    AnswerReader answers_;
};
