/*
 * Runs the directory's reads and writes through the supplier use cases and publishes what comes of
 * them as a new FournisseursState. create() and update() meet in save(), which raises isSaving and
 * leaves the outcome to runWrite()'s two callbacks. A stored write, deletion included, ends in
 * load(), which takes the search from the state, so the list on screen is always one the server
 * sent.
 */
#include "features/suppliers/presentation/fournisseurs_notifier.h"

#include "features/suppliers/domain/supplier_use_cases.h"
#include "shared/kit/write_run.h"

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
    // With loads 1 and 2 in flight, loads_ is 2: answer 1 is dropped even if it comes last, and
    // isLoading stays up until load 2 ends.
    const quint64 ticket = ++loads_;
    const GetFournisseurs getFournisseurs(repository_);
    // The search is read from the state because `started` has been moved from.
    Result<QList<Fournisseur>> answer = co_await getFournisseurs.call(state().search);
    // The pointer is tested first, since reading loads_ needs a living notifier.
    if (!self || ticket != loads_) {
        co_return;
    }
    // The state is copied afresh: a write may have changed isSaving during the wait, and setting
    // the earlier copy would undo that.
    FournisseursState next = state();
    next.isLoading = false;
    if (answer) {
        next.fournisseurs = std::move(*answer);
    } else {
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

QCoro::Task<Result<Fournisseur>> FournisseursNotifier::create(Fournisseur fournisseur) {
    return save(std::move(fournisseur), true);
}

QCoro::Task<Result<Fournisseur>> FournisseursNotifier::update(Fournisseur fournisseur) {
    return save(std::move(fournisseur), false);
}

void FournisseursNotifier::recordFailure(const Failure& failure) {
    edit([&failure](FournisseursState& s) {
        s.isSaving = false;
        s.errorMessage = failure.message();
    });
}

QCoro::Task<Result<Fournisseur>> FournisseursNotifier::save(Fournisseur fournisseur,
                                                            bool creating) {
    edit([](FournisseursState& s) {
        s.isSaving = true;
        s.errorMessage.reset();
    });
    QCoro::Task<Result<Fournisseur>> operation =
        creating ? CreateFournisseur(repository_).call(std::move(fournisseur))
                 : UpdateFournisseur(repository_).call(std::move(fournisseur));
    // Both callbacks receive the notifier as an argument and capture nothing, so neither holds a
    // pointer of its own across the wait.
    return runWrite(
        this, std::move(operation),
        [](FournisseursNotifier& self, const Fournisseur&) {
            self.edit([](FournisseursState& s) { s.isSaving = false; });
            // The list shown comes from the server again, with the current search.
            self.load();
        },
        [](FournisseursNotifier& self, const Failure& failure) { self.recordFailure(failure); });
}

// isSaving is not raised for a deletion, so its failure only records the text and does not go
// through recordFailure().
QCoro::Task<Result<void>> FournisseursNotifier::remove(int id) {
    return runWrite(
        this, DeleteFournisseur(repository_).call(id),
        [](FournisseursNotifier& self) { self.load(); },
        [](FournisseursNotifier& self, const Failure& failure) {
            self.edit([&failure](FournisseursState& s) { s.errorMessage = failure.message(); });
        });
}
