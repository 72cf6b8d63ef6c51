#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/suppliers/presentation/fournisseurs_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class FournisseurRepository;

// The supplier directory's operations and their outcome in one FournisseursState. Failures end
// as texts in `errorMessage`; the writes also answer their Result, field messages included.
// Of two loads in flight only the newer one writes its outcome.
class FournisseursNotifier : public QObject, public StateNotifier<FournisseursState> {
    Q_OBJECT
  public:
    explicit FournisseursNotifier(std::shared_ptr<FournisseurRepository> repository,
                                  QObject* parent = nullptr);

    // With `search`: a blank one clears the stored search, any other is stored trimmed; without,
    // the stored search is sent again. A failed load keeps the list shown.
    QCoro::Task<void> load(std::optional<QString> search = std::nullopt);

    // A stored write loads the list again with the current search. Nothing is queued: without
    // the server a write is refused.
    QCoro::Task<Result<Fournisseur>> create(Fournisseur fournisseur);
    QCoro::Task<Result<Fournisseur>> update(Fournisseur fournisseur);
    QCoro::Task<Result<void>> remove(int id);

  private:
    template <typename Change>
    void edit(Change&& change) {
        StateNotifier<FournisseursState>::update(std::forward<Change>(change));
    }
    QCoro::Task<Result<Fournisseur>> save(Fournisseur fournisseur, bool creating);
    void recordFailure(const Failure& failure);

    std::shared_ptr<FournisseurRepository> repository_;
    quint64 loads_ = 0;
};
