#pragma once

#include "features/interventions/domain/intervention.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// One intervention as the server writes it: the record's fields with the type, status and date as
// the texts received.
struct InterventionModel {
    std::optional<int> id;
    std::optional<int> ticketId;
    std::optional<int> technicienId;
    std::optional<int> structureId;
    std::optional<QString> equipementId;
    QString type = QStringLiteral("corrective");
    QString description;
    QString dateIntervention;
    std::optional<QString> heureDebut;
    std::optional<QString> heureFin;
    std::optional<int> dureeMinutes;
    std::optional<QString> resultat;
    QString statut = QStringLiteral("planifiee");
    std::optional<int> satisfaction;
    std::optional<QString> feedback;
    std::optional<QString> technicienNom;
    std::optional<QString> technicienPrenom;
    std::optional<QString> structureNom;
    std::optional<QString> ticketSujet;

    // Numbers may come as text ("12"); a real or a word is no value. A key meant to hold text
    // that holds another JSON type (a number in `heure_debut`) makes the object unreadable: none.
    static std::optional<InterventionModel> fromJson(const JsonValue& json);
    static std::optional<Intervention> entityOf(const JsonValue& json);

    Intervention toEntity() const;
    // Type, description, date and status always; the other fields when present; never the names
    // the server joins.
    QJsonObject toJson() const;

    // "2025-03-07" is that day's local midnight; a date-time keeps its zone; anything else none.
    static std::optional<QDateTime> parseDate(const QString& text);
};
