#pragma once

#include "shared/components/list_card_spec.h"
#include "shared/components/list_model_base.h"
#include "shared/components/table_column.h"

#include <QHash>
#include <QList>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// The items of a list page and what the page does with them, as the model of a ListContent (table
// and cards). Give it the key of an item, the table's columns, the card, and what opening an item
// does; then hand it the items on every state change:
//
//   auto* model = new ListModel<Ticket>([](const Ticket& t) { return ListKey(t.id); }, this);
//   model->setColumns({...});             // TableColumn<Ticket>::text(...), ...
//   model->setCard(card);                 // ListCardSpec<Ticket>
//   model->setOnOpen([this](const Ticket& t) { open(t.id); });
//   model->setItems(state.tickets);       // the same keys again: only changed rows repaint
//
// Replacing, inserting, updating or removing one item touches that item's row only.
template <typename Item>
class ListModel : public ListModelBase {
  public:
    using KeyOf = std::function<ListKey(const Item&)>;

    explicit ListModel(KeyOf keyOf, QObject* parent = nullptr)
        : ListModelBase(parent), keyOf_(std::move(keyOf)) {}

    void setColumns(QList<TableColumn<Item>> columns) {
        QList<ListColumnInfo> infos;
        for (const TableColumn<Item>& column : columns) {
            infos.append(column.info);
        }
        columns_ = std::move(columns);
        setColumnInfos(std::move(infos));
    }

    void setCard(ListCardSpec<Item> card) {
        card_ = std::move(card);
        setCardInfo({.height = card_.height,
                     .minWidth = card_.minWidth,
                     .check = card_.check,
                     .actions = actionLooks(card_.actions),
                     .custom = static_cast<bool>(card_.paint)});
    }

    // Which items may be ticked (none: all of them).
    void setCheckable(std::function<bool(const Item&)> checkable) {
        checkable_ = std::move(checkable);
        Q_EMIT selectionChanged();
    }
    void setOnOpen(std::function<void(const Item&)> open) { open_ = std::move(open); }

    // The page's items. When they have the same keys in the same order as those shown, only the
    // rows whose item changed are repainted; otherwise the views start again from the new items.
    void setItems(std::vector<Item> items) {
        if (sameKeys(items)) {
            std::vector<Item> old = std::exchange(items_, std::move(items));
            int first = -1;
            for (int row = 0; row <= size(); ++row) {
                const bool changed = row < size() && differs(old[at(row)], items_[at(row)]);
                if (changed && first < 0) {
                    first = row;
                } else if (!changed && first >= 0) {
                    Q_EMIT dataChanged(this->index(first, 0),
                                       this->index(row - 1, columnCount() - 1));
                    first = -1;
                }
            }
            return;
        }
        beginResetModel();
        items_ = std::move(items);
        reindex(0);
        endResetModel();
    }

    // The same from another container (a state's QList).
    template <typename Range>
    requires(!std::same_as<std::remove_cvref_t<Range>, std::vector<Item>>) void setItems(
        const Range& items) {
        setItems(std::vector<Item>(items.begin(), items.end()));
    }

    // The items of an endless list, which grows by further pages: when the items shown are the
    // start of `items` (same keys, same order), only the changed rows among them repaint and the
    // rest come in as new rows, so a view keeps its place and nothing is copied twice; otherwise
    // as setItems.
    template <typename Range>
    void extendItems(const Range& items) {
        const auto count = static_cast<std::size_t>(std::distance(items.begin(), items.end()));
        const int shown = size();
        bool prefix = count >= items_.size() && (shown > 0 || count == 0);
        auto it = items.begin();
        for (std::size_t i = 0; prefix && i < items_.size(); ++i, ++it) {
            prefix = keyOf_(*it) == keyOf_(items_[i]);
        }
        if (!prefix) {
            setItems(items);
            return;
        }
        it = items.begin();
        int first = -1;
        for (int row = 0; row <= shown; ++row) {
            const bool changed = row < shown && differs(items_[at(row)], *it);
            if (changed) {
                items_[at(row)] = *it;
                first = first < 0 ? row : first;
            } else if (first >= 0) {
                Q_EMIT dataChanged(this->index(first, 0), this->index(row - 1, columnCount() - 1));
                first = -1;
            }
            if (row < shown) {
                ++it;
            }
        }
        if (count > items_.size()) {
            beginInsertRows({}, shown, static_cast<int>(count) - 1);
            items_.insert(items_.end(), it, items.end());
            reindex(shown);
            endInsertRows();
        }
    }

    void insert(int row, Item item) {
        row = qBound(0, row, size());
        beginInsertRows({}, row, row);
        items_.insert(items_.begin() + row, std::move(item));
        reindex(row);
        endInsertRows();
    }
    void append(Item item) { insert(size(), std::move(item)); }

    // Replaces the item with the same key; false when it is not on this page.
    bool update(Item item) {
        const int row = rowOf(keyOf_(item));
        if (row < 0) {
            return false;
        }
        items_[at(row)] = std::move(item);
        Q_EMIT dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
        return true;
    }

    bool remove(ListKey key) {
        const int row = rowOf(key);
        if (row < 0) {
            return false;
        }
        beginRemoveRows({}, row, row);
        items_.erase(items_.begin() + row);
        rows_.remove(key);
        reindex(row);
        endRemoveRows();
        return true;
    }

    const std::vector<Item>& items() const { return items_; }
    const Item& item(int row) const { return items_[at(row)]; }
    const Item* find(ListKey key) const {
        const int row = rowOf(key);
        return row < 0 ? nullptr : &items_[at(row)];
    }

    int size() const override { return static_cast<int>(items_.size()); }
    ListKey key(int row) const override { return keyOf_(item(row)); }
    int rowOf(ListKey key) const override { return rows_.value(key, -1); }

    ListCell cell(int row, int column) const override {
        if (column < 0 || column >= columns_.size()) {
            return {};
        }
        const TableColumn<Item>& c = columns_[column];
        ListCell cell = c.cell ? c.cell(item(row)) : ListCell{};
        if (c.info.kind == ListCellKind::check) {
            cell.enabled = isCheckable(row);
        }
        return cell;
    }

    ListCard card(int row) const override {
        const Item& it = item(row);
        ListCard card = card_.content ? card_.content(it) : ListCard{};
        card.actions = shownActions(card_.actions, it);
        card.checkable = card_.check && isCheckable(row);
        return card;
    }

    void paintCard(QPainter& painter, const QStyleOptionViewItem& option, int row) const override {
        if (card_.paint) {
            card_.paint(painter, option, item(row));
        }
    }

    QList<QRect> customActionRects(const QRect& card, int row) const override {
        if (!card_.paint || !card_.actionRects || row < 0 || row >= size()) {
            return {};
        }
        const Item& it = item(row);
        QList<QRect> rects = card_.actionRects(card, it);
        const quint32 shown = shownActions(card_.actions, it);
        for (int i = 0; i < rects.size(); ++i) {
            if (i >= card_.actions.size() || !(shown & (1u << i))) {
                rects[i] = QRect();
            }
        }
        return rects;
    }

    bool isCheckable(int row) const override { return !checkable_ || checkable_(item(row)); }

    void toggle(int row, int column) override {
        const auto& onToggle = column < 0 ? card_.onToggle : columns_[column].onToggle;
        if (onToggle && row >= 0 && row < size()) {
            onToggle(Item(item(row)));
        }
    }

    void runAction(int row, int column, int action) override {
        const QList<RowAction<Item>>& actions =
            column < 0 ? card_.actions : columns_[column].rowActions;
        if (row >= 0 && row < size() && action >= 0 && action < actions.size() &&
            actions[action].run) {
            // A copy: the action may change the items (a deletion) while it runs.
            const Item target(item(row));
            if (disabledActions(actions, target) & (1u << action)) {
                return;  // refused or busy since the click
            }
            actions[action].run(target);
        }
    }

    void open(int row) override {
        if (open_ && row >= 0 && row < size()) {
            open_(Item(item(row)));
        }
    }
    bool opens() const override { return static_cast<bool>(open_); }

  private:
    static std::size_t at(int row) { return static_cast<std::size_t>(row); }

    static bool differs(const Item& a, const Item& b) {
        if constexpr (std::equality_comparable<Item>) {
            return !(a == b);
        } else {
            return true;
        }
    }

    bool sameKeys(const std::vector<Item>& items) const {
        if (items.size() != items_.size() || items.empty()) {
            return false;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (keyOf_(items[i]) != keyOf_(items_[i])) {
                return false;
            }
        }
        return true;
    }

    void reindex(int from) {
        if (from == 0) {
            rows_.clear();
            rows_.reserve(size());
        }
        for (int row = from; row < size(); ++row) {
            rows_.insert(keyOf_(item(row)), row);
        }
    }

    KeyOf keyOf_;
    QList<TableColumn<Item>> columns_;
    ListCardSpec<Item> card_;
    std::function<bool(const Item&)> checkable_;
    std::function<void(const Item&)> open_;
    std::vector<Item> items_;
    QHash<ListKey, int> rows_;
};
