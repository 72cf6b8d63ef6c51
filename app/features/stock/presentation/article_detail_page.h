#pragma once

#include "features/stock/domain/stock_article.h"
#include "features/stock/presentation/article_state.h"
#include "features/stock/presentation/mouvement_state.h"

#include <QWidget>

#include <memory>
#include <optional>

class ArticleNotifier;
class ListPageHero;
class MouvementNotifier;
class MouvementTile;
class Navigator;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SessionSource;

// One article: its store, category and location, its current and minimum quantities with the
// low-stock alert, the value of its stock, and its latest movements. By permission, its edit
// (StockAbility::edit) and the recording of a movement (StockAbility::create).
//
// It shows the article and the movements only when they are this page's: another article's,
// left in the shared states, never appear under its name.
class ArticleDetailPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<ArticleNotifier> articles;
        std::shared_ptr<MouvementNotifier> mouvements;
        std::shared_ptr<SessionSource> session;  // none: no action is offered
        Navigator* navigator = nullptr;
    };

    enum class View { loading, error, article };

    ArticleDetailPage(Dependencies dependencies, int articleId, QWidget* parent = nullptr);
    ~ArticleDetailPage() override;

    int articleId() const { return articleId_; }
    View view() const { return view_; }
    QString errorText() const;
    ListPageHero* hero() const { return hero_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* mouvementButton() const { return mouvement_; }
    // The card's texts, as shown.
    QString libelleText() const;
    QString referenceText() const;               // empty when hidden
    QString infoText(const QString& key) const;  // "magasin", "categorie", "emplacement"
    QString currentQuantityText() const;
    QString minimumQuantityText() const;
    QString stockValueText() const;  // empty when hidden
    bool showsAlert() const { return alert_; }
    QColor currentQuantityColour() const;
    // The history as shown: its tiles, or none while its spinner or empty text shows.
    QList<MouvementTile*> tiles() const;
    bool historyLoading() const;
    bool historyEmpty() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildContent();
    QWidget* buildCard();
    void showArticleState(const ArticleState& state);
    void showMouvements(const MouvementState& state);
    void showArticle(const StockArticle& article);
    void applyColours();
    void applyPermissions();

    Dependencies deps_;
    int articleId_;
    View view_ = View::loading;
    std::optional<StockArticle> shown_;
    bool alert_ = false;
    bool mayEdit_ = false;
    bool mayRecord_ = false;
    bool loadedOnce_ = false;
    QStackedWidget* stack_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QLabel* errorIcon_ = nullptr;
    ListPageHero* hero_ = nullptr;
    QToolButton* edit_ = nullptr;
    QToolButton* mouvement_ = nullptr;
    QLabel* square_ = nullptr;
    QLabel* libelle_ = nullptr;
    QLabel* reference_ = nullptr;
    QList<std::pair<QString, QLabel*>> infos_;
    QWidget* currentBadge_ = nullptr;
    QLabel* currentValue_ = nullptr;
    QWidget* minimumBadge_ = nullptr;
    QLabel* minimumValue_ = nullptr;
    QWidget* valueRow_ = nullptr;
    QLabel* stockValue_ = nullptr;
    QWidget* history_ = nullptr;
    QVBoxLayout* historyLayout_ = nullptr;
    QList<MouvementTile*> tiles_;
    QWidget* historySpinner_ = nullptr;
    QLabel* historyEmpty_ = nullptr;
};
