#pragma once

#include "core/data/paginated.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The three closed lists of a ticket, in the order screens and the keyword analysis walk them.
enum class TicketStatus { ouvert, enCours, resolu, ferme };
enum class TicketPriority { basse, normale, haute, urgente };
enum class TicketCategory { reseau, logiciel, materiel, internet, imprimante, securite, formation };

// Wire values ("en_cours") and their reading back: an unknown text gives the list's default
// (ouvert, normale, logiciel); the comparison is exact.
namespace TicketValues {

QString value(TicketStatus status);
QString value(TicketPriority priority);
QString value(TicketCategory category);
TicketStatus statusOf(const QString& value);
TicketPriority priorityOf(const QString& value);
TicketCategory categoryOf(const QString& value);

const QList<TicketStatus>& statuses();
const QList<TicketPriority>& priorities();
const QList<TicketCategory>& categories();

// "TicketStatus.enCours", for diagnostics.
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
