/*
 * Runs the article calls on the repository and publishes what they bring in one ArticleState,
 * changed by copying state(), editing the copy and handing it to setState(). List pages go through
 * list_ and writes through runWrite(); the detail, alert and statistics loads each have a
 * generation counter, which drops an answer that a newer call replaced. A change of signed-in user
 * outdates all of these and empties the state. The notifier may be gone after a co_await, so the
 * coroutines here test a QPointer before they touch it again.
 */
#include "features/stock/presentation/article_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/stock/domain/stock_repository.h"
#include "features/stock/domain/stock_use_cases.h"
#include "features/stock/presentation/stock_filter_notifier.h"
#include "features/stock/presentation/stock_list_edits.h"
#include "shared/kit/write_run.h"

#include <QPointer>

#include <exception>

namespace {

// Built outside the coroutines (GCC 12 and lambdas with captures in coroutine bodies).
SessionSource::Listener sessionWatcher(QPointer<ArticleNotifier> notifier,
                                       std::function<void(std::optional<int>)> onChange) {
    // The session keeps this listener and may outlive the notifier, while onChange holds a bare
    // pointer to it: hence the test before the call. A signed-out session is passed on as no id.
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

// The pages of the filter as it is when the load starts.
ArticleNotifier::List::Fetch pageFetch(std::shared_ptr<StockRepository> repository,
                                       const std::shared_ptr<StockFilterNotifier>& filter) {
    // The filter is copied now and travels with the fetch, so that typing in the search field
    // while an answer is on its way does not change what this load asks for. Without a filter
    // notifier the default filter applies.
    const StockFilterState f = filter ? filter->state() : StockFilterState{};
    return [repository, f](int page) {
        return repository->getArticles(f.alerte, page, f.search);
    };
}

}  // namespace

// list_ gets pointers to the list, flag, error and paging fields, with a reader and a writer of
// the state, so it works on the same ArticleState as the other methods and keeps no copy of the
// articles here.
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
    // Without a session source no change of user is seen, and the state is not emptied.
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<ArticleNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

// The same id twice, 7 then 7, changes nothing. From none to 7 only records the id and keeps what
// is already loaded; from 7 to 9, or from 7 to none, empties the state.
void ArticleNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    if (hadUser) {
        // The loads in flight are outdated before the state is emptied, so that their answers
        // cannot bring the former user's data back. Moving the counters before setState() also
        // matters to a load that a watcher starts on seeing the empty state: its ticket is then
        // still current.
        list_.invalidate();
        ++detailGeneration_;
        ++alertGeneration_;
        ++statsGeneration_;
        ++sessionGeneration_;
        setState(ArticleState{});
    }
}

// The flag is picked by pointer to member, &ArticleState::isImporting for instance. The import and
// the downloads pass clearError and start with no error; the alert and statistics loads do not,
// and leave a message already there.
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

// The filter is read again here, not kept from the first page. After a change of filter
// loadArticles() has to run first, or the page would be asked for with another search than the
// list it extends.
QCoro::Task<void> ArticleNotifier::loadMoreArticles() {
    return list_.loadMore(pageFetch(repository_, filter_));
}

QCoro::Task<Result<StockArticle>> ArticleNotifier::loadArticleById(int id) {
    QPointer<ArticleNotifier> self(this);
    const quint64 generation = ++detailGeneration_;
    // The former article goes in the same change that raises the flag, so the detail page never
    // shows article 5 while article 8 is loading.
    ArticleState start = state();
    start.isLoadingArticle = true;
    start.selectedArticle.reset();
    setState(std::move(start));
    // A local owner keeps the repository alive through the wait even if the notifier is destroyed
    // meanwhile.
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<StockArticle> answer = co_await repository->getArticle(id);
    // Opening 5 and then 8 takes generations 1 and 2. When the answer for 5 comes, the counter
    // reads 2: the state is left alone, with the flag still up for the load of 8, and the caller
    // of 5 still gets its Result.
    if (!self || generation != self->detailGeneration_) {
        co_return answer;
    }
    // Read again after the wait: other calls may have changed the state meanwhile, and writing
    // back an older copy would undo their changes.
    ArticleState next = self->state();
    next.isLoadingArticle = false;
    if (answer) {
        next.selectedArticle = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    self->setState(std::move(next));
    co_return answer;
}

// Works as loadArticleById() does, on a counter of its own, so an alert load and a detail load
// never outdate each other. A failure keeps the alert list already there and only adds the
// message.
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

// The former figures stay in the state while the new ones load and after a failure; only an answer
// replaces them.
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

void ArticleNotifier::failedWrite(const Failure& failure) {
    setError(failure.message());
}

// The lambdas get the notifier as a parameter and capture nothing. They read the state when they
// run, so the saved article goes into the list as it is then, not as it was when the write was
// sent.
QCoro::Task<Result<StockArticle>> ArticleNotifier::createArticle(QJsonObject data) {
    return runWrite(
        this, CreateStockArticle(repository_).call(std::move(data)),
        [](ArticleNotifier& self, const StockArticle& saved) {
            ArticleState next = self.state();
            StockListEdits::created(next, &ArticleState::articles, saved);
            self.setState(std::move(next));
        },
        [](ArticleNotifier& self, const Failure& failure) { self.failedWrite(failure); });
}

QCoro::Task<Result<StockArticle>> ArticleNotifier::updateArticle(int id, QJsonObject data) {
    // The id is a value captured in this plain function, not in a coroutine body.
    return runWrite(
        this, UpdateStockArticle(repository_).call(id, std::move(data)),
        [id](ArticleNotifier& self, const StockArticle& saved) {
            ArticleState next = self.state();
            StockListEdits::updated(next, &ArticleState::articles, id, saved);
            // Set whatever was selected before, so the detail page has the saved values without
            // another load.
            next.selectedArticle = saved;
            self.setState(std::move(next));
        },
        [](ArticleNotifier& self, const Failure& failure) { self.failedWrite(failure); });
}

QCoro::Task<Result<StockArticle>> ArticleNotifier::saveArticle(std::optional<int> id,
                                                               QJsonObject data) {
    return id ? updateArticle(*id, std::move(data)) : createArticle(std::move(data));
}

// Result<void> carries no value, so the success lambda gets the notifier alone, and the article to
// take out is known by the captured id.
QCoro::Task<Result<void>> ArticleNotifier::deleteArticle(int id) {
    return runWrite(
        this, DeleteStockArticle(repository_).call(id),
        [id](ArticleNotifier& self) {
            ArticleState next = self.state();
            StockListEdits::removed(next, &ArticleState::articles, id);
            self.setState(std::move(next));
        },
        [](ArticleNotifier& self, const Failure& failure) { self.failedWrite(failure); });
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
    // The outcome is copied into locals before the notifier is tested, so the caller gets the
    // report even when the notifier is gone. There is no generation here: each import answers its
    // own caller.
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

// Answers no bytes on a failure, whose text goes to the state. As in importArticles(), the bytes
// still reach the caller when the notifier is gone.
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

// The search text is copied before the wait, so the file matches what was searched when the export
// was asked for, whatever is typed meanwhile. Without a filter notifier no search is sent.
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
