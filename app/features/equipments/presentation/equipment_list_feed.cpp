/*
 * Wraps the paged list's feed so that the category and figure look-ups report, notify and load
 * along with the pages. Each wrapper calls the list's own function first, then adds the notifier's
 * part if the notifier still exists.
 */
#include "features/equipments/presentation/equipment_list_feed.h"

#include "features/equipments/presentation/equipment_notifier.h"

ListFeed<Equipment> EquipmentListFeed::of(const std::shared_ptr<EquipmentListController>& list,
                                          const std::shared_ptr<EquipmentNotifier>& equipment) {
    ListFeed<Equipment> feed = PagedFeed<Equipment, EquipmentFilters>::of(
        list, &EquipmentFilters::search, &EquipmentFilters::isActive);
    // A weak pointer, so the feed does not keep the notifier alive.
    const std::weak_ptr<EquipmentNotifier> weak = equipment;
    feed.status = [listStatus = feed.status, weak] {
        ListFeedStatus status = listStatus();
        const auto held = weak.lock();
        if (!status.error && held) {
            const EquipmentState& s = held->state();
            // The list's own error wins, then the categories' error, then the figures'.
            if (const auto& failure = s.categoriesError ? s.categoriesError : s.statsError) {
                status.error = feedErrorText(*failure);
            }
        }
        return status;
    };
    feed.listen = [listen = feed.listen, weak](QObject* context, std::function<void()> changed) {
        listen(context, changed);
        if (const auto held = weak.lock()) {
            held->listen(context, [changed](const EquipmentState&) { changed(); });
        }
    };
    // The flag sits behind a shared pointer so that copies of the callback agree on it. If only
    // the figures failed, the second load skips the categories.
    feed.load = [load = feed.load, weak, first = std::make_shared<bool>(true)] {
        load();
        if (const auto held = weak.lock()) {
            if (*first || held->state().categoriesError) {
                held->loadCategories();
            }
            if (*first || held->state().statsError) {
                held->loadStats();
            }
        }
        *first = false;
    };
    return feed;
}
