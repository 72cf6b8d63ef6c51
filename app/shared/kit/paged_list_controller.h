#pragma once

#include "core/data/paginated.h"
#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "shared/components/list_selection.h"
#include "shared/kit/paged_list_state.h"

#include <QCoroTask>

#include <functional>
#include <memory>

// The state and loads of a server-paged list, the same for every list feature: the feature gives
// the fetch of one page and the key of an item; the controller keeps the page, the filters and
// the answers in order.
//
// - Every load takes a ticket: an answer for an older ticket (old filters, old page) is dropped,
//   and only the newest load clears isLoading.
// - Changing the filters loads page 1; equal filters load nothing.
// - A page past the last (the last item of the last page deleted, the list shrunk on the server)
//   goes to the last page and loads it.
// - reset() (the session ended) goes back to the first state and drops every load in flight.
// - After a write the feature patches the page in place: replace, remove (total − 1), prepend
//   (total + 1).
//
//   using Sites = PagedListController<Site, SiteFilters>;
//   auto sites = std::make_shared<Sites>(
//       [repo](SiteFilters f, int page) { return repo->list(f, page); },
//       [](const Site& s) { return ListKey(s.id); }, 10);
//   sites->updateFilters([](SiteFilters& f) { f.type = QStringLiteral("dren"); });
template <typename Item, typename Filters>
class PagedListController : public StateNotifier<PagedListState<Item, Filters>> {
  public:
    using State = PagedListState<Item, Filters>;
    using Fetch = std::function<QCoro::Task<Result<Paginated<Item>>>(Filters filters, int page)>;
    using KeyOf = std::function<ListKey(const Item&)>;

    PagedListController(Fetch fetch, KeyOf keyOf, int perPage, Filters initialFilters = {})
        : StateNotifier<State>(initialState(perPage, initialFilters)),
          fetch_(std::move(fetch)),
          keyOf_(std::move(keyOf)),
          perPage_(perPage),
          initialFilters_(std::move(initialFilters)) {}

    // Bumped by reset(): a write answered under an older epoch must leave the list alone.
    quint64 epoch() const { return epoch_; }
    const KeyOf& keyOf() const { return keyOf_; }

    // Loads `page` (clamped to 1 at least) with the current filters.
    QCoro::Task<void> load(int page) { return run(this->state().filters, std::max(1, page)); }
    QCoro::Task<void> reload() { return load(this->state().page); }
    // Another page of the same list, within [1, pageCount]; the page on screen loads nothing.
    QCoro::Task<void> goToPage(int page) {
        const int target = std::clamp(page, 1, this->state().pageCount());
        if (target == this->state().page) {
            return done();
        }
        return load(target);
    }
    QCoro::Task<void> setFilters(Filters filters) {
        if (filters == this->state().filters) {
            return done();
        }
        return run(std::move(filters), 1);
    }
    // `change(Filters&)` edits a copy of the filters; loads page 1 when they changed.
    template <typename Change>
    QCoro::Task<void> updateFilters(Change&& change) {
        Filters next = this->state().filters;
        std::forward<Change>(change)(next);
        return setFilters(std::move(next));
    }

    void reset() {
        ++generation_;
        ++epoch_;
        this->setState(initialState(perPage_, initialFilters_));
    }

    // Puts `item` in place of the item with its key, if on this page.
    void replace(const Item& item) {
        const ListKey key = keyOf_(item);
        this->update([&](State& s) {
            for (Item& each : s.items) {
                if (keyOf_(each) == key) {
                    each = item;
                }
            }
        });
    }
    // Takes the item out of the page and one off the total (also when it was on another page).
    // A page left empty past the last loads the last page.
    void remove(ListKey key) {
        this->update([&](State& s) {
            s.items.removeIf([&](const Item& each) { return keyOf_(each) == key; });
            s.total = std::max(0, s.total - 1);
        });
        const State& s = this->state();
        if (s.items.isEmpty() && s.page > s.pageCount()) {
            load(s.pageCount());
        }
    }
    // A created item goes first, and counts.
    void prepend(const Item& item) {
        this->update([&](State& s) {
            s.items.prepend(item);
            s.total += 1;
        });
    }

  private:
    static State initialState(int perPage, const Filters& filters) {
        State s;
        s.perPage = perPage;
        s.filters = filters;
        return s;
    }

    static QCoro::Task<void> done() { co_return; }

    // No capturing lambdas in here (GCC 12 and coroutine bodies): the state is edited as a copy.
    QCoro::Task<void> run(Filters filters, int page) {
        const std::weak_ptr<int> alive = alive_;
        const quint64 ticket = ++generation_;
        State started = this->state();
        started.filters = filters;
        started.page = page;
        started.isLoading = true;
        started.error.reset();
        this->setState(std::move(started));
        const Fetch fetch = fetch_;
        Result<Paginated<Item>> answer = co_await fetch(filters, page);
        if (alive.expired() || ticket != generation_) {
            co_return;
        }
        State next = this->state();
        next.isLoading = false;
        if (!answer) {
            const Failure failure = answer.error();
            next.error = failure;
            this->setState(std::move(next));
            co_return;
        }
        const Paginated<Item> result = *answer;
        next.items = result.items;
        next.total = result.total;
        next.page = result.page > 0 ? result.page : page;
        next.perPage = result.perPage > 0 ? result.perPage : perPage_;
        // Asked past the last page: the last page is what there is to show.
        if (next.items.isEmpty() && next.total > 0 && next.page > next.pageCount()) {
            const int last = next.pageCount();
            co_await run(filters, last);
            co_return;
        }
        this->setState(std::move(next));
    }

    Fetch fetch_;
    KeyOf keyOf_;
    int perPage_;
    Filters initialFilters_;
    quint64 generation_ = 0;
    quint64 epoch_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
