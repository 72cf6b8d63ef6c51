/*
 * Connects the kept filter to the list screen in both directions: the screen reads its alert
 * choice and filtered mark from the filter, and user actions write to the filter before calling
 * `reload`. The order matters because setting the filter loads nothing by itself. Without a filter
 * the writes are skipped and the reload still runs.
 */
#include "features/stock/presentation/stock_filter_feed.h"

#include "features/stock/presentation/stock_filter_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/coded_value_views.h"

namespace StockFilterFeed {

ListFilter alert(std::shared_ptr<StockFilterNotifier> filter, std::function<void()> reload) {
    ListFilter f{l10n().twin(u"Alerte", u"Alert"),
                 l10n().twin(u"Tous les niveaux de stock", u"All stock levels"),
                 codedOptions(stockAlerts),
                 {},
                 {}};
    f.read = [filter]() -> std::optional<QVariant> {
        // Tests whether an alert choice exists, not its value: false is a real choice and reads
        // back as normal.
        if (!filter || !filter->state().alerte) {
            return std::nullopt;
        }
        return std::optional<QVariant>(
            stockAlerts.wire(*filter->state().alerte ? StockAlert::enAlerte : StockAlert::normal));
    };
    f.write = [filter, reload](const std::optional<QVariant>& value) {
        if (filter) {
            // No value clears the choice; a value other than in alert is stored as false.
            filter->setAlerte(value ? std::optional<bool>(stockAlerts.fromWire(value->toString()) ==
                                                          StockAlert::enAlerte)
                                    : std::nullopt);
        }
        reload();
    };
    return f;
}

ListFeed<StockArticle> over(ListFeed<StockArticle> feed,
                            std::shared_ptr<StockFilterNotifier> filter,
                            std::function<void()> reload) {
    // The previous function is captured before being replaced, so the new one wraps it instead of
    // calling itself.
    feed.status = [status = feed.status, filter] {
        ListFeedStatus s = status();
        s.filtered = filter && (filter->state().alerte || filter->state().search);
        return s;
    };
    feed.listen = [listen = feed.listen, filter](QObject* context, std::function<void()> changed) {
        listen(context, changed);
        if (filter) {
            filter->listen(context, [changed](const StockFilterState&) { changed(); });
        }
    };
    feed.search = [filter, reload](const QString& text) {
        if (filter) {
            // Empty text becomes no search, so it does not count as filtered above; a single space
            // does.
            filter->setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        }
        reload();
    };
    feed.reset = [filter, reload] {
        if (filter) {
            filter->resetFilters();
        }
        reload();
    };
    return feed;
}

}  // namespace StockFilterFeed
