#pragma once

#include "features/stock/domain/stock_article.h"
#include "shared/kit/detail_controller.h"
#include "shared/kit/detail_description.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

class ArticleHistory;
class ArticleNotifier;
class DetailScreen;
class DetailSheet;
class MouvementNotifier;
class Navigator;
class SessionSource;

// One article: its store, category and location, its current and minimum quantities with the
// low-stock alert, the value of its stock, and its latest movements. By permission, its edit
// (StockAbility::edit) and the recording of a movement (StockAbility::create).
//
// The article is the ArticleNotifier's opened one, loaded with its history after the first
// frame; a save of the article shows here at once. Another article's, left in the shared
// states, never appears under its name.
class ArticleDetailPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<ArticleNotifier> articles;
        std::shared_ptr<MouvementNotifier> mouvements;
        std::shared_ptr<SessionSource> session;  // none: no action is offered
        Navigator* navigator = nullptr;
    };

    ArticleDetailPage(Dependencies dependencies, int articleId, QWidget* parent = nullptr);

    int articleId() const { return articleId_; }
    DetailScreen* screen() const { return screen_; }
    // What is shown once the article is there; none before.
    DetailSheet* sheet() const;
    QPushButton* editButton() const;
    QPushButton* mouvementButton() const;
    ArticleHistory* history() const;

  private:
    DetailDescription describe(const StockArticle& article);

    Dependencies deps_;
    int articleId_;
    std::shared_ptr<DetailController<StockArticle>> detail_;
    DetailScreen* screen_;
};
