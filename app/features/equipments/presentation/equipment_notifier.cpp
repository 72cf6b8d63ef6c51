/*
 * Runs the equipment loads and writes, and publishes their results through one EquipmentState. A
 * load raises its loading flag, waits for the repository, then copies the state current at that
 * moment and changes its own fields, so loads that overlap don't undo each other. Two counters
 * decide whether an answer still counts: session_ moves when the signed-in account changes,
 * detail_ when a newer detail load, an update or the end of the session overtakes the one in
 * flight. Writes go through runWrite, and their callbacks touch the list's page only if its epoch
 * is the one noted when the write began.
 */
#include "features/equipments/presentation/equipment_notifier.h"

#include "features/auth/presentation/auth_notifier.h"
#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/domain/equipment_use_cases.h"
#include "shared/kit/write_run.h"

#include <QPointer>
#include <QSet>

namespace {

// Needs both the flag and the user: a state with only one of them counts as signed out.
std::optional<int> signedInId(const AuthState& auth) {
    if (!auth.isAuthenticated || !auth.user) {
        return std::nullopt;
    }
    return auth.user->id;
}

// Built outside the coroutines (GCC 12 and captured lambdas in coroutine bodies).
StateNotifier<AuthState>::Listener sessionWatcher(std::function<void()> onEnd) {
    // Kept between calls of the listener: the id seen last, empty at first so that the first
    // sign-in ends no session. Ids 5, 5, 7 call onEnd once, at the 7; 5 followed by a sign-out
    // calls it at the sign-out, and the next sign-in doesn't call it again.
    auto last = std::make_shared<std::optional<int>>();
    return [onEnd = std::move(onEnd), last](const AuthState& auth) {
        const std::optional<int> now = signedInId(auth);
        if (last->has_value() && *last != now) {
            onEnd();
        }
        *last = now;
    };
}

}  // namespace

EquipmentNotifier::EquipmentNotifier(Dependencies dependencies, QObject* parent)
    : QObject(parent), StateNotifier(EquipmentState{}), deps_(std::move(dependencies)) {
    if (deps_.auth) {
        // The listener holds a guarded pointer, which turns null when this object is destroyed, so
        // a late call does nothing.
        QPointer<EquipmentNotifier> self(this);
        authSubscription_ = deps_.auth->watch(sessionWatcher([self] {
            if (self) {
                self->onSignedOut();
            }
        }));
    }
}

void EquipmentNotifier::onSignedOut() {
    // Loads in flight compare these counters when they resume. Without both steps, an answer meant
    // for the previous account would fill the state emptied below.
    ++session_;
    ++detail_;
    if (deps_.list) {
        deps_.list->reset();
    }
    setState(EquipmentState{});
}

QList<EquipmentCategory> EquipmentNotifier::uniqueByLibelle(
    const QList<EquipmentCategory>& categories) {
    QList<EquipmentCategory> kept;
    QSet<QString> seen;
    for (const EquipmentCategory& category : categories) {
        // " Pump " and "pump" share the key "pump". The first one met is kept with its libelle as
        // received; a later one is dropped even if its other fields differ.
        const QString key = category.libelle.trimmed().toLower();
        if (!seen.contains(key)) {
            seen.insert(key);
            kept.append(category);
        }
    }
    return kept;
}

QCoro::Task<void> EquipmentNotifier::loadEquipmentById(int id) {
    QPointer<EquipmentNotifier> self(this);
    // Taking a ticket makes any earlier detail load stale. If 3 is opened with ticket 1 and then 4
    // with ticket 2, the answer for 3 is dropped whichever comes first.
    const quint64 ticket = ++detail_;
    update([](EquipmentState& s) {
        s.isLoading = true;
        s.selectedEquipment.reset();
    });
    // A reference of the coroutine's own keeps the repository alive during the wait, even if the
    // notifier and its deps_ are destroyed meanwhile.
    const std::shared_ptr<EquipmentRepository> repository = deps_.repository;
    Result<Equipment> answer = co_await repository->getEquipmentById(id);
    // self is tested first, since detail_ can't be read once the notifier is gone. A stale load
    // leaves isLoading alone, because whatever moved detail_ has set the flag itself.
    if (!self || ticket != detail_) {
        co_return;
    }
    EquipmentState next = state();
    next.isLoading = false;
    if (answer) {
        next.selectedEquipment = *answer;
    } else {
        next.error = answer.error();
    }
    setState(std::move(next));
}

QCoro::Task<void> EquipmentNotifier::loadStats() {
    QPointer<EquipmentNotifier> self(this);
    // The session is noted, not moved: two runs of this load may overlap, and within one session
    // the answer that arrives last stays.
    const quint64 session = session_;
    update([](EquipmentState& s) {
        s.isStatsLoading = true;
        s.statsError.reset();
    });
    const GetEquipmentStats getStats(deps_.repository);
    Result<EquipmentStats> answer = co_await getStats.call();
    if (!self || session != session_) {
        co_return;
    }
    EquipmentState next = state();
    next.isStatsLoading = false;
    if (answer) {
        next.stats = *answer;
    } else {
        next.statsError = answer.error();
    }
    setState(std::move(next));
}

QCoro::Task<void> EquipmentNotifier::loadCategories() {
    QPointer<EquipmentNotifier> self(this);
    const quint64 session = session_;
    update([](EquipmentState& s) {
        s.isCategoriesLoading = true;
        s.categoriesError.reset();
    });
    const std::shared_ptr<EquipmentRepository> repository = deps_.repository;
    Result<QList<EquipmentCategory>> answer = co_await repository->getCategories();
    if (!self || session != session_) {
        co_return;
    }
    EquipmentState next = state();
    next.isCategoriesLoading = false;
    if (answer) {
        next.categories = uniqueByLibelle(*answer);
    } else {
        next.categoriesError = answer.error();
    }
    setState(std::move(next));
}

QCoro::Task<void> EquipmentNotifier::loadSuppliers() {
    QPointer<EquipmentNotifier> self(this);
    const quint64 session = session_;
    update([](EquipmentState& s) {
        s.isSuppliersLoading = true;
        s.suppliersError.reset();
    });
    const std::shared_ptr<EquipmentRepository> repository = deps_.repository;
    Result<QList<EquipmentSupplier>> answer = co_await repository->getSuppliers();
    if (!self || session != session_) {
        co_return;
    }
    EquipmentState next = state();
    next.isSuppliersLoading = false;
    if (answer) {
        next.suppliers = *answer;
    } else {
        next.suppliersError = answer.error();
    }
    setState(std::move(next));
}

// The 0 for a missing list can't be taken for a real epoch, because listStillAt tests the list
// before it compares.
quint64 EquipmentNotifier::listEpoch() const {
    return deps_.list ? deps_.list->epoch() : 0;
}

// The list's page takes a write's result only while it still shows what it showed when the
// write began (no filter or page changed since).
bool EquipmentNotifier::listStillAt(quint64 epoch) const {
    return deps_.list && deps_.list->epoch() == epoch;
}

void EquipmentNotifier::recordFailure(const Failure& failure) {
    update([&failure](EquipmentState& s) { s.error = failure; });
}

QCoro::Task<Result<Equipment>> EquipmentNotifier::createEquipment(QJsonObject body) {
    // Noted before the write starts. If the user changes page or filter while it runs, the new
    // equipment isn't put in a list it may not belong to.
    const quint64 epoch = listEpoch();
    update([](EquipmentState& s) { s.error.reset(); });
    // Built here, in a plain function: the coroutine only carries the callbacks.
    return runWrite(
        this, CreateEquipment(deps_.repository).call(std::move(body)),
        [epoch](EquipmentNotifier& self, const Equipment& created) {
            if (self.listStillAt(epoch)) {
                self.deps_.list->prepend(created);
            }
        },
        [](EquipmentNotifier& self, const Failure& failure) { self.recordFailure(failure); });
}

QCoro::Task<Result<Equipment>> EquipmentNotifier::updateEquipment(int id, QJsonObject body) {
    const quint64 epoch = listEpoch();
    update([](EquipmentState& s) { s.error.reset(); });
    return runWrite(
        this, UpdateEquipment(deps_.repository).call(id, std::move(body)),
        [epoch](EquipmentNotifier& self, const Equipment& saved) {
            self.applyUpdated(saved, epoch);
        },
        [](EquipmentNotifier& self, const Failure& failure) { self.recordFailure(failure); });
}

void EquipmentNotifier::applyUpdated(const Equipment& saved, quint64 epoch) {
    ++detail_;  // a detail load still in flight would bring back the old values
    EquipmentState next = state();
    next.selectedEquipment = saved;
    // The count makes the new state differ from the old one even when the saved values equal those
    // already shown, so an update can still be noticed.
    ++next.updates;
    // A detail load made stale above returns without lowering this flag, so it has to be lowered
    // here or it would stay up.
    next.isLoading = false;
    setState(std::move(next));
    // The selected equipment is updated in any case; only the row depends on the list still being
    // where it was.
    if (listStillAt(epoch)) {
        deps_.list->replace(saved);
    }
}

QCoro::Task<Result<void>> EquipmentNotifier::deleteEquipment(int id) {
    const quint64 epoch = listEpoch();
    // A deletion answers no equipment, so the callback captures the id to find the row.
    return runWrite(
        this, DeleteEquipment(deps_.repository).call(id),
        [epoch, id](EquipmentNotifier& self) {
            if (self.listStillAt(epoch)) {
                self.deps_.list->remove(ListKey(id));
            }
        },
        [](EquipmentNotifier& self, const Failure& failure) { self.recordFailure(failure); });
}
