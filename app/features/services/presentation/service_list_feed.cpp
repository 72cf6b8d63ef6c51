/*
 * Connects a generic list view to a ServicesNotifier through callbacks that read its state, listen
 * to it and pass actions in. The callbacks written here hold the notifier weakly and lock it for
 * each call: once it is gone, reads give empty values and actions do nothing. Search and filter
 * actions first set the criteria, which puts the page back to 1, then start the load, as the
 * setters send no request.
 */
#include "features/services/presentation/service_list_feed.h"

#include "core/domain/active_statuses.h"
#include "l10n/app_localizations.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/referential_list.h"

ListFeed<Service> ServiceListFeed::of(const std::shared_ptr<ServicesNotifier>& services) {
    const std::weak_ptr<ServicesNotifier> weak = services;
    // Wraps an action so that it runs only while the notifier exists; `held` keeps it alive for
    // the length of the call.
    const auto with = [weak](auto run) {
        return [weak, run](auto... args) {
            if (const auto held = weak.lock()) {
                run(*held, args...);
            }
        };
    };
    ListFeed<Service> feed;
    feed.items = [weak] {
        const auto held = weak.lock();
        return held ? held->state().services : QList<Service>();
    };
    feed.status = [weak] {
        const auto held = weak.lock();
        const ServicesState s = held ? held->state() : ServicesState{};
        // Rounded up and at least 1: 31 services at 15 a page give (31 + 14) / 15 = 3 pages, an
        // empty list gives 1.
        const int pages = s.perPage < 1 || s.total < 1 ? 1 : (s.total + s.perPage - 1) / s.perPage;
        return ListFeedStatus{s.isLoading,
                              s.errorMessage,
                              s.currentPage,
                              pages,
                              s.total,
                              s.search.value_or(QString()),
                              s.search.has_value() || s.actif.has_value()};
    };
    feed.listen = [weak](QObject* context, std::function<void()> changed) {
        if (const auto held = weak.lock()) {
            held->listen(context, [changed](const ServicesState&) { changed(); });
        }
    };
    feed.load = ReferentialList::loadWithFigures(services);
    feed.goToPage = with([](ServicesNotifier& n, int page) { n.goToPage(page); });
    feed.search = with([](ServicesNotifier& n, const QString& text) {
        n.setSearch(text);
        n.load();
    });
    // Both criteria are cleared before the load, so that one request covers the two changes.
    feed.reset = with([](ServicesNotifier& n) {
        n.setSearch(std::nullopt);
        n.setActif(std::nullopt);
        n.load();
    });
    return feed;
}

ListFilter ServiceListFeed::status(const std::shared_ptr<ServicesNotifier>& services) {
    const std::weak_ptr<ServicesNotifier> weak = services;
    return {l10n().twin(u"Statut", u"Status"), l10n().twin(u"Tous les statuts", u"All statuses"),
            codedOptions(activeStatuses, [](ActiveStatus s) { return s == ActiveStatus::active; }),
            [weak]() -> std::optional<QVariant> {
                const auto held = weak.lock();
                // The test is on the optional, not on the flag: a filter on inactive services
                // holds false and still counts as chosen.
                return held && held->state().actif ? std::optional<QVariant>(*held->state().actif)
                                                   : std::nullopt;
            },
            [weak](const std::optional<QVariant>& value) {
                if (const auto held = weak.lock()) {
                    held->setActif(value ? std::optional<bool>(value->toBool()) : std::nullopt);
                    held->load();
                }
            }};
}
