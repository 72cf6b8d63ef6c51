#pragma once

#include "features/equipments/domain/equipment.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonValue;

// One movement as the server writes it: the date still as its text.
struct EquipmentMovementModel {
    std::optional<int> id;
    int equipementId = 0;
    QString type;
    std::optional<QString> structureSource;
    std::optional<QString> structureDestination;
    std::optional<int> responsableId;
    std::optional<QString> responsableNom;
    std::optional<QString> responsablePrenom;
    QString dateMouvement;
    std::optional<QString> motif;
    std::optional<QString> reference;

    // None when a text key holds something else than text (a malformed answer).
    static std::optional<EquipmentMovementModel> fromJson(const JsonValue& json);
    QJsonObject toJson() const;
    // An unreadable date becomes `now`.
    EquipmentMovement toEntity(const QDateTime& now) const;
};

// One equipment as the server writes it: the condition and the dates still as text, plus the
// category's icon, which the screens do not use.
//
// Numbers are read leniently (an integer, or text holding one; anything else none), texts
// strictly: a text key holding a number or a list makes the whole answer malformed.
struct EquipmentModel {
    Equipment fields;  // every field but the condition, the dates and the movements
    QString etat = QStringLiteral("bon");
    std::optional<QString> dateAcquisition;
    std::optional<QString> garantieFin;
    std::optional<QString> categorieIcone;
    QList<EquipmentMovementModel> mouvements;

    static std::optional<EquipmentModel> fromJson(const JsonValue& json);
    // What the server accepts back: the read-only names and the movements are never written.
    QJsonObject toJson() const;
    Equipment toEntity(const QDateTime& now) const;

    // The server's dates: a date alone (local midnight), or a date and a time with "T" or a
    // blank between them, an optional fraction and an optional zone (none: local time).
    static std::optional<QDateTime> readDate(const QString& text);
};

// A category as /equipements/categories lists it.
struct EquipmentCategoryModel {
    int id = 0;
    QString libelle;
    std::optional<QString> description;
    std::optional<QString> icone;
    bool actif = false;
    int equipementsCount = 0;

    static std::optional<EquipmentCategoryModel> fromJson(const JsonValue& json);
    EquipmentCategory toEntity() const { return {id, libelle}; }
};

// The lenient integer of the lookups: an integer as is, anything else read from its text, 0
// when that fails.
int equipmentLookupInteger(const JsonValue& value);
