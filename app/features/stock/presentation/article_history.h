#pragma once

#include "features/stock/presentation/mouvement_state.h"

#include <QList>
#include <QWidget>

#include <memory>

class MouvementNotifier;
class MouvementTile;
class QLabel;
class QVBoxLayout;

// The latest movements of one article, as the article's detail shows them: a spinner while its
// first ones come, a line when it has none, otherwise one tile a movement, newest first. Only
// this article's: another article's history, left in the shared state, never shows here.
class ArticleHistory : public QWidget {
    Q_OBJECT
  public:
    ArticleHistory(std::shared_ptr<MouvementNotifier> mouvements, int articleId,
                   QWidget* parent = nullptr);

    QList<MouvementTile*> tiles() const { return tiles_; }
    bool isLoading() const;
    bool isEmpty() const;

  private:
    void show(const MouvementState& state);

    int articleId_;
    QVBoxLayout* column_;
    QWidget* spinner_;
    QLabel* empty_;
    QList<MouvementTile*> tiles_;
};
