#include "features/suppliers/presentation/fournisseurs_notifier.h"

#include "features/suppliers/domain/create_fournisseur.h"
#include "features/suppliers/domain/delete_fournisseur.h"
#include "features/suppliers/domain/get_fournisseurs.h"
#include "features/suppliers/domain/update_fournisseur.h"

#include <QPointer>

FournisseursNotifier::FournisseursNotifier(std::shared_ptr<FournisseurRepository> repository,
                                           QObject* parent)
    : QObject(parent), StateNotifier(FournisseursState{}), repository_(std::move(repository)) {}

QCoro::Task<void> FournisseursNotifier::load(std::optional<QString> search) {
    QPointer<FournisseursNotifier> self(this);
    // No capturing lambdas in this coroutine's body (GCC 12): the state is copied and set.
    FournisseursState started = state();
    if (search) {
        const QString trimmed = search->trimmed();
        started.search = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    }
    started.isLoading = true;
    started.errorMessage.reset();
    setState(std::move(started));
    const quint64 ticket = ++loads_;
    const GetFournisseurs getFournisseurs(repository_);
    Result<QList<Fournisseur>> answer = co_await getFournisseurs.call(state().search);
    if (!self || ticket != loads_) {
        co_return;
    }
    FournisseursState next = state();
    next.isLoading = false;
    if (answer) {
        next.fournisseurs = std::move(*answer);
    } else {
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

QCoro::Task<std::optional<QString>> FournisseursNotifier::create(Fournisseur fournisseur) {
    return save(std::move(fournisseur), true);
}

QCoro::Task<std::optional<QString>> FournisseursNotifier::update(Fournisseur fournisseur) {
    return save(std::move(fournisseur), false);
}

QCoro::Task<std::optional<QString>> FournisseursNotifier::save(Fournisseur fournisseur,
                                                               bool creating) {
    QPointer<FournisseursNotifier> self(this);
    edit([](FournisseursState& s) {
        s.isSaving = true;
        s.errorMessage.reset();
    });
    const std::shared_ptr<FournisseurRepository> repository = repository_;
    Result<Fournisseur> answer;
    if (creating) {
        answer = co_await CreateFournisseur(repository).call(std::move(fournisseur));
    } else {
        answer = co_await UpdateFournisseur(repository).call(std::move(fournisseur));
    }
    if (!self) {
        co_return answer ? std::nullopt : std::optional<QString>(answer.error().message());
    }
    std::optional<QString> failure;
    if (!answer) {
        failure = answer.error().message();
    }
    FournisseursState next = state();
    next.isSaving = false;
    if (failure) {
        next.errorMessage = failure;
    }
    setState(std::move(next));
    if (!failure) {
        // The list shown comes from the server again, with the current search.
        load();
    }
    co_return failure;
}

QCoro::Task<std::optional<QString>> FournisseursNotifier::remove(int id) {
    QPointer<FournisseursNotifier> self(this);
    const std::shared_ptr<FournisseurRepository> repository = repository_;
    Result<void> answer = co_await DeleteFournisseur(repository).call(id);
    std::optional<QString> failure;
    if (!answer) {
        failure = answer.error().message();
    }
    if (!self) {
        co_return failure;
    }
    if (failure) {
        FournisseursState next = state();
        next.errorMessage = failure;
        setState(std::move(next));
    } else {
        load();
    }
    co_return failure;
}
