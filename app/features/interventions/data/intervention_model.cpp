/*
 * Reads an intervention from JSON, converts it to the domain's Intervention and writes it back as
 * JSON. fromJson keeps the type, status and date as texts and toEntity interprets them later, so
 * the two steps fail differently: a text field of the wrong JSON kind loses the whole record,
 * while an unreadable date only leaves the entity without one. entityOf chains both steps.
 */
#include "features/interventions/data/intervention_model.h"

#include "core/json/field_reader.h"
#include "core/json/json_value.h"

std::optional<InterventionModel> InterventionModel::fromJson(const JsonValue& json) {
    InterventionModel m;
    // A number that can't be read leaves its field empty and has no part in the check at the end,
    // so a record without an id is still accepted.
    m.id = json["id"].integer();
    m.ticketId = json["ticket_id"].integer();
    m.technicienId = json["technicien_id"].integer();
    m.structureId = json["structure_id"].integer();
    m.dureeMinutes = json["duree_minutes"].integer();
    m.satisfaction = json["satisfaction"].integer();
    // Read from the JSON value directly and not through the FieldReader, so this field can't make
    // the record fail. An absent key leaves it empty.
    if (const JsonValue equipment = json["equipement_id"]; !equipment.isAbsent()) {
        m.equipementId = equipment.text();
    }
    // Texts strictly: a value of another kind spoils the record.
    FieldReader fields(json);
    // The fields given a fallback are plain texts and hold one in any case; those without stay
    // optional, so that missing can be told from empty.
    m.type = fields.text("type", QStringLiteral("corrective"));
    m.statut = fields.text("statut", QStringLiteral("planifiee"));
    m.description = fields.text("description", QString());
    m.dateIntervention = fields.text("date_intervention", QString());
    m.heureDebut = fields.text("heure_debut");
    m.heureFin = fields.text("heure_fin");
    m.resultat = fields.text("resultat");
    m.feedback = fields.text("feedback");
    m.technicienNom = fields.text("technicien_nom");
    m.technicienPrenom = fields.text("technicien_prenom");
    m.structureNom = fields.text("structure_nom");
    m.ticketSujet = fields.text("ticket_sujet");
    // Asked once, after the last read, because the reader gathers the outcome of them all.
    if (!fields.ok()) {
        return std::nullopt;
    }
    return m;
}

std::optional<Intervention> InterventionModel::entityOf(const JsonValue& json) {
    const std::optional<InterventionModel> model = fromJson(json);
    if (!model) {
        return std::nullopt;
    }
    return model->toEntity();
}

std::optional<QDateTime> InterventionModel::parseDate(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The length alone decides: ten characters must be a day, and if they aren't a valid one the
    // answer is none, with no try as a date-time.
    if (text.size() == 10) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid()) {
            return QDateTime(day, QTime(0, 0), Qt::LocalTime);
        }
        return std::nullopt;
    }
    QString normal = text;
    // The separator is the eleventh character: "2025-03-07 14:30:00" becomes
    // "2025-03-07T14:30:00", the ISO form. Without a zone in the text, Qt reads it as local time.
    if (normal.size() > 10 && normal.at(10) == QLatin1Char(' ')) {
        normal[10] = QLatin1Char('T');
    }
    QDateTime at = QDateTime::fromString(normal, Qt::ISODateWithMs);
    if (!at.isValid()) {
        at = QDateTime::fromString(normal, Qt::ISODate);
    }
    if (!at.isValid()) {
        return std::nullopt;
    }
    return at;
}

Intervention InterventionModel::toEntity() const {
    Intervention i;
    i.id = id;
    i.ticketId = ticketId;
    i.technicienId = technicienId;
    i.structureId = structureId;
    i.equipementId = equipementId;
    i.type = InterventionTypes::fromValue(type);
    i.description = description;
    i.dateIntervention = parseDate(dateIntervention);
    i.heureDebut = heureDebut;
    i.heureFin = heureFin;
    i.dureeMinutes = dureeMinutes;
    i.resultat = resultat;
    i.statut = InterventionStatuses::fromValue(statut);
    i.satisfaction = satisfaction;
    i.feedback = feedback;
    i.technicienNom = technicienNom;
    i.technicienPrenom = technicienPrenom;
    i.structureNom = structureNom;
    i.ticketSujet = ticketSujet;
    return i;
}

QJsonObject InterventionModel::toJson() const {
    QJsonObject json;
    // Leaves out the key of an empty field instead of writing a null. The generic parameter lets
    // it serve the int and the text fields alike.
    const auto put = [&json](const char* key, const auto& value) {
        if (value) {
            json.insert(QLatin1String(key), *value);
        }
    };
    put("id", id);
    put("ticket_id", ticketId);
    put("technicien_id", technicienId);
    put("structure_id", structureId);
    put("equipement_id", equipementId);
    // Not optional, so written even when empty: a model without a date sends "date_intervention"
    // as an empty text.
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("description"), description);
    json.insert(QStringLiteral("date_intervention"), dateIntervention);
    put("heure_debut", heureDebut);
    put("heure_fin", heureFin);
    put("duree_minutes", dureeMinutes);
    put("resultat", resultat);
    json.insert(QStringLiteral("statut"), statut);
    put("satisfaction", satisfaction);
    put("feedback", feedback);
    return json;
}
