#pragma once

#include "core/data/paginated.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One store ("magasin"). Immutable; equal when every field is.
struct StockMagasin {
    std::optional<int> id;
    QString libelle;
    std::optional<int> regionId;
    std::optional<QString> adresse;
    std::optional<int> responsableId;
    bool estActif = true;
    std::optional<QDateTime> createdAt;
    std::optional<QString> region;       // the region's name, as the server joins it
    std::optional<QString> responsable;  // the name of the user in charge

    bool operator==(const StockMagasin&) const = default;
};

using PaginatedMagasins = Paginated<StockMagasin>;
