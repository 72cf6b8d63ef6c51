#pragma once

#include "features/stock/domain/stock_article.h"
#include "shared/kit/list_feed.h"

#include <functional>
#include <memory>

class StockFilterNotifier;

// The article list's kept filter (StockFilterNotifier) on its list screen: the alert drop-down and
// the search, each setting the filter then loading the list again (`reload`). None: the screen
// filters nothing and only loads.
namespace StockFilterFeed {

// "Alerte": all stock levels, in alert, normal.
ListFilter alert(std::shared_ptr<StockFilterNotifier> filter, std::function<void()> reload);

// `feed` with the filter: the reset shows while it has an alert or a search and clears both; the
// search is sent as typed (not trimmed; nothing typed is no search). The search field starts empty
// on every visit and a reset leaves it as typed.
ListFeed<StockArticle> over(ListFeed<StockArticle> feed,
                            std::shared_ptr<StockFilterNotifier> filter,
                            std::function<void()> reload);

}  // namespace StockFilterFeed
