#pragma once

#include "core/errors/failure_message.h"
#include "l10n/app_localizations.h"
#include "shared/components/filter_choice.h"
#include "shared/kit/paged_list_controller.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// What a list screen shows of its list besides the items: whether a load runs, the last load's
// failure in the person's words, the page, and the filters as set.
struct ListFeedStatus {
    bool isLoading = false;
    std::optional<QString> error;
    int page = 1;
    int pages = 1;
    int total = 0;
    QString search;
    bool filtered = false;       // a filter is set: the reset button shows
    bool isLoadingMore = false;  // a list that grows: its next page is coming

    bool operator==(const ListFeedStatus&) const = default;
};

// The list a screen shows, whatever holds it: a paged controller (`pagedFeed`), a list that
// grows as it is scrolled, or a whole list loaded at once. The screen reads it on every change
// and asks it for loads; what a feed cannot do it leaves empty (no `goToPage`: no pagination bar;
// `loadMore`: the screen asks near the end of the list).
struct ListFeedCalls {
    std::function<ListFeedStatus()> status;
    // Calls `changed` on every change of the list while `context` lives.
    std::function<void(QObject* context, std::function<void()> changed)> listen;
    std::function<void()> load;  // the first load, and "Réessayer"
    std::function<void(int page)> goToPage;
    std::function<void()> loadMore;
    std::function<void(const QString& text)> search;  // typed, once typing pauses
    std::function<void()> reset;                      // every filter cleared, in one load
};

template <typename Item>
struct ListFeed : ListFeedCalls {
    std::function<QList<Item>()> items;
};

// One drop-down of a list screen's filter bar. It says what it filters: `label` ("Statut") is its
// tooltip and accessible name, and its first entry names the list as a whole ("Tous les
// statuts"). `read` gives the value shown (none: that first entry) and `write` takes the person's
// choice. Values loaded later (a lookup's) come from `currentOptions`, read again on every change
// of the list, in place of `options`.
struct ListFilter {
    QString label;
    QString allText;
    QList<FilterChoice::Option> options;
    std::function<std::optional<QVariant>()> read;
    std::function<void(const std::optional<QVariant>& value)> write;
    std::function<QList<FilterChoice::Option>()> currentOptions;
    bool wideOnly = false;  // shown on a desktop-wide window only
};

// A load's failure as a list screen says it: the server's words, else the kind's.
inline QString feedErrorText(const Failure& failure) {
    return failure.message().isEmpty() ? failureMessage(l10n(), failure) : failure.message();
}

// The feed and the filters of a list held by a PagedListController.
template <typename Item, typename Filters>
struct PagedFeed {
    using Controller = PagedListController<Item, Filters>;

    // `search` names the text filter; `active` says when a filter is set; a reset goes back to
    // `cleared` in one load.
    static ListFeed<Item> of(std::shared_ptr<Controller> controller,
                             std::optional<QString> Filters::*search,
                             std::function<bool(const Filters&)> active, Filters cleared = {}) {
        const std::weak_ptr<Controller> weak = controller;
        ListFeed<Item> feed;
        feed.items = [weak] {
            const auto held = weak.lock();
            return held ? held->state().items : QList<Item>();
        };
        feed.status = [weak, search, active] {
            const auto held = weak.lock();
            if (!held) {
                return ListFeedStatus{};
            }
            const auto& s = held->state();
            ListFeedStatus status;
            status.isLoading = s.isLoading;
            if (s.error) {
                status.error = feedErrorText(*s.error);
            }
            status.page = s.page;
            status.pages = s.pageCount();
            status.total = s.total;
            status.search = (s.filters.*search).value_or(QString());
            status.filtered = active && active(s.filters);
            return status;
        };
        feed.listen = [weak](QObject* context, std::function<void()> changed) {
            if (const auto held = weak.lock()) {
                held->listen(context, [changed](const auto&) { changed(); });
            }
        };
        feed.load = [weak] {
            if (const auto held = weak.lock()) {
                held->reload();
            }
        };
        feed.goToPage = [weak](int page) {
            if (const auto held = weak.lock()) {
                held->goToPage(page);
            }
        };
        feed.search = [weak, search](const QString& text) {
            if (const auto held = weak.lock()) {
                const QString trimmed = text.trimmed();
                held->updateFilters([&](Filters& f) {
                    f.*search = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
                });
            }
        };
        feed.reset = [weak, cleared] {
            if (const auto held = weak.lock()) {
                held->setFilters(cleared);
            }
        };
        return feed;
    }

    // A drop-down over an optional member of the filters whose values the options hold as-is.
    template <typename Value>
    static ListFilter choice(std::shared_ptr<Controller> controller,
                             std::optional<Value> Filters::*member, QString label, QString allText,
                             QList<FilterChoice::Option> options) {
        const std::weak_ptr<Controller> weak = controller;
        ListFilter filter{std::move(label), std::move(allText), std::move(options), {}, {}};
        filter.read = [weak, member]() -> std::optional<QVariant> {
            const auto held = weak.lock();
            if (!held || !(held->state().filters.*member)) {
                return std::nullopt;
            }
            return QVariant::fromValue(*(held->state().filters.*member));
        };
        filter.write = [weak, member](const std::optional<QVariant>& value) {
            if (const auto held = weak.lock()) {
                held->updateFilters([&](Filters& f) {
                    f.*member =
                        value ? std::optional<Value>(value->template value<Value>()) : std::nullopt;
                });
            }
        };
        return filter;
    }
};
