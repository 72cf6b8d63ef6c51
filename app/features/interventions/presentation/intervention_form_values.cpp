/*
 * Moves an intervention's data between three shapes: the stored intervention, the values a form
 * edits and the JSON a save sends. The stored times pass through parseTime on the way in and
 * formatTime on the way out, and the equipment text becomes a number only when the body is built.
 * Nothing here keeps state, so a result depends on the arguments and the values alone.
 */
#include "features/interventions/presentation/intervention_form_values.h"

#include <QStringList>

InterventionFormValues InterventionFormValues::of(const Intervention& intervention) {
    InterventionFormValues v;
    v.type = intervention.type;
    v.statut = intervention.statut;
    v.description = intervention.description;
    v.resultat = intervention.resultat.value_or(QString());
    v.ticketId = intervention.ticketId;
    v.technicienId = intervention.technicienId;
    v.structureId = intervention.structureId;
    v.equipementId = intervention.equipementId;
    // A missing or invalid timestamp leaves the date absent; a valid one gives its day, and its
    // time part is dropped.
    if (intervention.dateIntervention && intervention.dateIntervention->isValid()) {
        v.date = intervention.dateIntervention->date();
    }
    if (intervention.heureDebut) {
        v.heureDebut = parseTime(*intervention.heureDebut);
    }
    if (intervention.heureFin) {
        v.heureFin = parseTime(*intervention.heureFin);
    }
    return v;
}

std::optional<QTime> InterventionFormValues::parseTime(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char(':'));
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    // A piece that is not a number reads as 0 (toInt answers 0 then).
    const QTime time(pieces.at(0).trimmed().toInt(), pieces.at(1).trimmed().toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

QString InterventionFormValues::formatTime(const QTime& time) {
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

std::optional<int> InterventionFormValues::parseId(const QString& text) {
    bool ok = false;
    // toInt refuses an empty text, letters and numbers past the int range: " 42 " gives 42, while
    // "12a" and "3000000000" give nothing.
    const int id = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

QJsonObject InterventionFormValues::body(bool editing) const {
    QJsonObject out;
    out.insert(QStringLiteral("type"), InterventionTypes::value(type));
    out.insert(QStringLiteral("description"), description.trimmed());
    // Unlike the optional keys below, this one is written even without a date, as an empty text.
    out.insert(QStringLiteral("date_intervention"),
               date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString());
    if (heureDebut) {
        out.insert(QStringLiteral("heure_debut"), formatTime(*heureDebut));
    }
    if (heureFin) {
        out.insert(QStringLiteral("heure_fin"), formatTime(*heureFin));
    }
    if (ticketId) {
        out.insert(QStringLiteral("ticket_id"), *ticketId);
    }
    if (technicienId) {
        out.insert(QStringLiteral("technicien_id"), *technicienId);
    }
    if (structureId) {
        out.insert(QStringLiteral("structure_id"), *structureId);
    }
    // Blank text counts as no equipment and leaves the key out; "17" sends the number 17.
    if (equipementId && !equipementId->trimmed().isEmpty()) {
        // Letters send null: the server says what it makes of an unknown equipment.
        const std::optional<int> id = parseId(*equipementId);
        out.insert(QStringLiteral("equipement_id"), id ? QJsonValue(*id) : QJsonValue());
    }
    if (editing) {
        out.insert(QStringLiteral("statut"), InterventionStatuses::value(statut));
        // A result made of spaces alone counts as empty.
        if (!resultat.trimmed().isEmpty()) {
            out.insert(QStringLiteral("resultat"), resultat.trimmed());
        }
    }
    return out;
}
