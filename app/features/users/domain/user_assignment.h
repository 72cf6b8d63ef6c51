#pragma once

#include <QList>
#include <QString>

#include <optional>

// A region an account can be attached to.
struct AssignmentRegion {
    int id = 0;
    QString libelle;

    bool operator==(const AssignmentRegion&) const = default;
};

// A structure an account can be attached to, and the region it belongs to when there is one.
struct AssignmentStructure {
    int id = 0;
    QString code;
    QString libelle;
    QString ville;
    std::optional<int> regionId;

    bool operator==(const AssignmentStructure&) const = default;
};

// Every region and structure an account may be attached to, each list in the server's order.
struct UserAssignmentOptions {
    QList<AssignmentRegion> regions;
    QList<AssignmentStructure> structures;

    bool operator==(const UserAssignmentOptions&) const = default;
};
