#pragma once

#include <QList>
#include <QString>

#include <optional>

// What a ticket export asks the server for: the tickets ticked (by id, in the order ticked), or,
// without ids, those the filters select.
struct TicketExportQuery {
    QString format;  // "pdf" or "csv"
    std::optional<QString> statut;
    std::optional<QString> priorite;
    std::optional<QString> categorie;
    std::optional<QString> search;
    QList<int> ids;

    bool operator==(const TicketExportQuery&) const = default;
};
