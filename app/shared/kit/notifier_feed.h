#pragma once

#include "shared/kit/list_feed.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>

// The feed of a list a notifier holds whole (one answer, filtered or searched as the page says),
// held weakly: the items and the status are read from its state, every change of the state is a
// change of the list, and a call made with `call` or `withText` reaches the notifier only while
// it lives.
template <typename Notifier>
struct NotifierFeed {
    using State = std::decay_t<decltype(std::declval<const Notifier&>().state())>;

    template <typename Item>
    static ListFeed<Item> of(const std::shared_ptr<Notifier>& notifier,
                             std::function<QList<Item>(const State&)> items,
                             std::function<ListFeedStatus(const State&)> status) {
        const std::weak_ptr<Notifier> weak = notifier;
        ListFeed<Item> feed;
        feed.items = [weak, items = std::move(items)] {
            const auto held = weak.lock();
            return held ? items(held->state()) : QList<Item>();
        };
        feed.status = [weak, status = std::move(status)] {
            const auto held = weak.lock();
            return held ? status(held->state()) : ListFeedStatus{};
        };
        feed.listen = [weak](QObject* context, std::function<void()> changed) {
            if (const auto held = weak.lock()) {
                held->listen(context, [changed](const State&) { changed(); });
            }
        };
        return feed;
    }

    static std::function<void()> call(const std::shared_ptr<Notifier>& notifier,
                                      std::function<void(Notifier&)> run) {
        return [weak = std::weak_ptr<Notifier>(notifier), run = std::move(run)] {
            if (const auto held = weak.lock()) {
                run(*held);
            }
        };
    }

    static std::function<void(const QString&)> withText(
        const std::shared_ptr<Notifier>& notifier,
        std::function<void(Notifier&, const QString&)> run) {
        return
            [weak = std::weak_ptr<Notifier>(notifier), run = std::move(run)](const QString& text) {
                if (const auto held = weak.lock()) {
                    run(*held, text);
                }
            };
    }
};
