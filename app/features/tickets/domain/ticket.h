#pragma once

#include "core/data/paginated.h"
#include "core/domain/coded_values.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The three closed lists of a ticket, in the order screens and the keyword analysis walk them.
enum class TicketStatus { ouvert, enCours, resolu, ferme };
enum class TicketPriority { basse, normale, haute, urgente };
enum class TicketCategory { reseau, logiciel, materiel, internet, imprimante, securite, formation };

// Each list once: wire text, French and English label, tone, in the order screens and the keyword
// analysis walk them. An unknown text reads as the list's default (ouvert, normale, logiciel); the
// comparison is exact.
inline constexpr CodedValues<TicketStatus, 4> ticketStatuses{
    {{
        {TicketStatus::ouvert, u"ouvert", u"Ouvert", u"Open", Tone::info},
        {TicketStatus::enCours, u"en_cours", u"En cours", u"In progress", Tone::warning},
        {TicketStatus::resolu, u"resolu", u"Résolu", u"Resolved", Tone::success},
        {TicketStatus::ferme, u"ferme", u"Fermé", u"Closed", Tone::neutral},
    }},
    TicketStatus::ouvert};

// The priority labels carry the same four texts as the maintenance priorities.
inline constexpr CodedValues<TicketPriority, 4> ticketPriorities{
    {{
        {TicketPriority::basse, u"basse", u"Basse", u"Low", Tone::neutral},
        {TicketPriority::normale, u"normale", u"Normale", u"Normal", Tone::info},
        {TicketPriority::haute, u"haute", u"Haute", u"High", Tone::warning},
        {TicketPriority::urgente, u"urgente", u"Urgente", u"Urgent", Tone::danger},
    }},
    TicketPriority::normale};

inline constexpr CodedValues<TicketCategory, 7> ticketCategories{
    {{
        {TicketCategory::reseau, u"reseau", u"Réseau", u"Network", Tone::info},
        {TicketCategory::logiciel, u"logiciel", u"Logiciel", u"Software", Tone::accent},
        {TicketCategory::materiel, u"materiel", u"Matériel", u"Hardware", Tone::success},
        {TicketCategory::internet, u"internet", u"Internet", u"Internet", Tone::caution},
        {TicketCategory::imprimante, u"imprimante", u"Imprimante", u"Printer", Tone::progress},
        {TicketCategory::securite, u"securite", u"Sécurité", u"Security", Tone::danger},
        {TicketCategory::formation, u"formation", u"Formation", u"Training", Tone::info},
    }},
    TicketCategory::logiciel};

// "TicketStatus.enCours", for diagnostics.
namespace TicketValues {

QString debugName(TicketStatus status);
QString debugName(TicketPriority priority);
QString debugName(TicketCategory category);

}  // namespace TicketValues

// A help-desk ticket as the screens pass it around. Equal when every field is.
struct Ticket {
    std::optional<int> id;
    int utilisateurId = 0;
    std::optional<int> technicienId;
    TicketCategory categorie = TicketCategory::logiciel;
    QString sujet;
    QString description;
    TicketPriority priorite = TicketPriority::normale;
    TicketStatus statut = TicketStatus::ouvert;
    std::optional<QDateTime> dateCreation;
    std::optional<QDateTime> dateResolution;
    std::optional<QString> solution;
    std::optional<int> satisfaction;
    std::optional<QString> createurNom;
    std::optional<QString> createurPrenom;
    std::optional<QString> createurEmail;
    std::optional<QString> technicienNom;
    std::optional<QString> technicienPrenom;
    std::optional<QString> technicienEmail;
    std::optional<int> createurStructureId;
    std::optional<QString> agentQeltNom;
    std::optional<QString> agentQeltContact;
    std::optional<QString> agentQeltEmail;

    // "Prénom Nom" trimmed; "Non assigné" (in every language) when neither part is known.
    QString technicienFullName() const;
    // The same for the creator; "Inconnu" when neither part is known.
    QString createurFullName() const;

    bool operator==(const Ticket&) const = default;
};

using PaginatedTickets = Paginated<Ticket>;
