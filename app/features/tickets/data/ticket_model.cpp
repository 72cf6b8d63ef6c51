#include "features/tickets/data/ticket_model.h"

namespace {

// A text field: missing or null gives none; text as is; any other type spoils the reading.
bool readText(const JsonValue& value, std::optional<QString>& out) {
    if (value.isAbsent()) {
        out.reset();
        return true;
    }
    const std::optional<QString> text = value.string();
    if (!text) {
        return false;
    }
    out = *text;
    return true;
}

// The first key, or the second when the first is missing or null.
JsonValue either(const JsonValue& json, std::string_view first, std::string_view second) {
    const JsonValue value = json[first];
    return value.isAbsent() ? json[second] : value;
}

bool readText(const JsonValue& value, QString& out, const QString& fallback) {
    std::optional<QString> text;
    if (!readText(value, text)) {
        return false;
    }
    out = text.value_or(fallback);
    return true;
}

}  // namespace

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
    const bool read =
        readText(json["categorie"], m.categorie, QStringLiteral("logiciel")) &&
        readText(json["sujet"], m.sujet, QString()) &&
        readText(json["description"], m.description, QString()) &&
        readText(json["priorite"], m.priorite, QStringLiteral("normale")) &&
        readText(json["statut"], m.statut, QStringLiteral("ouvert")) &&
        readText(either(json, "created_at", "date_creation"), m.dateCreation) &&
        readText(json["date_resolution"], m.dateResolution) &&
        readText(json["solution"], m.solution) &&
        readText(either(json, "createur_nom", "utilisateur_nom"), m.createurNom) &&
        readText(either(json, "createur_prenom", "utilisateur_prenom"), m.createurPrenom) &&
        readText(either(json, "createur_email", "utilisateur_email"), m.createurEmail) &&
        readText(json["technicien_nom"], m.technicienNom) &&
        readText(json["technicien_prenom"], m.technicienPrenom) &&
        readText(json["technicien_email"], m.technicienEmail) &&
        readText(json["agent_qelt_nom"], m.agentQeltNom) &&
        readText(json["agent_qelt_contact"], m.agentQeltContact) &&
        readText(json["agent_qelt_email"], m.agentQeltEmail);
    if (!read) {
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
    t.categorie = TicketValues::categoryOf(categorie);
    t.sujet = sujet;
    t.description = description;
    t.priorite = TicketValues::priorityOf(priorite);
    t.statut = TicketValues::statusOf(statut);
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
        out.insert(QStringLiteral("date_resolution"), *dateResolution);
    }
    if (solution) {
        out.insert(QStringLiteral("solution"), *solution);
    }
    return out;
}

std::optional<Ticket> TicketModel::entityOf(const JsonValue& json) {
    const std::optional<TicketModel> model = fromJson(json);
    if (!model) {
        return std::nullopt;
    }
    return model->toEntity();
}
