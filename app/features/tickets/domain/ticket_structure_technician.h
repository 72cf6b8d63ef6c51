#pragma once

#include <QString>

// A technician of a structure, as offered when a ticket is assigned.
struct TicketStructureTechnician {
    int id = 0;
    QString nomComplet;
    QString telephone;

    bool operator==(const TicketStructureTechnician&) const = default;
};
