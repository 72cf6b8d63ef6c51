#pragma once

#include "features/equipments/domain/equipment_status.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One movement of an equipment between structures or people.
struct EquipmentMovement {
    std::optional<int> id;
    int equipementId = 0;
    QString type;  // "entree", "sortie", "transfert", "affectation", "retour"
    std::optional<QString> structureSource;
    std::optional<QString> structureDestination;
    std::optional<int> responsableId;
    std::optional<QString> responsableNom;
    std::optional<QString> responsablePrenom;
    QDateTime dateMouvement;
    std::optional<QString> motif;
    std::optional<QString> reference;

    bool operator==(const EquipmentMovement&) const = default;
};

// One equipment of the inventory, as the server describes it. The names after `estActif` are
// filled by the server's answers and never sent back.
struct Equipment {
    std::optional<int> id;
    int categorieId = 0;
    std::optional<int> fournisseurId;
    std::optional<int> regionId;
    std::optional<int> structureId;
    std::optional<int> serviceId;
    QString numeroInventaire;
    std::optional<QString> numeroSerie;
    QString marque;
    QString modele;
    EquipmentStatus etat = EquipmentStatus::bon;
    std::optional<QDateTime> dateAcquisition;
    std::optional<int> garantieJours;
    std::optional<QDateTime> garantieFin;
    std::optional<double> valeurAchat;
    std::optional<QString> serviceUtilisateur;
    std::optional<int> responsableId;
    std::optional<QString> photoUrl;
    std::optional<QString> emplacement;
    std::optional<QString> description;
    bool estActif = true;
    std::optional<QString> categorie;
    std::optional<QString> fournisseur;
    std::optional<QString> fournisseurTelephone;
    std::optional<QString> fournisseurEmail;
    std::optional<QString> region;
    std::optional<QString> structure;
    std::optional<QString> service;
    std::optional<QString> serviceCode;
    std::optional<QString> agentQeltNom;
    std::optional<QString> agentQeltContact;
    std::optional<QString> agentQeltEmail;
    QList<EquipmentMovement> mouvements;

    // The supplier's telephone and e-mail take no part: they are contact details copied from the
    // supplier, not the equipment's own.
    bool operator==(const Equipment& other) const;

    // Brand, a blank, model (the blank is always there).
    QString nomComplet() const;

    // The warranty, at `now` (the local clock). Whole days are counted toward zero: 23 hours
    // are 0 days either way.
    bool isGarantieExpiree(const QDateTime& now) const;
    bool isGarantieExpirantSous30Jours(const QDateTime& now) const;
    WarrantyStatus warrantyStatus(const QDateTime& now) const;
    std::optional<qint64> joursGarantieRestants(const QDateTime& now) const;
};

// A category the list filter and the form offer.
struct EquipmentCategory {
    int id = 0;
    QString libelle;

    bool operator==(const EquipmentCategory&) const = default;
};

// A supplier the form offers.
struct EquipmentSupplier {
    int id = 0;
    QString nom;

    bool operator==(const EquipmentSupplier&) const = default;
};

// The inventory number the server would give next: the text of the answer's
// data.numero_inventaire, none when the answer holds no such text.
struct EquipmentNextNumber {
    std::optional<QString> numero;

    bool operator==(const EquipmentNextNumber&) const = default;
};

// The fleet's figures: the total and the count per condition (by wire text).
struct EquipmentStats {
    int total = 0;
    QMap<QString, int> byEtat;

    bool operator==(const EquipmentStats&) const = default;
};
