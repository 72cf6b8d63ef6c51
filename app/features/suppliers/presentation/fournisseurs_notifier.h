#pragma once

#include "core/providers/state_notifier.h"
#include "features/suppliers/presentation/fournisseurs_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class FournisseurRepository;

// The supplier directory's operations and their outcome in one FournisseursState. Failures end
// as texts in `errorMessage` (and, for the writes, as the answered text); nothing throws.
// Of two loads in flight only the newer one writes its outcome.
class FournisseursNotifier : public QObject, public StateNotifier<FournisseursState> {
    Q_OBJECT
  public:
    explicit FournisseursNotifier(std::shared_ptr<FournisseurRepository> repository,
                                  QObject* parent = nullptr);

    // With `search`: a blank one clears the stored search, any other is stored trimmed; without,
    // the stored search is sent again. A failed load keeps the list shown.
    QCoro::Task<void> load(std::optional<QString> search = std::nullopt);

    // Each answers the failure's text, or none on success, after which the list is loaded again
    // with the current search.
    QCoro::Task<std::optional<QString>> create(Fournisseur fournisseur);
    QCoro::Task<std::optional<QString>> update(Fournisseur fournisseur);
    QCoro::Task<std::optional<QString>> remove(int id);

  private:
    template <typename Change>
    void edit(Change&& change) {
        StateNotifier<FournisseursState>::update(std::forward<Change>(change));
    }
    QCoro::Task<std::optional<QString>> save(Fournisseur fournisseur, bool creating);

    std::shared_ptr<FournisseurRepository> repository_;
    quint64 loads_ = 0;
};
