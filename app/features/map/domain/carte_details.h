#pragma once

#include <QList>
#include <QString>

#include <optional>

// A contact of a regional directorate (the regional administrator, the head of department...).
struct CarteRegionContact {
    QString roleCode;
    std::optional<QString> prenom;
    std::optional<QString> nom;
    std::optional<QString> fonction;
    std::optional<QString> telephone;
    std::optional<QString> email;

    // First name then name, each trimmed and kept only when not blank, joined by a space.
    QString displayName() const;
};

// What the regional sheet shows of one region: its name and chief town, five counts (0 for a
// count the server left out or wrote unreadably) and its contacts in the server's order.
struct CarteRegionDetail {
    struct Region {
        QString libelle;
        std::optional<QString> chefLieu;  // only a non-empty text
    };
    std::optional<Region> region;
    int structures = 0;
    int equipements = 0;
    int maintenancesEnCours = 0;
    int ticketsOuverts = 0;
    int interventionsMois = 0;
    QList<CarteRegionContact> contacts;

    // The first contact of that role, in list order.
    std::optional<CarteRegionContact> contactOfRole(const QString& roleCode) const;
};

// What the structure sheet shows of one structure's record: names and contacts read as non-blank
// trimmed texts (none otherwise) and four counts.
struct CarteStructureDetail {
    std::optional<QString> chefNom;
    std::optional<QString> agentNom;
    std::optional<QString> agentContact;
    std::optional<QString> agentEmail;
    int equipements = 0;
    int maintenancesEnCours = 0;
    int ticketsOuverts = 0;
    int interventionsMois = 0;
};
