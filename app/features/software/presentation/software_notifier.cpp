/*
 * Runs the catalogue's reads and writes through the use cases and folds each outcome into one
 * state that the pages listen to. A load must pass a ticket check before it is applied. Creates
 * and updates share one path that raises the busy flag first and lowers it on either outcome,
 * while a deletion patches the state from its own callbacks.
 */
#include "features/software/presentation/software_notifier.h"

#include "features/software/domain/software_use_cases.h"
#include "shared/kit/write_run.h"

#include <QPointer>

SoftwareNotifier::SoftwareNotifier(std::shared_ptr<SoftwareRepository> repository, QObject* parent)
    : QObject(parent), StateNotifier(SoftwareState{}), repository_(std::move(repository)) {}

QCoro::Task<void> SoftwareNotifier::loadSoftwares() {
    QPointer<SoftwareNotifier> self(this);
    // Each load takes the next number: if load 1 still waits when load 2 starts, the counter is 2
    // and answer 1 is dropped, whichever arrives first.
    const quint64 ticket = ++loads_;
    update([](SoftwareState& s) {
        s.isLoading = true;
        s.errorMessage.reset();
    });
    Result<QList<Software>> answer = co_await GetSoftwares(repository_).call();
    // The notifier may be destroyed during the wait, so the pointer is tested before the counter,
    // a member, is read. A dropped answer leaves the loading flag to the newer load.
    if (!self || ticket != loads_) {
        co_return;
    }
    applyLoad(answer);
}

void SoftwareNotifier::applyLoad(const Result<QList<Software>>& answer) {
    // Changes a copy and sets it once, so the end of loading and its list or error appear
    // together.
    SoftwareState next = state();
    next.isLoading = false;
    if (answer) {
        next.softwares = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

QCoro::Task<Result<Software>> SoftwareNotifier::createSoftware(Software software) {
    return save(std::move(software), true);
}

QCoro::Task<Result<Software>> SoftwareNotifier::updateSoftware(Software software) {
    return save(std::move(software), false);
}

QCoro::Task<Result<Software>> SoftwareNotifier::save(Software software, bool creating) {
    update([](SoftwareState& s) {
        s.isSaving = true;
        s.errorMessage.reset();
    });
    QCoro::Task<Result<Software>> operation =
        creating ? CreateSoftware(repository_).call(std::move(software))
                 : UpdateSoftware(repository_).call(std::move(software));
    // Built here, in a plain function: the coroutine only carries the callbacks.
    return runWrite(
        this, std::move(operation),
        [creating](SoftwareNotifier& self, const Software& stored) {
            self.applySaved(stored, creating);
        },
        [](SoftwareNotifier& self, const Failure& failure) { self.applyFailure(failure); });
}

void SoftwareNotifier::applySaved(const Software& stored, bool created) {
    SoftwareState next = state();
    next.isSaving = false;
    if (created) {
        next.softwares.append(stored);
    } else {
        // An updated entry whose id is not in the list is not added.
        for (Software& each : next.softwares) {
            if (each.id == stored.id) {
                each = stored;
            }
        }
    }
    setState(std::move(next));
}

void SoftwareNotifier::applyFailure(const Failure& failure) {
    update([&failure](SoftwareState& s) {
        s.isSaving = false;
        s.errorMessage = failure.message();
    });
}

QCoro::Task<Result<void>> SoftwareNotifier::deleteSoftware(int id) {
    return runWrite(
        this, DeleteSoftware(repository_).call(id),
        [id](SoftwareNotifier& self) {
            // Works on the notifier passed in by runWrite rather than on a captured pointer.
            self.update([id](SoftwareState& s) {
                s.softwares.removeIf([id](const Software& each) { return each.id == id; });
            });
        },
        [](SoftwareNotifier& self, const Failure& failure) {
            self.update([&failure](SoftwareState& s) { s.errorMessage = failure.message(); });
        });
}
