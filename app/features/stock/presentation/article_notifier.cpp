#include "features/stock/presentation/article_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/stock/domain/stock_repository.h"
#include "features/stock/presentation/stock_filter_notifier.h"

#include <QPointer>

#include <exception>

namespace {

// Built outside the coroutines (GCC 12 and lambdas with captures in coroutine bodies).
SessionSource::Listener sessionWatcher(QPointer<ArticleNotifier> notifier,
                                       std::function<void(std::optional<int>)> onChange) {
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

QList<StockArticle> withoutArticle(QList<StockArticle> articles, int id) {
    articles.removeIf([id](const StockArticle& a) { return a.id == id; });
    return articles;
}

// The pages of the filter as it is when the load starts.
ArticleNotifier::List::Fetch pageFetch(std::shared_ptr<StockRepository> repository,
                                       const std::shared_ptr<StockFilterNotifier>& filter) {
    const StockFilterState f = filter ? filter->state() : StockFilterState{};
    return [repository, f](int page) {
        return repository->getArticles(f.alerte, page, f.search);
    };
}

}  // namespace

ArticleNotifier::ArticleNotifier(std::shared_ptr<StockRepository> repository,
                                 std::shared_ptr<StockFilterNotifier> filter,
                                 std::shared_ptr<SessionSource> session, QObject* parent)
    : QObject(parent),
      StateNotifier(ArticleState{}),
      repository_(std::move(repository)),
      filter_(std::move(filter)),
      session_(std::move(session)),
      list_(
          {&ArticleState::articles, &ArticleState::isLoading, &ArticleState::isLoadingMore,
           &ArticleState::errorMessage, &ArticleState::total, &ArticleState::currentPage,
           &ArticleState::perPage},
          [this]() -> const ArticleState& { return state(); },
          [this](ArticleState next) { setState(std::move(next)); }) {
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<ArticleNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

void ArticleNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    if (hadUser) {
        list_.invalidate();
        ++detailGeneration_;
        ++alertGeneration_;
        ++statsGeneration_;
        ++sessionGeneration_;
        setState(ArticleState{});
    }
}

void ArticleNotifier::setBusy(bool ArticleState::*flag, bool busy, bool clearError) {
    ArticleState next = state();
    next.*flag = busy;
    if (clearError) {
        next.errorMessage.reset();
    }
    setState(std::move(next));
}

void ArticleNotifier::setError(const QString& message) {
    ArticleState next = state();
    next.errorMessage = message;
    setState(std::move(next));
}

QCoro::Task<void> ArticleNotifier::loadArticles() {
    return list_.loadFirst(pageFetch(repository_, filter_));
}

QCoro::Task<void> ArticleNotifier::loadMoreArticles() {
    return list_.loadMore(pageFetch(repository_, filter_));
}

QCoro::Task<void> ArticleNotifier::loadArticleById(int id) {
    QPointer<ArticleNotifier> self(this);
    const quint64 generation = ++detailGeneration_;
    ArticleState start = state();
    start.isLoadingArticle = true;
    start.selectedArticle.reset();
    setState(std::move(start));
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<StockArticle> answer = co_await repository->getArticle(id);
    if (!self || generation != self->detailGeneration_) {
        co_return;
    }
    ArticleState next = self->state();
    next.isLoadingArticle = false;
    if (answer) {
        next.selectedArticle = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    self->setState(std::move(next));
}

QCoro::Task<void> ArticleNotifier::loadArticlesEnAlerte() {
    QPointer<ArticleNotifier> self(this);
    const quint64 generation = ++alertGeneration_;
    setBusy(&ArticleState::isLoading, true, false);
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<QList<StockArticle>> answer = co_await repository->getArticlesEnAlerte();
    if (!self || generation != self->alertGeneration_) {
        co_return;
    }
    ArticleState next = self->state();
    next.isLoading = false;
    if (answer) {
        next.articlesEnAlerte = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    self->setState(std::move(next));
}

QCoro::Task<void> ArticleNotifier::loadArticlesStats() {
    QPointer<ArticleNotifier> self(this);
    const quint64 generation = ++statsGeneration_;
    setBusy(&ArticleState::isStatsLoading, true, false);
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<StockStats> answer = co_await repository->getArticlesStats();
    if (!self || generation != self->statsGeneration_) {
        co_return;
    }
    ArticleState next = self->state();
    next.isStatsLoading = false;
    if (answer) {
        next.stats = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    self->setState(std::move(next));
}

QCoro::Task<bool> ArticleNotifier::createArticle(QJsonObject data) {
    const Result<StockArticle> saved = co_await saveArticle(std::nullopt, std::move(data));
    co_return saved.has_value();
}

QCoro::Task<bool> ArticleNotifier::updateArticle(int id, QJsonObject data) {
    const Result<StockArticle> saved = co_await saveArticle(id, std::move(data));
    co_return saved.has_value();
}

QCoro::Task<Result<StockArticle>> ArticleNotifier::saveArticle(std::optional<int> id,
                                                               QJsonObject data) {
    QPointer<ArticleNotifier> self(this);
    const quint64 session = sessionGeneration_;
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<StockArticle> answer = fail(ServerFailure());
    if (id) {
        answer = co_await repository->updateArticle(*id, std::move(data));
    } else {
        answer = co_await repository->createArticle(std::move(data));
    }
    if (!self || session != self->sessionGeneration_) {
        co_return answer;
    }
    if (!answer) {
        self->setError(answer.error().message());
        co_return answer;
    }
    const StockArticle saved = *answer;
    ArticleState next = self->state();
    if (id) {
        for (StockArticle& article : next.articles) {
            if (article.id == *id) {
                article = saved;
            }
        }
        next.selectedArticle = saved;
    } else {
        next.articles.prepend(saved);
        next.total += 1;
    }
    self->setState(std::move(next));
    co_return answer;
}

QCoro::Task<bool> ArticleNotifier::deleteArticle(int id) {
    QPointer<ArticleNotifier> self(this);
    const quint64 session = sessionGeneration_;
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<void> answer = co_await repository->deleteArticle(id);
    const bool done = answer.has_value();
    if (!self || session != self->sessionGeneration_) {
        co_return done;
    }
    if (!done) {
        self->setError(answer.error().message());
        co_return false;
    }
    ArticleState next = self->state();
    next.articles = withoutArticle(std::move(next.articles), id);
    next.total -= 1;
    self->setState(std::move(next));
    co_return true;
}

QCoro::Task<std::optional<StockImportReport>> ArticleNotifier::importArticles(QByteArray bytes,
                                                                              QString fileName) {
    QPointer<ArticleNotifier> self(this);
    setBusy(&ArticleState::isImporting, true, true);
    const std::shared_ptr<StockRepository> repository = repository_;
    std::optional<StockImportReport> report;
    std::optional<QString> error;
    Result<StockImportReport> answer =
        co_await repository->importArticles(std::move(bytes), std::move(fileName));
    if (answer) {
        report = *answer;
    } else {
        error = answer.error().message();
    }
    if (!self) {
        co_return report;
    }
    ArticleState next = self->state();
    next.isImporting = false;
    if (error) {
        next.errorMessage = error;
    }
    self->setState(std::move(next));
    co_return report;
}

QCoro::Task<std::optional<QByteArray>> ArticleNotifier::downloadArticlesTemplate() {
    QPointer<ArticleNotifier> self(this);
    setBusy(&ArticleState::isDownloading, true, true);
    const std::shared_ptr<StockRepository> repository = repository_;
    std::optional<QByteArray> bytes;
    std::optional<QString> error;
    Result<QByteArray> answer = co_await repository->downloadArticlesTemplate();
    if (answer) {
        bytes = *answer;
    } else {
        error = answer.error().message();
    }
    if (!self) {
        co_return bytes;
    }
    ArticleState next = self->state();
    next.isDownloading = false;
    if (error) {
        next.errorMessage = error;
    }
    self->setState(std::move(next));
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> ArticleNotifier::downloadArticlesExport(QString format) {
    QPointer<ArticleNotifier> self(this);
    // The alert filter does not narrow an export: only the search text does.
    const std::optional<QString> search = filter_ ? filter_->state().search : std::nullopt;
    setBusy(&ArticleState::isDownloading, true, true);
    const std::shared_ptr<StockRepository> repository = repository_;
    std::optional<QByteArray> bytes;
    std::optional<QString> error;
    Result<QByteArray> answer =
        co_await repository->downloadArticlesExport(std::move(format), search);
    if (answer) {
        bytes = *answer;
    } else {
        error = answer.error().message();
    }
    if (!self) {
        co_return bytes;
    }
    ArticleState next = self->state();
    next.isDownloading = false;
    if (error) {
        next.errorMessage = error;
    }
    self->setState(std::move(next));
    co_return bytes;
}
