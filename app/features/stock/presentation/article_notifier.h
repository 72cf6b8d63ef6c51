#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/stock/domain/stock_import_report.h"
#include "features/stock/presentation/article_state.h"
#include "shared/kit/infinite_scroll_controller.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <memory>
#include <optional>

class SessionSource;
class StockFilterNotifier;
class StockRepository;

// The article list (loaded page after page as the user scrolls), the alert list, the opened
// article, the statistics, and the writes, imports and downloads of articles. Lives for the
// process: leaving and reopening a page shows the same list.
//
// The list grows through the screen kit's InfiniteScrollController: every list load takes a
// ticket, the answer of a load that a newer one replaced is dropped, and a further page never
// lands on a list that was loaded again meanwhile. When the signed-in user
// changes, the state empties.
class ArticleNotifier : public QObject, public StateNotifier<ArticleState> {
    Q_OBJECT
  public:
    using List = InfiniteScrollController<ArticleState, StockArticle>;

    ArticleNotifier(std::shared_ptr<StockRepository> repository,
                    std::shared_ptr<StockFilterNotifier> filter,
                    std::shared_ptr<SessionSource> session = {}, QObject* parent = nullptr);

    // Page 1 for the current filter, replacing the list.
    QCoro::Task<void> loadArticles();
    // The next page, appended; nothing while one is coming or when every article is loaded.
    QCoro::Task<void> loadMoreArticles();
    // The opened article, kept in the state; answers the load's Result (a page told apart from
    // a failure whether the article does not exist).
    QCoro::Task<Result<StockArticle>> loadArticleById(int id);
    QCoro::Task<void> loadArticlesEnAlerte();
    QCoro::Task<void> loadArticlesStats();
    // The writes answer their Result (a queued one as FailureCode::offlineQueued, a refusal
    // with the server's field messages); a failure also leaves its text in the state. A stored
    // one patches the list (a created article first, an updated one replaced and shown, a
    // deleted one gone).
    QCoro::Task<Result<StockArticle>> createArticle(QJsonObject data);
    QCoro::Task<Result<StockArticle>> updateArticle(int id, QJsonObject data);
    // The two above as a form runs them: creates without an id, updates with one.
    QCoro::Task<Result<StockArticle>> saveArticle(std::optional<int> id, QJsonObject data);
    QCoro::Task<Result<void>> deleteArticle(int id);
    // The server's report, or none (the text in the state). The list is not loaded again.
    QCoro::Task<std::optional<StockImportReport>> importArticles(QByteArray bytes,
                                                                 QString fileName);
    QCoro::Task<std::optional<QByteArray>> downloadArticlesTemplate();
    // Every article matching the filter's search text, in alert or not; "csv" or "xlsx".
    QCoro::Task<std::optional<QByteArray>> downloadArticlesExport(QString format);

    // Moves on when the signed-in user changes: a write answered afterwards leaves the emptied
    // state alone.
    quint64 writeEpoch() const { return sessionGeneration_; }

  private:
    void onSessionChanged(std::optional<int> userId);
    void failedWrite(const Failure& failure);
    void setBusy(bool ArticleState::*flag, bool busy, bool clearError);
    void setError(const QString& message);

    std::shared_ptr<StockRepository> repository_;
    std::shared_ptr<StockFilterNotifier> filter_;
    std::shared_ptr<SessionSource> session_;
    std::optional<int> userId_;
    quint64 detailGeneration_ = 0;
    quint64 alertGeneration_ = 0;
    quint64 statsGeneration_ = 0;
    // Bumped at a change of user: a write answered afterwards leaves the emptied state alone.
    quint64 sessionGeneration_ = 0;
    // The articles, page after page; its loads take tickets (a change of user drops them).
    List list_;
};
