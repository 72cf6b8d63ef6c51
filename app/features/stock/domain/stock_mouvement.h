#pragma once

#include "core/data/paginated.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One movement of one article. The server applies it to the article's quantity and computes the
// stock before and after it. Immutable; equal when every field is.
struct StockMouvement {
    std::optional<int> id;
    int articleId = 0;
    QString type;  // "entree", "sortie", "transfert", "ajustement" (or whatever the server sent)
    double quantite = 0;
    double stockAvant = 0;
    double stockApres = 0;
    std::optional<int> magasinSourceId;
    std::optional<int> magasinDestinationId;
    std::optional<int> maintenanceId;
    std::optional<int> realisePar;
    std::optional<QString> referenceDocument;
    std::optional<QString> notes;
    std::optional<QDateTime> createdAt;
    std::optional<QString> article;
    std::optional<QString> articleReference;
    std::optional<QString> magasinSource;
    std::optional<QString> magasinDestination;
    std::optional<QString> realiseParNom;

    bool operator==(const StockMouvement&) const = default;
};

using PaginatedMouvements = Paginated<StockMouvement>;
