/*
 * Adapts the job notifier and the filter notifier to the callbacks a generic list screen works
 * with. Reads combine the two current states; commands change the filters first and then start a
 * load, which reads its page and filters from the filter notifier. The closures hold both
 * notifiers weakly, so a screen keeping them does not extend the notifiers' lives: once they are
 * gone, reads come back empty and commands do nothing.
 */
#include "features/maintenances/presentation/maintenance_list_feed.h"

#include "core/errors/failure_message.h"
#include "features/maintenances/presentation/maintenance_filter_notifier.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "l10n/app_localizations.h"

namespace MaintenanceListFeed {

FileExport::Download exportOf(MaintenanceExportDownload download,
                              std::weak_ptr<MaintenanceFilterNotifier> filters, QList<int> ids) {
    // The filters are read when the export starts, not when this closure is made, so one closure
    // set up with the screen follows later filter changes. The current page is not part of the
    // request.
    return [download, filters, ids](ExportFormat format) -> QCoro::Task<Result<QByteArray>> {
        MaintenanceExportRequest request{.format = ExportFormats::code(format), .ids = ids};
        const auto held = filters.lock();
        // Chosen ids win over the filters: with ids 4 and 9 the request names just those two, even
        // if the present filters would hide one of them.
        if (ids.isEmpty() && held) {
            request.statut = held->state().statut;
            request.priorite = held->state().priorite;
            request.search = held->state().search;
        }
        if (!download) {
            // The outer lambda returns a task without being a coroutine, so the failure needs a
            // small coroutine of its own. It captures nothing, because the lambda object is gone
            // once this statement ends.
            return []() -> QCoro::Task<Result<QByteArray>> {
                co_return fail(ServerFailure());
            }();
        }
        return download(std::move(request));
    };
}

ListFeed<Maintenance> of(const std::shared_ptr<MaintenanceNotifier>& jobs,
                         const std::shared_ptr<MaintenanceFilterNotifier>& filters) {
    const std::weak_ptr<MaintenanceNotifier> weakJobs = jobs;
    const std::weak_ptr<MaintenanceFilterNotifier> weakFilters = filters;
    // Shared path of the page, search and reset commands. The change must come before the load,
    // since loadMaintenances copies the filters as it starts; the other way round it would ask for
    // the old ones. Both notifiers must still exist, or the filters stay as they are.
    const auto filtered = [weakJobs, weakFilters](auto change) {
        const auto heldJobs = weakJobs.lock();
        if (const auto held = weakFilters.lock(); held && heldJobs) {
            change(*held);
            heldJobs->loadMaintenances();
        }
    };
    ListFeed<Maintenance> feed;
    feed.items = [weakJobs] {
        const auto held = weakJobs.lock();
        return held ? held->state().maintenances : QList<Maintenance>();
    };
    feed.status = [weakJobs, weakFilters] {
        const auto jobs = weakJobs.lock();
        const auto filters = weakFilters.lock();
        if (!jobs || !filters) {
            return ListFeedStatus{};
        }
        const MaintenanceState& s = jobs->state();
        const MaintenanceFilterState& f = filters->state();
        // The page is the one asked for in the filters, so it moves before the answer arrives. The
        // page count rounds up: 17 jobs at 8 a page give (17 + 7) / 8 = 3, and no jobs give 0.
        // qMax keeps a page size of 0 from dividing by zero. The last field is true as soon as a
        // status, priority or search is set.
        ListFeedStatus status{s.isLoading,
                              std::nullopt,
                              f.page,
                              (s.total + qMax(1, s.perPage) - 1) / qMax(1, s.perPage),
                              s.total,
                              f.search.value_or(QString()),
                              f.statut || f.priorite || f.search};
        if (s.error) {
            status.error = failureMessage(l10n(), *s.error);
        }
        return status;
    };
    // The status is built from both states, so both are listened to; one filter change can
    // therefore call `changed` for the filter and again for the load it starts.
    feed.listen = [weakJobs, weakFilters](QObject* context, std::function<void()> changed) {
        if (const auto held = weakJobs.lock()) {
            held->listen(context, [changed](const MaintenanceState&) { changed(); });
        }
        if (const auto held = weakFilters.lock()) {
            held->listen(context, [changed](const MaintenanceFilterState&) { changed(); });
        }
    };
    feed.load = [weakJobs] {
        if (const auto held = weakJobs.lock()) {
            held->loadMaintenances();
        }
    };
    feed.goToPage = [filtered](int page) {
        filtered([page](MaintenanceFilterNotifier& f) { f.setPage(page); });
    };
    // The search as typed; an empty field clears it.
    feed.search = [filtered](const QString& text) {
        // Clearing means no value rather than an empty string: an optional holding an empty string
        // would still count as an active filter in the status above.
        filtered([text](MaintenanceFilterNotifier& f) {
            f.setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        });
    };
    feed.reset = [filtered] {
        filtered([](MaintenanceFilterNotifier& f) { f.resetFilters(); });
    };
    return feed;
}

// The two member pointers let one function serve every text filter: `member` says which field to
// read, `set` which setter to call. They must belong to the same filter, or the drop-down would
// show one value and change another.
ListFilter filter(const std::shared_ptr<MaintenanceNotifier>& jobs,
                  const std::shared_ptr<MaintenanceFilterNotifier>& filters,
                  std::optional<QString> MaintenanceFilterState::*member,
                  void (MaintenanceFilterNotifier::*set)(std::optional<QString>), QString label,
                  QString allText, QList<FilterChoice::Option> options) {
    const std::weak_ptr<MaintenanceFilterNotifier> weak = filters;
    return {
        std::move(label), std::move(allText), std::move(options),
        [weak, member]() -> std::optional<QVariant> {
            const auto held = weak.lock();
            if (!held || !(held->state().*member)) {
                return std::nullopt;
            }
            return QVariant(*(held->state().*member));
        },
        [weak, set,
         jobs = std::weak_ptr<MaintenanceNotifier>(jobs)](const std::optional<QVariant>& value) {
            if (const auto held = weak.lock()) {
                // Both a missing value and an empty one mean "all", and reach the setter as no
                // value. The load follows the setter so that it asks with the new choice.
                const bool chosen = value && !value->toString().isEmpty();
                ((*held).*set)(chosen ? std::optional<QString>(value->toString()) : std::nullopt);
                if (const auto heldJobs = jobs.lock()) {
                    heldJobs->loadMaintenances();
                }
            }
        }};
}

}  // namespace MaintenanceListFeed
