/*
 * Adapts the intervention notifier to what a list screen consumes: a feed, header figures and an
 * export download. The feed pages through the notifier's list, but its listen and load are wrapped
 * so that the notifier's own state also refreshes the screen. The callbacks set here hold the
 * notifier weakly and look it up at each call.
 */
#include "features/interventions/presentation/intervention_list_feed.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

namespace InterventionListFeed {

ListFeed<Intervention> of(const std::shared_ptr<InterventionNotifier>& interventions) {
    ListFeed<Intervention> feed = PagedFeed<Intervention, InterventionFilters>::of(
        interventions->list(), &InterventionFilters::search, &InterventionFilters::isActive);
    const std::weak_ptr<InterventionNotifier> weak = interventions;
    // Figures and the day's interventions live in the notifier's state, not in the list's, so
    // without this second subscription their arrival would not be announced.
    feed.listen = [listen = feed.listen, weak](QObject* context, std::function<void()> changed) {
        listen(context, changed);
        if (const auto held = weak.lock()) {
            held->listen(context, [changed](const InterventionState&) { changed(); });
        }
    };
    // The flag sits behind a shared pointer, so copies of this callback agree on which run was the
    // first. The loads are started side by side and not awaited.
    feed.load = [weak, first = std::make_shared<bool>(true)] {
        const auto held = weak.lock();
        if (!held) {
            return;
        }
        held->loadInterventions();
        if (*first || !held->state().stats) {
            held->loadStats();
        }
        if (*first) {
            held->loadToday();
        }
        *first = false;
    };
    return feed;
}

QList<ListPageHeroStat> stats(const InterventionState& s) {
    // Figures already held are hidden too while new ones load.
    if (s.isStatsLoading || !s.stats) {
        return {};
    }
    QList<ListPageHeroStat> shown{
        {ShellIcons::icon(ShellGlyph::engineering, Qt::white), QStringLiteral("Total"),
         QString::number(s.stats->total)},
        {AppIcons::icon(AppIcon::schedule, Qt::white), l10n().twin(u"En cours", u"In progress"),
         QString::number(s.stats->inProgressCount())},
        {AppIcons::icon(AppIcon::checkCircle, Qt::white), l10n().twin(u"Terminées", u"Completed"),
         QString::number(s.stats->completedCount())},
    };
    // A day without interventions adds no entry; three give "3 today", with no label.
    if (!s.todayInterventions.isEmpty()) {
        shown.append({ShellIcons::icon(ShellGlyph::calendarMonth, Qt::white), QString(),
                      QString::number(s.todayInterventions.size()) +
                          l10n().twin(u" aujourd'hui", u" today")});
    }
    return shown;
}

FileExport::Download exportOf(std::weak_ptr<InterventionNotifier> interventions, QList<int> ids) {
    return [interventions, ids](ExportFormat format) -> QCoro::Task<Result<QByteArray>> {
        if (const auto held = interventions.lock()) {
            return held->exportInterventions(ExportFormats::code(format), ids);
        }
        // The outer lambda is not a coroutine, so the failure needs one of its own to come back as
        // a task.
        return []() -> QCoro::Task<Result<QByteArray>> {
            co_return fail(ServerFailure());
        }();
    };
}

}  // namespace InterventionListFeed
