#pragma once

#include "shared/components/list_card.h"
#include "shared/components/row_action.h"

#include <QStyleOptionViewItem>

#include <functional>

class QPainter;

// How a list draws an item as a card, typed by its items: the feature describes the card's parts
// (`content`) and the list paints them with one delegate:
//
//   ListCardSpec<Ticket> card;
//   card.content = [](const Ticket& t) {
//       return ListCard{.title = t.title, .subtitle = t.site, .chips = {statusChip(t)}};
//   };
//   card.actions = {{{AppIcons::icon(AppIcon::close, Qt::black), l10n.twin(u"Fermer", u"Close"),
//                     &ColorScheme::error}, [this](const Ticket& t) { close(t); }}};
//   card.height = 116;
//   model->setCard(card);
//
// A card that cannot be described so is painted whole by `paint` (a click anywhere opens it; the
// option's state says hovered, pressed, selected).
template <typename Item>
struct ListCardSpec {
    std::function<ListCard(const Item&)> content;
    QList<RowAction<Item>> actions;             // trailing icon buttons
    std::function<void(const Item&)> onToggle;  // the trailing switch (content's toggle)
    bool check = false;  // a selection check box on each card (the model's `setCheckable`)
    int height = 120;
    int minWidth = 300;
    std::function<void(QPainter&, const QStyleOptionViewItem&, const Item&)> paint;
    // Where a painted card draws its `actions` (action i in rect i), so that a click there runs
    // the action instead of opening the item.
    std::function<QList<QRect>(const QRect& card, const Item&)> actionRects;
};
