/*
 * Keeps the state behind the structures page: the paged list, the figures, the busy flags and the
 * last error message. The list fetches its own pages, and `onListChanged` carries its failures
 * into the shared state. A save or removal that succeeds reloads both the list and the figures
 * through `reloadAll`. Coroutines that touch the notifier after an await first check through a
 * QPointer that it still exists.
 */
#include "features/structures/presentation/structures_notifier.h"

#include "features/structures/domain/structure_repository.h"
#include "features/structures/domain/structure_use_cases.h"
#include "shared/kit/write_run.h"

#include <QPointer>

namespace {

// Structures without an id share the key 0.
ListKey keyOf(const Structure& s) {
    return ListKey(s.id.value_or(0));
}

}  // namespace

StructuresNotifier::StructuresNotifier(std::shared_ptr<StructureRepository> repository,
                                       QObject* parent)
    : QObject(parent), StateNotifier(StructuresState{}), repository_(std::move(repository)) {
    const std::shared_ptr<StructureRepository> repo = repository_;
    // Pages are asked with the size they are counted with: the server's own once it answered
    // one, so that its last page holds the last rows.
    auto pageSize = std::make_shared<std::weak_ptr<StructureList>>();
    // The fetcher needs the list it is being built for, so it looks it up through a holder filled
    // just after construction. The holder is weak because a shared pointer would make the list own
    // itself through its fetcher. It captures the repository rather than `this`, so it does not
    // depend on the notifier's lifetime.
    list_ = std::make_shared<StructureList>(
        [repo, pageSize](StructureFilters filters, int page) {
            const std::shared_ptr<StructureList> list = pageSize->lock();
            // If the state holds a page size of 10, page 2 is asked with 10; a size of 0 falls
            // back to `kPageSize`.
            const int perPage = list && list->state().perPage > 0 ? list->state().perPage
                                                                  : StructureRepository::kPageSize;
            return GetStructures(repo).call(page, perPage, std::move(filters));
        },
        keyOf, StructureRepository::kPageSize);
    *pageSize = list_;
    list_->listen(this, [this](const StructureList::State& s) { onListChanged(s); });
}

void StructuresNotifier::onListChanged(const StructureList::State& list) {
    // A list load starting clears the last failure; its own failure becomes the last one.
    if (list.isLoading && !listWasLoading_) {
        update([](StructuresState& s) { s.errorMessage.reset(); });
    }
    if (!list.isLoading && listWasLoading_ && list.error) {
        failed(list.error->message());
    }
    // Updated last, since the tests above compare the new state with the previous one. A change in
    // the middle of a load (true to true) therefore touches no error.
    listWasLoading_ = list.isLoading;
}

void StructuresNotifier::failed(const QString& message) {
    update([&message](StructuresState& s) { s.errorMessage = message; });
}

// Flag and error change in one update, so listeners do not see a new run beside an old message.
// Runs that end pass `clearError` as false to keep the message they may just have stored.
void StructuresNotifier::setFlag(Flag flag, bool on, bool clearError) {
    update([&](StructuresState& s) {
        (flag == Flag::importing ? s.isImporting : s.isDownloading) = on;
        if (clearError) {
            s.errorMessage.reset();
        }
    });
}

// Neither load is awaited: QCoro tasks start when called and carry on when the returned task is
// dropped.
void StructuresNotifier::reloadAll() {
    list_->reload();
    loadStats();
}

QCoro::Task<void> StructuresNotifier::load() {
    // The local copy keeps the list alive across the await even if the notifier goes meanwhile.
    const std::shared_ptr<StructureList> list = list_;
    co_await list->reload();
}

// Leaves the notifier's state alone: a failure reaches the caller in the result, not in
// `errorMessage`.
QCoro::Task<Result<QList<StructureRegion>>> StructuresNotifier::regions() {
    return GetStructureRegions(repository_).call();
}

QCoro::Task<void> StructuresNotifier::loadStats() {
    QPointer<StructuresNotifier> self(this);
    // Numbers the calls so that the latest wins: if call 2 starts while call 1 is waiting, answer
    // 1 is dropped whenever it arrives, and the loading flag stays up until answer 2.
    const quint64 generation = ++statsGeneration_;
    update([](StructuresState& s) { s.isStatsLoading = true; });
    const GetStructureStats fetchStats(repository_);
    const Result<StructureStats> answer = co_await fetchStats.call();
    // `self` is tested first because `statsGeneration_` is a member and cannot be read once the
    // notifier is gone.
    if (!self || generation != statsGeneration_) {
        co_return;
    }
    // The state is copied after the await, so changes made during the wait are kept. A failure
    // keeps the earlier figures and sets no message.
    StructuresState next = state();
    next.isStatsLoading = false;
    if (answer) {
        next.stats = *answer;
    }
    setState(std::move(next));
}

QCoro::Task<Result<Structure>> StructuresNotifier::save(Structure structure) {
    update([](StructuresState& s) {
        s.isSaving = true;
        s.errorMessage.reset();
    });
    // The id decides: with one the structure is updated, without one it is created. It is read
    // before the structure is moved into either call.
    QCoro::Task<Result<Structure>> operation =
        structure.id ? UpdateStructure(repository_).call(std::move(structure))
                     : CreateStructure(repository_).call(std::move(structure));
    return runWrite(
        this, std::move(operation),
        [](StructuresNotifier& self, const Structure&) {
            self.update([](StructuresState& s) { s.isSaving = false; });
            self.reloadAll();
        },
        [](StructuresNotifier& self, const Failure& failure) {
            self.update([&failure](StructuresState& s) {
                s.isSaving = false;
                s.errorMessage = failure.message();
            });
        });
}

// Raises no busy flag, unlike `save`; a failure shows up as the error message and in the returned
// result.
QCoro::Task<Result<void>> StructuresNotifier::remove(int id) {
    return runWrite(
        this, DeleteStructure(repository_).call(id),
        [](StructuresNotifier& self) { self.reloadAll(); },
        [](StructuresNotifier& self, const Failure& failure) { self.failed(failure.message()); });
}

QCoro::Task<std::optional<StructureImportReport>> StructuresNotifier::importStructures(
    QByteArray bytes, QString fileName) {
    QPointer<StructuresNotifier> self(this);
    setFlag(Flag::importing, true, true);
    const ImportStructures sendImport(repository_);
    const Result<StructureImportReport> answer =
        co_await sendImport.call(std::move(bytes), std::move(fileName));
    if (!self) {
        co_return std::nullopt;
    }
    // The message is stored before the flag drops, so a listener that sees the import end already
    // finds the reason.
    if (!answer) {
        failed(answer.error().message());
    }
    setFlag(Flag::importing, false, false);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return *answer;
}

// Uses the same `isDownloading` flag as `downloadExport`; none means a failure, or a notifier gone
// during the wait.
QCoro::Task<std::optional<QByteArray>> StructuresNotifier::downloadTemplate() {
    QPointer<StructuresNotifier> self(this);
    setFlag(Flag::downloading, true, true);
    const DownloadStructureTemplate fetchTemplate(repository_);
    const Result<QByteArray> answer = co_await fetchTemplate.call();
    if (!self) {
        co_return std::nullopt;
    }
    if (!answer) {
        failed(answer.error().message());
    }
    setFlag(Flag::downloading, false, false);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return *answer;
}

QCoro::Task<std::optional<QByteArray>> StructuresNotifier::downloadExport(QString format) {
    QPointer<StructuresNotifier> self(this);
    setFlag(Flag::downloading, true, true);
    const DownloadStructuresExport fetchExport(repository_);
    // Copied before the await: the export follows the filters in force when it was asked for,
    // whatever is changed while it runs.
    const StructureFilters filters = list_->state().filters;
    const Result<QByteArray> answer = co_await fetchExport.call(std::move(format), filters);
    if (!self) {
        co_return std::nullopt;
    }
    if (!answer) {
        failed(answer.error().message());
    }
    setFlag(Flag::downloading, false, false);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return *answer;
}
