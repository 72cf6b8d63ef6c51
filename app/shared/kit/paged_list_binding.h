#pragma once

#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/pagination_bar.h"
#include "shared/kit/paged_list_controller.h"

#include <memory>
#include <optional>

// Ties a list page's filter bar, choices and pagination bar to its PagedListController: what the
// person does changes the controller's filters or page; the controller's state is shown back
// without being reported again. Every tie lasts as long as its widget.
//
//   using Bind = PagedListBinding<Site, SiteFilters>;
//   Bind::search(bar, sites, &SiteFilters::search);
//   Bind::choice(typeChoice, sites, &SiteFilters::type);
//   Bind::reset(bar, sites, [](const SiteFilters& f) { return f.isActive(); });
//   scaffold->setFooter(Bind::pagination(l10n.twin(u"site(s)", u"site(s)"), sites));
template <typename Item, typename Filters>
class PagedListBinding {
  public:
    using Controller = PagedListController<Item, Filters>;
    using State = typename Controller::State;

    // The search field and a text filter (an emptied field leaves none). The field shows the
    // filter when it changes, never over text typed while a page is on its way.
    static void search(FilterBar* bar, std::shared_ptr<Controller> controller,
                       std::optional<QString> Filters::*member) {
        bar->setOnSearch([weak = std::weak_ptr<Controller>(controller), member](const QString& t) {
            if (auto c = weak.lock()) {
                c->updateFilters([&](Filters& f) {
                    f.*member = t.isEmpty() ? std::nullopt : std::optional<QString>(t);
                });
            }
        });
        controller->watch(bar, [bar, member](const State& s) {
            bar->followSearch((s.filters.*member).value_or(QString()));
        });
    }

    // A choice and the filter it sets: `read` gives the value shown, `write` sets it (none: the
    // "all" entry).
    static void choice(FilterChoice* choice, std::shared_ptr<Controller> controller,
                       std::function<std::optional<QVariant>(const Filters&)> read,
                       std::function<void(Filters&, const std::optional<QVariant>&)> write) {
        choice->setOnChanged([weak = std::weak_ptr<Controller>(controller),
                              write](const std::optional<QVariant>& value) {
            if (auto c = weak.lock()) {
                c->updateFilters([&](Filters& f) { write(f, value); });
            }
        });
        controller->watch(choice,
                          [choice, read](const State& s) { choice->setValue(read(s.filters)); });
    }

    // The common case: an optional member of the filters whose values the choice offers as-is.
    template <typename Value>
    static void choice(FilterChoice* widget, std::shared_ptr<Controller> controller,
                       std::optional<Value> Filters::*member) {
        choice(
            widget, std::move(controller),
            [member](const Filters& f) -> std::optional<QVariant> {
                if (!(f.*member)) {
                    return std::nullopt;
                }
                return QVariant::fromValue(*(f.*member));
            },
            [member](Filters& f, const std::optional<QVariant>& value) {
                f.*member =
                    value ? std::optional<Value>(value->template value<Value>()) : std::nullopt;
            });
    }

    // The reset button: shown while `active` says a filter is set; resets to `cleared` in one
    // change (one load).
    static void reset(FilterBar* bar, std::shared_ptr<Controller> controller,
                      std::function<bool(const Filters&)> active, Filters cleared = {}) {
        bar->setOnReset([weak = std::weak_ptr<Controller>(controller), cleared] {
            if (auto c = weak.lock()) {
                c->setFilters(cleared);
            }
        });
        controller->watch(
            bar, [bar, active](const State& s) { bar->setResetVisible(active(s.filters)); });
    }

    // The footer ("42 structure(s) — Page 2/9"): shows the controller's page and asks it for
    // another.
    static PaginationBar* pagination(const QString& itemLabel,
                                     std::shared_ptr<Controller> controller) {
        auto* bar =
            new PaginationBar(itemLabel, [weak = std::weak_ptr<Controller>(controller)](int p) {
                if (auto c = weak.lock()) {
                    c->goToPage(p);
                }
            });
        controller->watch(bar,
                          [bar](const State& s) { bar->setPage(s.page, s.pageCount(), s.total); });
        return bar;
    }
};
