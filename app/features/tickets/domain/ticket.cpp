/*
 * Builds the display names of a ticket's people and the diagnostic names of its enum values.
 */
#include "features/tickets/domain/ticket.h"

namespace {

QString fullName(const std::optional<QString>& first, const std::optional<QString>& last,
                 const QString& unknown) {
    // Only two missing parts give the placeholder. With one known, the trim removes the spare
    // space: "Awa" and no last name give "Awa".
    if (!first && !last) {
        return unknown;
    }
    return (first.value_or(QString()) + QLatin1Char(' ') + last.value_or(QString())).trimmed();
}

}  // namespace

namespace TicketValues {

QString debugName(TicketStatus status) {
    // Indexed by the enumerator's value, so the order must follow the enum. The wire text
    // "en_cours" differs from the name enCours.
    static const char* names[] = {"ouvert", "enCours", "resolu", "ferme"};
    return QStringLiteral("TicketStatus.") + QLatin1String(names[static_cast<int>(status)]);
}
QString debugName(TicketPriority priority) {
    static const char* names[] = {"basse", "normale", "haute", "urgente"};
    return QStringLiteral("TicketPriority.") + QLatin1String(names[static_cast<int>(priority)]);
}
QString debugName(TicketCategory category) {
    // Category wire texts equal their enumerator names, so no separate table is needed.
    return QStringLiteral("TicketCategory.") + ticketCategories.wire(category);
}

}  // namespace TicketValues

QString Ticket::technicienFullName() const {
    return fullName(technicienPrenom, technicienNom, QStringLiteral("Non assigné"));
}

QString Ticket::createurFullName() const {
    return fullName(createurPrenom, createurNom, QStringLiteral("Inconnu"));
}
