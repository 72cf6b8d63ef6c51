#pragma once

#include <QList>
#include <QString>

#include <optional>

// A department of a structure. Its code is the middle part of the inventory number of every
// equipment assigned to it. The names after `actif` come from the server and are never sent back.
struct Service {
    std::optional<int> id;  // none before the server stores it
    int structureId = 0;
    QString code;
    QString libelle;
    std::optional<QString> responsableNom;
    bool actif = true;
    std::optional<QString> structure;
    std::optional<QString> structureCode;
    std::optional<int> regionId;
    std::optional<QString> region;
    std::optional<QString> regionCode;

    bool operator==(const Service&) const = default;
};

// The referential's figures.
struct ServiceStats {
    int total = 0;
    int actifs = 0;
    int inactifs = 0;

    bool operator==(const ServiceStats&) const = default;
};

// One row of an imported file that the server refused.
struct ServiceImportError {
    QString ligne;  // the row number as the server gives it
    QString message;
};

// What the server did with an imported file.
struct ServiceImportReport {
    int crees = 0;
    int misAJour = 0;
    QList<ServiceImportError> erreurs;
    int totalLignes = 0;
    int limite = 0;
    bool tronque = false;  // only the first `limite` rows were read
};
