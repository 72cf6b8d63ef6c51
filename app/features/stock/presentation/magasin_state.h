#pragma once

#include "features/stock/domain/stock_magasin.h"
#include "features/stock/domain/stock_stats.h"

#include <QList>
#include <QString>

#include <optional>

// What the store screens share: the stores loaded so far (page after page), the store last
// returned by an update, the statistics and the busy flags.
struct MagasinState {
    QList<StockMagasin> magasins;
    bool isLoading = false;
    bool isLoadingMore = false;
    std::optional<QString> errorMessage;
    int total = 0;
    int currentPage = 1;
    int perPage = 15;
    std::optional<StockMagasin> selectedMagasin;
    std::optional<StockStats> stats;
    bool isStatsLoading = false;
    bool isImporting = false;
    bool isDownloading = false;

    bool operator==(const MagasinState&) const = default;

    bool hasMore() const { return currentPage * perPage < total; }
};
