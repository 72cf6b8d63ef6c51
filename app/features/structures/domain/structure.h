#pragma once

#include <QMap>
#include <QString>

#include <optional>

// One site of the organisation: a regional directorate ("dren"), an establishment
// ("etablissement"), a service or a directorate, with its head, contacts, region, position and the
// QELT agent who looks after it. The agent fields typed on the structure win over those the
// server joins from the agent's account, field by field.
struct Structure {
    std::optional<int> id;
    QString code;
    QString libelle;
    std::optional<QString> type;
    std::optional<QString> ville;
    std::optional<QString> responsableNom;
    std::optional<QString> adresse;
    std::optional<QString> telephone;
    std::optional<QString> email;
    bool actif = true;
    std::optional<int> regionId;
    std::optional<QString> regionNom;  // read only
    std::optional<QString> agentQeltNom;
    std::optional<QString> agentQeltContact;
    std::optional<QString> agentQeltEmail;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> agentNom;        // read only
    std::optional<QString> agentTelephone;  // read only
    std::optional<QString> agentEmail;      // read only

    // The typed agent field when it holds more than spaces, else the server's, else none; each
    // trimmed.
    std::optional<QString> agentDisplayNom() const;
    std::optional<QString> agentDisplayContact() const;
    std::optional<QString> agentDisplayEmail() const;
    // The agent's telephone, else the agent's e-mail.
    std::optional<QString> agentContact() const;
    bool hasAgent() const { return agentDisplayNom().has_value(); }

    bool operator==(const Structure&) const = default;
};

// The figures of the structures' hero: totals and the count of each type code, keyed as the
// server sends the codes.
// One region a national user may attach a structure to, as /users/regions lists it.
struct StructureRegion {
    int id = 0;
    QString label;  // "libelle", else "nom", else "code"

    bool operator==(const StructureRegion&) const = default;
};

struct StructureStats {
    int total = 0;
    int actifs = 0;
    int inactifs = 0;
    QMap<QString, int> parType;

    // The count under exactly this code (no change of case); 0 when absent.
    int countForType(const QString& type) const { return parType.value(type, 0); }

    bool operator==(const StructureStats&) const = default;
};

// One refused row of an import: its number as the server gives it and why.
struct StructureImportError {
    QString ligne;
    QString message;

    bool operator==(const StructureImportError&) const = default;
};

// What an import did: rows created and updated, rows refused, and whether the server cut the
// file at `limite` rows.
struct StructureImportReport {
    int crees = 0;
    int misAJour = 0;
    QList<StructureImportError> erreurs;
    int totalLignes = 0;
    int limite = 0;
    bool tronque = false;

    bool operator==(const StructureImportReport&) const = default;
};
