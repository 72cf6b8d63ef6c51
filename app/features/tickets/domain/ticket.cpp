#include "features/tickets/domain/ticket.h"

#include <array>

namespace {

template <typename E, std::size_t N>
struct Table {
    std::array<std::pair<E, const char*>, N> rows;
    E fallback;

    QString value(E e) const {
        for (const auto& [member, text] : rows) {
            if (member == e) {
                return QString::fromLatin1(text);
            }
        }
        return QString();
    }
    E of(const QString& text) const {
        for (const auto& [member, wire] : rows) {
            if (text == QLatin1String(wire)) {
                return member;
            }
        }
        return fallback;
    }
};

constexpr Table<TicketStatus, 4> kStatuses{{{{TicketStatus::ouvert, "ouvert"},
                                             {TicketStatus::enCours, "en_cours"},
                                             {TicketStatus::resolu, "resolu"},
                                             {TicketStatus::ferme, "ferme"}}},
                                           TicketStatus::ouvert};
constexpr Table<TicketPriority, 4> kPriorities{{{{TicketPriority::basse, "basse"},
                                                 {TicketPriority::normale, "normale"},
                                                 {TicketPriority::haute, "haute"},
                                                 {TicketPriority::urgente, "urgente"}}},
                                               TicketPriority::normale};
constexpr Table<TicketCategory, 7> kCategories{{{{TicketCategory::reseau, "reseau"},
                                                 {TicketCategory::logiciel, "logiciel"},
                                                 {TicketCategory::materiel, "materiel"},
                                                 {TicketCategory::internet, "internet"},
                                                 {TicketCategory::imprimante, "imprimante"},
                                                 {TicketCategory::securite, "securite"},
                                                 {TicketCategory::formation, "formation"}}},
                                               TicketCategory::logiciel};

QString fullName(const std::optional<QString>& first, const std::optional<QString>& last,
                 const QString& unknown) {
    if (!first && !last) {
        return unknown;
    }
    return (first.value_or(QString()) + QLatin1Char(' ') + last.value_or(QString())).trimmed();
}

}  // namespace

namespace TicketValues {

QString value(TicketStatus status) {
    return kStatuses.value(status);
}
QString value(TicketPriority priority) {
    return kPriorities.value(priority);
}
QString value(TicketCategory category) {
    return kCategories.value(category);
}
TicketStatus statusOf(const QString& value) {
    return kStatuses.of(value);
}
TicketPriority priorityOf(const QString& value) {
    return kPriorities.of(value);
}
TicketCategory categoryOf(const QString& value) {
    return kCategories.of(value);
}

const QList<TicketStatus>& statuses() {
    static const QList<TicketStatus> all{TicketStatus::ouvert, TicketStatus::enCours,
                                         TicketStatus::resolu, TicketStatus::ferme};
    return all;
}
const QList<TicketPriority>& priorities() {
    static const QList<TicketPriority> all{TicketPriority::basse, TicketPriority::normale,
                                           TicketPriority::haute, TicketPriority::urgente};
    return all;
}
const QList<TicketCategory>& categories() {
    static const QList<TicketCategory> all{TicketCategory::reseau,     TicketCategory::logiciel,
                                           TicketCategory::materiel,   TicketCategory::internet,
                                           TicketCategory::imprimante, TicketCategory::securite,
                                           TicketCategory::formation};
    return all;
}

QString debugName(TicketStatus status) {
    static const char* names[] = {"ouvert", "enCours", "resolu", "ferme"};
    return QStringLiteral("TicketStatus.") + QLatin1String(names[static_cast<int>(status)]);
}
QString debugName(TicketPriority priority) {
    static const char* names[] = {"basse", "normale", "haute", "urgente"};
    return QStringLiteral("TicketPriority.") + QLatin1String(names[static_cast<int>(priority)]);
}
QString debugName(TicketCategory category) {
    return QStringLiteral("TicketCategory.") + value(category);
}

}  // namespace TicketValues

QString Ticket::technicienFullName() const {
    return fullName(technicienPrenom, technicienNom, QStringLiteral("Non assigné"));
}

QString Ticket::createurFullName() const {
    return fullName(createurPrenom, createurNom, QStringLiteral("Inconnu"));
}
