/*
 * Holds the state of the services list and runs its requests against the repository, with flags in
 * the state that mark what is under way. Requests for the list read the page, size and filters
 * from the state, so a caller changes those first and loads after. A successful save or deletion
 * reloads the list and the figures, whereas an import starts no reload itself. The notifier may be
 * destroyed while an answer is on its way, so each coroutine here checks a QPointer to itself
 * after its wait, before touching a member.
 */
#include "features/services/presentation/services_notifier.h"

#include "features/services/domain/service_use_cases.h"
#include "shared/kit/write_run.h"

#include <QPointer>

ServicesNotifier::ServicesNotifier(std::shared_ptr<ServiceRepository> repository, QObject* parent)
    : QObject(parent), StateNotifier(ServicesState{}), repository_(std::move(repository)) {}

void ServicesNotifier::recordFailure(const QString& message) {
    edit([&message](ServicesState& s) { s.errorMessage = message; });
}

// A `perPage` that is absent, zero or negative keeps the current size. The previous rows and total
// stay in the state during the load and after a failure, which only adds its message.
QCoro::Task<void> ServicesNotifier::load(std::optional<int> perPage) {
    QPointer<ServicesNotifier> self(this);
    if (perPage && *perPage > 0) {
        ServicesState sized = state();
        sized.perPage = *perPage;
        setState(std::move(sized));
    }
    // Numbers the loads so that only the latest one counts. If load 1 is still waiting when load 2
    // starts, loads_ is 2 and the answer to load 1 is dropped, whichever comes first; isLoading
    // then stays true until load 2 ends.
    const quint64 ticket = ++loads_;
    edit([](ServicesState& s) {
        s.isLoading = true;
        s.errorMessage.reset();
    });
    const ServicesState asked = state();
    const GetServices getServices(repository_);
    Result<Paginated<Service>> answer =
        co_await getServices.call(asked.currentPage, asked.perPage, asked.search, asked.actif);
    // `self` is tested first, since loads_ is a member and cannot be read once the notifier is
    // gone.
    if (!self || ticket != loads_) {
        co_return;
    }
    // Starts from the present state, not from `asked`, so that changes made during the wait, such
    // as another request's flag, are not undone.
    ServicesState next = state();
    next.isLoading = false;
    if (answer) {
        next.services = answer->items;
        next.total = answer->total;
        // The page and size in the answer replace those asked for, so the state matches the rows
        // shown.
        next.currentPage = answer->page;
        next.perPage = answer->perPage;
    } else {
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

void ServicesNotifier::goToPage(int page) {
    const ServicesState& s = state();
    const int pages = s.perPage < 1 || s.total < 1 ? 1 : (s.total + s.perPage - 1) / s.perPage;
    // With 31 services at 15 a page there are 3 pages: page 9 becomes 3 and page 0 becomes 1.
    // Landing on the current page sends no request.
    const int clamped = std::clamp(page, 1, pages);
    if (clamped == s.currentPage) {
        return;
    }
    edit([clamped](ServicesState& next) { next.currentPage = clamped; });
    load();
}

// Outer spaces are dropped, and a text of spaces alone clears the search. The page returns to 1
// because the old number belonged to other results; nothing is fetched until load() is called.
void ServicesNotifier::setSearch(const std::optional<QString>& search) {
    const QString trimmed = search.value_or(QString()).trimmed();
    edit([&trimmed](ServicesState& s) {
        s.search = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
        s.currentPage = 1;
    });
}

// Returns to page 1 for the same reason as the search, and likewise leaves the load to the caller.
void ServicesNotifier::setActif(std::optional<bool> actif) {
    edit([actif](ServicesState& s) {
        s.actif = actif;
        s.currentPage = 1;
    });
}

QCoro::Task<void> ServicesNotifier::loadStats() {
    QPointer<ServicesNotifier> self(this);
    edit([](ServicesState& s) { s.isStatsLoading = true; });
    const GetServiceStats getStats(repository_);
    Result<ServiceStats> answer = co_await getStats.call();
    if (!self) {
        co_return;
    }
    ServicesState next = state();
    next.isStatsLoading = false;
    // A failure leaves the earlier figures in place and sets no message; only the flag goes down.
    if (answer) {
        next.stats = *answer;
    }
    setState(std::move(next));
}

// Neither task is awaited. A QCoro task starts at once and runs on by itself, so the list and the
// figures are fetched side by side and the finished write does not wait for them.
void ServicesNotifier::reloadAfterWrite() {
    load();
    loadStats();
}

QCoro::Task<Result<Service>> ServicesNotifier::save(Service service, bool creating) {
    // The flag goes up before the request is made, and one of the two callbacks below takes it
    // down.
    edit([](ServicesState& s) {
        s.isSaving = true;
        s.errorMessage.reset();
    });
    QCoro::Task<Result<Service>> operation =
        creating ? CreateService(repository_).call(std::move(service))
                 : UpdateService(repository_).call(std::move(service));
    return runWrite(
        this, std::move(operation),
        [](ServicesNotifier& self, const Service&) {
            self.edit([](ServicesState& s) { s.isSaving = false; });
            self.reloadAfterWrite();
        },
        [](ServicesNotifier& self, const Failure& failure) {
            // The message is recorded before the flag drops, so a listener that sees the save end
            // finds the error already in the state.
            self.recordFailure(failure.message());
            self.edit([](ServicesState& s) { s.isSaving = false; });
        });
}

QCoro::Task<Result<Service>> ServicesNotifier::create(Service service) {
    return save(std::move(service), true);
}

QCoro::Task<Result<Service>> ServicesNotifier::update(Service service) {
    return save(std::move(service), false);
}

// No flag marks a deletion. On success an older error is cleared only by the load that follows; on
// failure the new message replaces it and the list stays as it was.
QCoro::Task<Result<void>> ServicesNotifier::remove(int id) {
    return runWrite(
        this, DeleteService(repository_).call(id),
        [](ServicesNotifier& self) { self.reloadAfterWrite(); },
        [](ServicesNotifier& self, const Failure& failure) {
            self.recordFailure(failure.message());
        });
}

// An empty result means either a refusal, with its message in the state, or a notifier destroyed
// during the wait. Rows refused inside an accepted file are no failure: they come in the report.
QCoro::Task<std::optional<ServiceImportReport>> ServicesNotifier::importServices(QByteArray bytes,
                                                                                 QString fileName) {
    QPointer<ServicesNotifier> self(this);
    edit([](ServicesState& s) {
        s.isImporting = true;
        s.errorMessage.reset();
    });
    const ImportServices importServices(repository_);
    Result<ServiceImportReport> answer =
        co_await importServices.call(std::move(bytes), std::move(fileName));
    if (!self) {
        co_return std::nullopt;
    }
    std::optional<ServiceImportReport> report;
    if (answer) {
        report = *answer;
    } else {
        self->recordFailure(answer.error().message());
    }
    self->edit([](ServicesState& s) { s.isImporting = false; });
    co_return report;
}

// Runs like the import: the bytes on success, nothing after a failure or once the notifier is
// gone.
QCoro::Task<std::optional<QByteArray>> ServicesNotifier::downloadTemplate() {
    QPointer<ServicesNotifier> self(this);
    edit([](ServicesState& s) {
        s.isDownloading = true;
        s.errorMessage.reset();
    });
    const DownloadServiceTemplate download(repository_);
    Result<QByteArray> answer = co_await download.call();
    if (!self) {
        co_return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    if (answer) {
        bytes = *answer;
    } else {
        self->recordFailure(answer.error().message());
    }
    self->edit([](ServicesState& s) { s.isDownloading = false; });
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> ServicesNotifier::downloadExport(QString format) {
    QPointer<ServicesNotifier> self(this);
    edit([](ServicesState& s) {
        s.isDownloading = true;
        s.errorMessage.reset();
    });
    // Copied before the wait. Only the search and the status go with the request, not the page or
    // its size, so the export is not tied to the page on screen.
    const ServicesState asked = state();
    const DownloadServicesExport download(repository_);
    Result<QByteArray> answer =
        co_await download.call(std::move(format), asked.search, asked.actif);
    if (!self) {
        co_return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    if (answer) {
        bytes = *answer;
    } else {
        self->recordFailure(answer.error().message());
    }
    self->edit([](ServicesState& s) { s.isDownloading = false; });
    co_return bytes;
}
