#pragma once

#include "features/equipments/domain/equipment.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

#include <optional>

// The body an equipment form sends, from what the person entered.
class EquipmentFormBody {
  public:
    struct Values {
        QString numeroInventaire;  // shown, never sent
        QString numeroSerie;
        QString marque;
        QString modele;
        QString etat;  // a condition's wire text; "bon" when empty
        std::optional<QString> serviceUtilisateur;
        QString emplacement;
        QString description;
        std::optional<int> categorieId;
        std::optional<QString> fournisseurId;  // the chosen supplier's id as text
        std::optional<int> serviceId;
        std::optional<QDate> dateAcquisition;
        QString garantieJours;  // as typed
        std::optional<QDate> garantieFin;
        QString valeurAchat;  // as typed
    };

    // Texts trimmed; serial number, brand, model, condition, user department (empty when none),
    // location and description always; the other keys only when set: the supplier and the
    // warranty length null when they do not read as whole numbers. Editing `original`, a value it
    // had that was cleared is sent as null, so that the server forgets it. The inventory number
    // is never sent: the server gives it.
    static QJsonObject build(const Values& values, const std::optional<Equipment>& original);
    // What the form shows first: the equipment's values, or a new one's (condition "bon").
    static Values initial(const std::optional<Equipment>& equipment);
    // How the numbering service stored on `equipment` is offered while the services do not list
    // it: "CODE — Name", the name, or its id.
    static QString storedService(const std::optional<Equipment>& equipment);

    // A typed amount: digits with a decimal point or comma, spaces between groups allowed.
    // None for anything else (the form refuses it).
    static std::optional<double> readAmount(const QString& text);
};
