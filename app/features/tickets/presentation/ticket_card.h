#pragma once

#include "features/tickets/domain/ticket.h"

#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>

#include <functional>
#include <optional>

class AppLocalizations;
class QMenu;
class QPainter;
class QWidget;

// One ticket of the narrow list, painted on the kit's card parts: a ticket tile, "#id subject"
// over the creator, the menu button; the description on two lines; the status, priority and
// category badges; the technician with the creation date; the QELT agent when the ticket names
// one. The texts are worked out apart from the painting so that they can be checked.
class TicketCard {
  public:
    static constexpr int kHeight = 196;
    static constexpr int kMinWidth = 320;

    // "#42 Imprimante hors ligne"; "#... subject" without an id.
    static QString title(const Ticket& ticket);
    // "dd/MM/yyyy HH:mm"; empty without a creation date.
    static QString creationText(const Ticket& ticket);
    // The agent, with " • " and the contact when it is not empty; none without an agent name.
    static std::optional<QString> agentLine(const Ticket& ticket);

    // Where the menu button sits on a card.
    static QRect menuButtonRect(const QRect& card);
    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const Ticket& ticket);

    // The card's menu: "Voir détails" always, which opens the ticket as a tap on the card does;
    // "Archiver" only with `onDelete`.
    static QMenu* menu(const AppLocalizations& l10n, std::function<void()> onView,
                       std::function<void()> onDelete, QWidget* parent);
};
