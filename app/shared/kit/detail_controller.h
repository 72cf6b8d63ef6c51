#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "shared/kit/detail_state.h"

#include <QCoroTask>

#include <functional>
#include <memory>

// The state of one item's detail page, one per id (a ProviderFamily keyed by the id):
//
//   inline const ProviderFamily<SiteDetail, int> siteDetailProvider(
//       "siteDetail", [](ProviderContainer& c, const int& id) {
//           auto repo = c.read(siteRepositoryProvider);
//           return std::make_shared<SiteDetail>(id, [repo](int id) { return repo->get(id); });
//       });
//
// A newer load wins over an older one still in flight. setItem (after a save) keeps only an item
// with this id; clear (after a deletion) leaves "not found".
template <typename Item, typename Id = int>
class DetailController : public StateNotifier<DetailState<Item>> {
  public:
    using State = DetailState<Item>;
    using Fetch = std::function<QCoro::Task<Result<Item>>(Id id)>;
    using IdOf = std::function<Id(const Item&)>;

    DetailController(Id id, Fetch fetch, IdOf idOf)
        : StateNotifier<State>(State{}),
          id_(std::move(id)),
          fetch_(std::move(fetch)),
          idOf_(std::move(idOf)) {}

    const Id& id() const { return id_; }
    const IdOf& idOf() const { return idOf_; }

    // A failure of kind "not found" empties the item: the page says so, it offers no retry.
    QCoro::Task<void> load() {
        const std::weak_ptr<int> alive = alive_;
        const quint64 ticket = ++generation_;
        State started = this->state();
        started.started = true;
        started.isLoading = true;
        started.error.reset();
        this->setState(std::move(started));
        const Fetch fetch = fetch_;
        const Id id = id_;
        Result<Item> answer = co_await fetch(id);
        if (alive.expired() || ticket != generation_) {
            co_return;
        }
        State next = this->state();
        next.isLoading = false;
        if (answer && idOf_(*answer) == id_) {
            next.item = *answer;
        } else if (answer) {
            next.item.reset();  // an answer about another item is no answer about this one
        } else if (answer.error().code() == FailureCode::notFound) {
            next.item.reset();
        } else {
            const Failure failure = answer.error();
            next.error = failure;
        }
        this->setState(std::move(next));
    }

    void setItem(const Item& item) {
        if (idOf_(item) != id_) {
            return;
        }
        State next = this->state();
        next.item = item;
        next.started = true;
        next.error.reset();
        this->setState(std::move(next));
    }

    void clear() {
        ++generation_;
        State next;
        next.started = true;
        this->setState(std::move(next));
    }

  private:
    Id id_;
    Fetch fetch_;
    IdOf idOf_;
    quint64 generation_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
