#pragma once

#include "shared/components/list_cell.h"
#include "shared/components/row_action.h"

#include <functional>
#include <utility>

// One column of a list's table, typed by its items: what the header says, how the column takes
// the width, and how an item's cell is painted and answers clicks. A page composes its table from
// the builders below rather than writing painters:
//
//   using Column = TableColumn<Ticket>;
//   model->setColumns({
//       Column::check(),
//       Column::twoLine(l10n.twin(u"TICKET", u"TICKET"), {3}, [](const Ticket& t) {
//           return ListTwoLine{t.title, t.number};
//       }),
//       Column::text(QStringLiteral("SITE"), {2}, [](const Ticket& t) { return t.site; }),
//       Column::chip(l10n.twin(u"STATUT", u"STATUS"), {1, 120}, statusChip),
//   });
template <typename Item>
struct TableColumn {
    ListColumnInfo info;
    std::function<ListCell(const Item&)> cell;
    std::function<void(const Item&)> onToggle;  // a switch column
    QList<RowAction<Item>> rowActions;          // an actions column

    // The selection check boxes (enabled for the items the model's `setCheckable` allows); the
    // header's box selects the page.
    static TableColumn check() {
        TableColumn c;
        c.info.kind = ListCellKind::check;
        c.info.width = {0, 52};
        c.info.whole = true;
        return c;
    }

    // One line, cut with "…"; an empty text shows the placeholder ("—" unless changed).
    static TableColumn text(QString title, ListColumnWidth width,
                            std::function<QString(const Item&)> text, bool muted = false) {
        TableColumn c = of(std::move(title), ListCellKind::text, width);
        c.info.muted = muted;
        c.cell = [text = std::move(text)](const Item& item) {
            ListCell cell;
            cell.text = text(item);
            return cell;
        };
        return c;
    }

    // A title over a muted line, after an avatar when the item has one.
    static TableColumn twoLine(QString title, ListColumnWidth width,
                               std::function<ListTwoLine(const Item&)> lines) {
        TableColumn c = of(std::move(title), ListCellKind::twoLine, width);
        c.cell = [lines = std::move(lines)](const Item& item) {
            ListTwoLine two = lines(item);
            ListCell cell;
            cell.text = std::move(two.title);
            cell.subtitle = std::move(two.subtitle);
            cell.avatar = std::move(two.avatar);
            return cell;
        };
        return c;
    }

    // A tinted chip in the page's colour, after a dot or its icon; an empty text shows the
    // placeholder.
    static TableColumn chip(QString title, ListColumnWidth width,
                            std::function<ListChip(const Item&)> chip) {
        TableColumn c = of(std::move(title), ListCellKind::chip, width);
        c.cell = [chip = std::move(chip)](const Item& item) {
            ListChip value = chip(item);
            ListCell cell;
            cell.text = std::move(value.text);
            cell.colour = value.colour;
            cell.icon = std::move(value.icon);
            return cell;
        };
        return c;
    }

    // A switch; a click on an enabled one calls `onToggle`, which asks for the change (the switch
    // moves when the item comes back changed).
    static TableColumn toggle(QString title, ListColumnWidth width,
                              std::function<ListToggle(const Item&)> state,
                              std::function<void(const Item&)> onToggle) {
        TableColumn c = of(std::move(title), ListCellKind::toggle, width);
        c.cell = [state = std::move(state)](const Item& item) {
            ListCell cell;
            cell.toggle = state(item);
            return cell;
        };
        c.onToggle = std::move(onToggle);
        return c;
    }

    // Icon buttons with tooltips; each item shows those its `shown` allows, faded when its
    // `enabled` refuses, a ring while its `busy` says so.
    static TableColumn actions(QString title, ListColumnWidth width,
                               QList<RowAction<Item>> actions) {
        TableColumn c = of(std::move(title), ListCellKind::actions, width);
        c.info.actions = actionLooks(actions);
        c.rowActions = actions;
        c.cell = [actions = std::move(actions)](const Item& item) {
            ListCell cell;
            cell.actions = shownActions(actions, item);
            cell.disabledActions = disabledActions(actions, item);
            cell.busyActions = busyActions(actions, item);
            return cell;
        };
        return c;
    }

    // The same column with another text for empty cells.
    TableColumn withPlaceholder(QString placeholder) const {
        TableColumn c = *this;
        c.info.placeholder = std::move(placeholder);
        return c;
    }

    // The same column never cut: an identifying value (a number, a reference, a date) shows
    // whole, and a narrow table hides columns of lower priority first.
    TableColumn keptWhole() const {
        TableColumn c = *this;
        c.info.whole = true;
        return c;
    }

  private:
    static TableColumn of(QString title, ListCellKind kind, ListColumnWidth width) {
        TableColumn c;
        c.info.title = std::move(title);
        c.info.kind = kind;
        c.info.width = width;
        // Badges, switches and buttons are never cut.
        c.info.whole = kind == ListCellKind::chip || kind == ListCellKind::toggle ||
                       kind == ListCellKind::actions;
        return c;
    }
};
