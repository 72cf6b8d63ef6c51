#pragma once

#include "features/stock/domain/stock_article.h"
#include "features/stock/domain/stock_stats.h"

#include <QList>
#include <QString>

#include <optional>

// What the article screens share: the list loaded so far (page after page), the server's alert
// list, the article of the detail page, the statistics and the busy flags.
struct ArticleState {
    QList<StockArticle> articles;
    QList<StockArticle> articlesEnAlerte;
    bool isLoading = false;  // a first page or the alert list is being fetched
    bool isLoadingMore = false;
    std::optional<QString> errorMessage;  // the text of the last failure
    int total = 0;
    int currentPage = 1;
    int perPage = 15;
    std::optional<StockArticle> selectedArticle;
    // The detail page's article is being fetched: its own flag, so that a list load ending
    // meanwhile never makes the page say the article cannot be found.
    bool isLoadingArticle = false;
    std::optional<StockStats> stats;
    bool isStatsLoading = false;
    bool isImporting = false;
    bool isDownloading = false;

    bool operator==(const ArticleState&) const = default;

    // Whether the server has articles beyond those loaded.
    bool hasMore() const { return currentPage * perPage < total; }
};
