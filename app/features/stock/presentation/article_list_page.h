#pragma once

#include "features/stock/domain/stock_article.h"
#include "features/stock/presentation/stock_list_screen.h"
#include "shared/components/list_screen.h"

#include <memory>
#include <optional>

class StockFilterNotifier;

// The stock articles, fifteen more each time the list is scrolled near its end, searched and
// filtered by alert; the stock's figures in the hero; an article opens its detail. By
// permission: a new article, the import template, an import with its report, an export in CSV
// or Excel, and each article's edit and deletion. F5 loads the list again.
class ArticleListPage : public ListScreen<StockArticle> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<ArticleNotifier> articles;
        std::shared_ptr<StockFilterNotifier> filter;
        // The session, clock, file picker, snack bars, navigator, save and report seams.
        StockListScreen::Seams seams;
    };

    explicit ArticleListPage(Dependencies dependencies, QWidget* parent = nullptr);

    FilterChoice* alerteChoice() const { return filterChoice(0); }

    void openForm(const std::optional<StockArticle>& article);
    void openDetail(const StockArticle& article);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Dependencies deps_;
};
