#pragma once

#include <QList>
#include <QString>

#include <optional>

// One extra fact of a map point, as the server's "data" object carries it: the key and the value
// in its text form ("null" for a null value).
struct CartePointFact {
    QString key;
    QString value;

    bool operator==(const CartePointFact&) const = default;
};

// One geolocated item of the map: an equipment, an intervention or a structure.
struct CartePoint {
    int id = 0;
    // "equipement", "intervention" or "structure"; any other value is kept as it came.
    QString type;
    QString libelle;
    double latitude = 0.0;
    double longitude = 0.0;
    // False when the server gave neither coordinate (or neither could be read): the point counts
    // and lists as any other but has no marker, rather than one in the sea at 0°, 0°.
    bool hasPosition = true;
    std::optional<QString> sousTitre;
    std::optional<QString> etat;
    std::optional<int> regionId;
    // "dren", "etablissement", "service" or "direction" for a structure.
    std::optional<QString> typeStructure;
    std::optional<QString> code;
    std::optional<QString> ville;
    std::optional<QString> region;
    std::optional<QString> responsableNom;
    std::optional<QString> agentQeltNom;
    std::optional<QString> agentQeltContact;
    std::optional<QString> agentQeltEmail;
    // The rest of the server's record, in its order.
    QList<CartePointFact> data;

    // A regional directorate.
    bool isDren() const {
        return type == u"structure" && typeStructure && *typeStructure == u"dren";
    }
    // Points are the same point when kind and id agree (the map's selection).
    bool sameAs(const CartePoint& other) const { return id == other.id && type == other.type; }
};
