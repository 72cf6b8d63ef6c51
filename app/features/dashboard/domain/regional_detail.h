/*
 * Holds a region's detail as plain values with no behaviour beyond comparison. The row types are
 * nested so that their short names stay local to the detail, and the defaults make a fresh
 * instance a valid empty one.
 */
#pragma once

#include <QList>
#include <QString>

// One region's detail, for its drill-down: totals, breakdowns and the latest rows of each kind.
struct RegionalDetail {
    struct Count {
        QString key;  // a status, a category or a structure type, as sent
        qint64 total = 0;
        bool operator==(const Count&) const = default;
    };
    struct Equipment {
        // The decoder fills these rows by position, so reordering the fields here means reordering
        // its initializers too.
        QString marque, modele, numeroInventaire, categorie, etat;
        bool operator==(const Equipment&) const = default;
    };
    struct Maintenance {
        QString marque, modele, descriptionPanne, statut;
        bool operator==(const Maintenance&) const = default;
    };
    struct Ticket {
        QString marque, modele, sujet, declarantPrenom, declarantNom, description, statut;
        bool operator==(const Ticket&) const = default;
    };
    struct Structure {
        QString libelle, code, ville, type;
        bool operator==(const Structure&) const = default;
    };

    // These totals are read from their own keys, not counted from the lists below, so they need
    // not equal the list sizes.
    qint64 totalEquipements = 0;
    qint64 totalMaintenances = 0;
    qint64 totalTickets = 0;
    qint64 totalStructures = 0;
    qint64 structuresActives = 0;
    qint64 structuresInactives = 0;
    QList<Count> repartitionEtat;
    QList<Count> repartitionCategorie;
    QList<Count> structuresParType;
    QList<Equipment> equipements;
    QList<Maintenance> maintenances;
    QList<Ticket> tickets;
    QList<Structure> structures;
    bool operator==(const RegionalDetail&) const = default;
};
