#pragma once

#include "features/stock/domain/stock_mouvement.h"

#include <QList>
#include <QString>

#include <optional>

// The history of one article: its first page of movements. `articleId` says whose they are, so a
// screen never shows one article's movements under another.
struct MouvementState {
    std::optional<int> articleId;
    QList<StockMouvement> mouvements;
    bool isLoading = false;
    std::optional<QString> errorMessage;
    int total = 0;
    int currentPage = 1;
    int perPage = 15;

    bool operator==(const MouvementState&) const = default;
};
