/*
 * Paints one ticket as a card and builds the card's menu. The painting runs from top to bottom
 * with a running `top` that each block advances by its own height and gap, so the blocks must stay
 * in order. The title, date and agent texts come from separate functions that need no painter, and
 * the menu button's place comes from the same function callers can use to find it.
 */
#include "features/tickets/presentation/ticket_card.h"

#include "core/theme/app_text_styles.h"
#include "features/tickets/presentation/ticket_badges.h"
#include "features/tickets/presentation/ticket_glyphs.h"
#include "l10n/app_localizations.h"
#include "shared/components/card_painter.h"
#include "shared/components/list_painter.h"
#include "shared/components/theme_colors.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace {

// Used by both the painting and menuButtonRect(), so changing it moves the drawn button and the
// reported rectangle together.
constexpr int kTicketCardPad = 14;
constexpr int kTicketCardChipGap = 6;
constexpr int kTicketCardRowGap = 8;

}  // namespace

QString TicketCard::title(const Ticket& ticket) {
    const QString id = ticket.id ? QString::number(*ticket.id) : QStringLiteral("...");
    return QLatin1Char('#') + id + QLatin1Char(' ') + ticket.sujet;
}

QString TicketCard::creationText(const Ticket& ticket) {
    return ticket.dateCreation
               ? ticket.dateCreation->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
               : QString();
}

// Only a missing name gives no line; a name that is present but empty still gives one.
std::optional<QString> TicketCard::agentLine(const Ticket& ticket) {
    if (!ticket.agentQeltNom) {
        return std::nullopt;
    }
    QString line = *ticket.agentQeltNom;
    if (ticket.agentQeltContact && !ticket.agentQeltContact->isEmpty()) {
        line += QStringLiteral(" \u2022 ") + *ticket.agentQeltContact;
    }
    return line;
}

// The painting takes the button's place from here too, so a click tested against this rectangle
// matches the dots drawn.
QRect TicketCard::menuButtonRect(const QRect& card) {
    return CardPainter::menuButton(card, kTicketCardPad);
}

void TicketCard::paint(QPainter& painter, const QStyleOptionViewItem& option,
                       const Ticket& ticket) {
    const ColorScheme& scheme = CardPainter::schemeOf(option);
    const bool dark = CardPainter::isDark(option);
    const QRect card = option.rect;
    CardPainter::frame(painter, option);

    const int left = card.left() + kTicketCardPad;
    const int right = card.right() - kTicketCardPad;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: a card 320 wide at x 0
    // has left 14, right 305 and a width of 292.
    const int width = right - left + 1;
    int top = card.top() + kTicketCardPad;

    // The tile, the title over the creator, the menu button.
    const QRect tile(left, top, CardPainter::kTile, CardPainter::kTile);
    CardPainter::tile(painter, tile, TicketGlyphs::icon(TicketGlyph::ticket), scheme);
    const QRect menu = menuButtonRect(card);
    CardPainter::menuDots(painter, menu, scheme, option.state & QStyle::State_MouseOver);
    // right() is the tile's last pixel, so 13 leaves a gap of 12. The text then stops 6 pixels
    // short of the menu button.
    const int textLeft = tile.right() + 13;
    const int textWidth = menu.left() - 6 - textLeft;
    const QFont titleFont = AppTextStyles::titleSmall.font();
    const QFont bodyFont = AppTextStyles::bodySmall.font();
    const QFont labelFont = AppTextStyles::labelSmall.font();
    ListPainter::text(painter, QRect(textLeft, top, textWidth, 21), title(ticket), titleFont,
                      scheme.onSurface);
    ListPainter::text(painter, QRect(textLeft, top + 21, textWidth, 18), ticket.createurFullName(),
                      bodyFont, scheme.onSurfaceVariant);
    top += CardPainter::kTile + 10;

    // The description, two lines at most; their room is kept when it is shorter.
    const int lineHeight = AppTextStyles::bodySmall.lineHeightPixels();
    CardPainter::paintLines(painter, QPoint(left, top), width,
                            CardPainter::wrapped(ticket.description, bodyFont, width, 2), bodyFont,
                            lineHeight, scheme.onSurfaceVariant);
    top += 2 * lineHeight + kTicketCardRowGap;

    // The badges, wrapping onto a second row when the card is too narrow for them.
    const ListChip chips[] = {TicketBadges::status(ticket.statut),
                              TicketBadges::priority(ticket.priorite),
                              TicketBadges::category(ticket.categorie)};
    int x = left;
    for (const ListChip& chip : chips) {
        // A chip wider than the whole row is measured as the row's width. A chip that starts a row
        // never wraps, since moving it down would only leave an empty row above it. The limit
        // right + 1 lies just past the last pixel: with a limit of 306, a chip at x 200 still fits
        // at 106 wide and wraps at 107.
        const int chipWidth = qMin(ListPainter::chipWidth(chip), width);
        if (x > left && x + chipWidth > right + 1) {
            x = left;
            top += ListPainter::kChipHeight + kTicketCardChipGap;
        }
        const QRect drawn = ListPainter::chip(
            painter, QRect(x, top, right + 1 - x, ListPainter::kChipHeight), chip, dark);
        x = drawn.right() + 1 + kTicketCardChipGap;
    }
    // Counts from the last row of badges used, so a second row pushes the lines below it down.
    top += ListPainter::kChipHeight + 10;

    // The technician and the creation date; the site's agent.
    const QString when = creationText(ticket);
    // The date's width plus a gap of 10 is taken off the technician's line, so that a long name
    // does not run under the date. It must be measured in the font the date is drawn in.
    const int whenWidth = when.isEmpty() ? 0 : QFontMetrics(labelFont).horizontalAdvance(when) + 10;
    CardPainter::iconLine(painter, QRect(left, top, width - whenWidth, 18),
                          TicketGlyphs::icon(TicketGlyph::person), ticket.technicienFullName(),
                          labelFont, scheme.onSurfaceVariant);
    if (!when.isEmpty()) {
        ListPainter::text(painter, QRect(left, top, width, 18), when, labelFont, scheme.outline,
                          Qt::AlignRight | Qt::AlignVCenter);
    }
    top += 22;
    if (const std::optional<QString> agent = agentLine(ticket)) {
        CardPainter::iconLine(painter, QRect(left, top, width, 18),
                              TicketGlyphs::icon(TicketGlyph::supportAgent), *agent, labelFont,
                              scheme.onSurfaceVariant);
    }
}

// The menu deletes itself once closed, so the caller must not keep the pointer after that. Both
// connections use the menu as their context and end with it. Without `onView` the first entry is
// still shown but does nothing, whereas the archive entry exists only with `onDelete`, which is
// why its handler calls it unchecked.
QMenu* TicketCard::menu(const AppLocalizations& l10n, std::function<void()> onView,
                        std::function<void()> onDelete, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const ColorScheme& scheme = ThemeColors::island();
    QAction* view = menu->addAction(TicketGlyphs::icon(TicketGlyph::visibility, scheme.onSurface),
                                    l10n.twin(u"Voir détails", u"View details"));
    view->setData(QStringLiteral("view"));
    QObject::connect(view, &QAction::triggered, menu, [onView] {
        if (onView) {
            onView();
        }
    });
    if (onDelete) {
        QAction* archive =
            menu->addAction(TicketGlyphs::icon(TicketGlyph::deleteOutline, scheme.error),
                            l10n.twin(u"Archiver", u"Archive"));
        archive->setData(QStringLiteral("delete"));
        QObject::connect(archive, &QAction::triggered, menu, [onDelete] { onDelete(); });
    }
    return menu;
}
