/*
 * Turns the server's ticket JSON into a Ticket in two steps: fromJson() copies the fields into a
 * TicketModel that keeps codes and dates as raw texts, then toEntity() converts those into domain
 * values. entityOf() chains the two. Integers are read leniently through integerOf(), while the
 * texts go through one FieldReader whose verdict can refuse the whole ticket. toJson() goes the
 * other way and writes fewer fields than fromJson() reads.
 */
#include "features/tickets/data/ticket_model.h"

#include "core/json/field_reader.h"

namespace {

// The first key's text, or the second's when the first is missing or null (the server writes the
// creation date and the creator's fields under either name).
std::optional<QString> ticketTextOfEither(FieldReader& fields, std::string_view first,
                                          std::string_view second) {
    std::optional<QString> text = fields.text(first);
    // Presence decides, not content: an empty text under the first key is kept and the second key
    // is not read.
    return text ? text : fields.text(second);
}

}  // namespace

// Accepts a number or its decimal text, so 12 and "12" both give 12. A text such as "12a", one too
// large for an int, null or any other kind of value gives nothing.
std::optional<int> TicketModel::integerOf(const JsonValue& value) {
    if (value.isInteger()) {
        return value.integer();
    }
    if (value.isText()) {
        bool ok = false;
        const int parsed = value.string().value_or(QString()).toInt(&ok, 10);
        return ok ? std::optional<int>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QDateTime> TicketModel::dateOf(const QString& text) {
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid()) {
        return std::nullopt;
    }
    // A time with an offset is brought to UTC: 10:00+02:00 becomes 08:00 UTC. A text without one
    // is parsed as local time and stays so.
    if (date.timeSpec() != Qt::LocalTime) {
        date = date.toUTC();
    }
    return date;
}

std::optional<TicketModel> TicketModel::fromJson(const JsonValue& json) {
    TicketModel m;
    m.id = integerOf(json["id"]);
    m.utilisateurId = integerOf(json["utilisateur_id"]).value_or(0);
    m.technicienId = integerOf(json["technicien_id"]);
    FieldReader fields(json);
    // The defaults for category, priority and status are wire codes, because toEntity() looks them
    // up with fromWire() like any received value.
    m.categorie = fields.text("categorie", QStringLiteral("logiciel"));
    m.sujet = fields.text("sujet", QString());
    m.description = fields.text("description", QString());
    m.priorite = fields.text("priorite", QStringLiteral("normale"));
    m.statut = fields.text("statut", QStringLiteral("ouvert"));
    m.dateCreation = ticketTextOfEither(fields, "created_at", "date_creation");
    m.dateResolution = fields.text("date_resolution");
    m.solution = fields.text("solution");
    m.createurNom = ticketTextOfEither(fields, "createur_nom", "utilisateur_nom");
    m.createurPrenom = ticketTextOfEither(fields, "createur_prenom", "utilisateur_prenom");
    m.createurEmail = ticketTextOfEither(fields, "createur_email", "utilisateur_email");
    m.technicienNom = fields.text("technicien_nom");
    m.technicienPrenom = fields.text("technicien_prenom");
    m.technicienEmail = fields.text("technicien_email");
    m.agentQeltNom = fields.text("agent_qelt_nom");
    m.agentQeltContact = fields.text("agent_qelt_contact");
    m.agentQeltEmail = fields.text("agent_qelt_email");
    // One check after the last text covers all the reads above. The integers bypass the reader, so
    // an unreadable one is left absent, or 0 for utilisateurId, and does not refuse the ticket.
    if (!fields.ok()) {
        return std::nullopt;
    }
    m.satisfaction = integerOf(json["satisfaction"]);
    m.createurStructureId = integerOf(json["createur_structure_id"]);
    return m;
}

Ticket TicketModel::toEntity() const {
    Ticket t;
    t.id = id;
    t.utilisateurId = utilisateurId;
    t.technicienId = technicienId;
    t.categorie = ticketCategories.fromWire(categorie);
    t.sujet = sujet;
    t.description = description;
    t.priorite = ticketPriorities.fromWire(priorite);
    t.statut = ticketStatuses.fromWire(statut);
    // A date that does not parse becomes absent and the ticket is kept; its raw text remains only
    // in the model.
    t.dateCreation = dateCreation ? dateOf(*dateCreation) : std::nullopt;
    t.dateResolution = dateResolution ? dateOf(*dateResolution) : std::nullopt;
    t.solution = solution;
    t.satisfaction = satisfaction;
    t.createurNom = createurNom;
    t.createurPrenom = createurPrenom;
    t.createurEmail = createurEmail;
    t.technicienNom = technicienNom;
    t.technicienPrenom = technicienPrenom;
    t.technicienEmail = technicienEmail;
    t.createurStructureId = createurStructureId;
    t.agentQeltNom = agentQeltNom;
    t.agentQeltContact = agentQeltContact;
    t.agentQeltEmail = agentQeltEmail;
    return t;
}

// Absent optionals are left out rather than written as null, while utilisateur_id is written even
// when it is 0. The creation date, the people's names and contacts, the satisfaction and the
// creator's structure are not written, so a round trip loses them.
QJsonObject TicketModel::toJson() const {
    QJsonObject out;
    if (id) {
        out.insert(QStringLiteral("id"), *id);
    }
    out.insert(QStringLiteral("utilisateur_id"), utilisateurId);
    if (technicienId) {
        out.insert(QStringLiteral("technicien_id"), *technicienId);
    }
    out.insert(QStringLiteral("categorie"), categorie);
    out.insert(QStringLiteral("sujet"), sujet);
    out.insert(QStringLiteral("description"), description);
    out.insert(QStringLiteral("priorite"), priorite);
    out.insert(QStringLiteral("statut"), statut);
    if (dateResolution) {
        // Goes out exactly as it was received, since the model never parses it.
        out.insert(QStringLiteral("date_resolution"), *dateResolution);
    }
    if (solution) {
        out.insert(QStringLiteral("solution"), *solution);
    }
    return out;
}

// Empty only when fromJson() refuses the texts; a ticket without an id or with an unreadable date
// still comes through.
std::optional<Ticket> TicketModel::entityOf(const JsonValue& json) {
    const std::optional<TicketModel> model = fromJson(json);
    if (!model) {
        return std::nullopt;
    }
    return model->toEntity();
}
