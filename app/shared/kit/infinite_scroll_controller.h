#pragma once

#include "core/data/paginated.h"
#include "core/errors/result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The page-by-page loading of a list that grows as the user scrolls, the same for every such
// list: page 1 replaces the list, each further page is appended, and nothing more is asked once
// the server's total is reached. The list lives in the owner's state (a notifier's state struct
// keeps its own field names); the controller reads and replaces that state through the owner's
// two functions and the member pointers of its fields.
//
// - Every first-page load takes a ticket: the answer of a load that a newer one replaced is
//   dropped. A further page carries the ticket of the list it extends and lands only on that
//   list, never on one loaded again meanwhile.
// - A further page is asked only while none is coming, currentPage × perPage < total, and the
//   list shown is the newest load's (not while a first page is coming, nor after it failed:
//   the list on screen may belong to older filters); a failed further page keeps the list
//   (scrolling near the end again retries it).
// - invalidate() (the signed-in user changed) drops every load in flight; so does the
//   controller's end.
//
//   InfiniteScrollController<MagasinState, StockMagasin> list_{
//       {&MagasinState::magasins, &MagasinState::isLoading, &MagasinState::isLoadingMore,
//        &MagasinState::errorMessage, &MagasinState::total, &MagasinState::currentPage,
//        &MagasinState::perPage},
//       [this]() -> const MagasinState& { return state(); },
//       [this](MagasinState s) { setState(std::move(s)); }};
//   co_await list_.loadFirst([repo](int page) { return repo->getMagasins(page); });
template <typename State, typename Item>
class InfiniteScrollController {
  public:
    struct Fields {
        QList<Item> State::*items;
        bool State::*isLoading;
        bool State::*isLoadingMore;
        std::optional<QString> State::*error;  // the text of the last failure
        int State::*total;
        int State::*currentPage;
        int State::*perPage;
    };
    using Fetch = std::function<QCoro::Task<Result<Paginated<Item>>>(int page)>;
    using Read = std::function<const State&()>;
    using Write = std::function<void(State)>;

    InfiniteScrollController(Fields fields, Read read, Write write)
        : core_(std::make_shared<Core>(Core{fields, std::move(read), std::move(write)})) {}
    ~InfiniteScrollController() { core_->alive = false; }
    InfiniteScrollController(const InfiniteScrollController&) = delete;
    InfiniteScrollController& operator=(const InfiniteScrollController&) = delete;

    // Whether the server has items beyond those loaded.
    static bool hasMore(const State& state, const Fields& fields) {
        return state.*fields.currentPage * state.*fields.perPage < state.*fields.total;
    }
    bool hasMore() const { return hasMore(core_->read(), core_->fields); }
    // Whether loadMore would ask the server now.
    bool mayLoadMore() const {
        return core_->shown == core_->generation && !(core_->read().*core_->fields.isLoadingMore) &&
               hasMore();
    }

    // Page 1, replacing the list; clears the error and ends a further page in flight.
    QCoro::Task<void> loadFirst(Fetch fetch) {
        const std::shared_ptr<Core> core = core_;
        const quint64 ticket = ++core->generation;
        State start = core->read();
        start.*core->fields.isLoading = true;
        start.*core->fields.isLoadingMore =
            false;  // a further page of the old list no longer lands
        (start.*core->fields.error).reset();
        core->write(std::move(start));
        return runFirst(core, ticket, std::move(fetch));
    }

    // The next page, appended; nothing while one is coming or when every item is loaded.
    QCoro::Task<void> loadMore(Fetch fetch) {
        if (!mayLoadMore()) {
            return done();
        }
        const std::shared_ptr<Core> core = core_;
        const quint64 ticket = core->shown;  // the list this page extends
        const int page = core->read().*core->fields.currentPage + 1;
        State start = core->read();
        start.*core->fields.isLoadingMore = true;
        core->write(std::move(start));
        return runMore(core, ticket, page, std::move(fetch));
    }

    // Loads in flight land nowhere (the owner emptied its state, or is going).
    void invalidate() { ++core_->generation; }

  private:
    struct Core {
        Fields fields;
        Read read;
        Write write;
        quint64 generation = 0;  // the newest first-page load
        quint64 shown = 0;       // the first-page load whose list the state holds
        bool alive = true;
    };

    static QCoro::Task<void> done() { co_return; }

    static bool current(const std::shared_ptr<Core>& core, quint64 ticket) {
        return core->alive && ticket == core->generation;
    }

    static QCoro::Task<void> runFirst(std::shared_ptr<Core> core, quint64 ticket, Fetch fetch) {
        Result<Paginated<Item>> answer = co_await fetch(1);
        if (!current(core, ticket)) {
            co_return;
        }
        const Fields& f = core->fields;
        State next = core->read();
        next.*f.isLoading = false;
        if (answer) {
            next.*f.items = std::move(answer->items);
            next.*f.total = answer->total;
            next.*f.currentPage = answer->page;
            core->shown = ticket;
        } else {
            next.*f.error = answer.error().message();
        }
        core->write(std::move(next));
    }

    static QCoro::Task<void> runMore(std::shared_ptr<Core> core, quint64 ticket, int page,
                                     Fetch fetch) {
        Result<Paginated<Item>> answer = co_await fetch(page);
        if (!current(core, ticket) || ticket != core->shown) {
            co_return;  // the list was loaded again meanwhile: this page belongs to the old one
        }
        const Fields& f = core->fields;
        State next = takeForAppend(*core);
        next.*f.isLoadingMore = false;
        if (answer) {
            (next.*f.items).append(std::move(answer->items));
            next.*f.total = answer->total;
            next.*f.currentPage = answer->page;
        } else {
            next.*f.error = answer.error().message();
        }
        core->write(std::move(next));
    }

    // A copy of the state that owns the list alone: the list leaves the current state before the
    // copy, so that appending a page does not copy every item loaded so far. Nothing reads the
    // state before write() replaces it.
    static State takeForAppend(Core& core) {
        State& current = const_cast<State&>(core.read());
        QList<Item> items = std::move(current.*core.fields.items);
        current.*core.fields.items = QList<Item>();
        State next = current;
        next.*core.fields.items = std::move(items);
        return next;
    }

    std::shared_ptr<Core> core_;
};
