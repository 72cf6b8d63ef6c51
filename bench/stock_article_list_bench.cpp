// The article list loaded page by page as the user scrolls, the way the article page will show it:
// the seeded fake server (its own thread) holds 10,000 articles; the article state loads page 1,
// then each further page as the list reaches its end; its listener hands the grown list to a
// ListModel shown by a ListContent table (1280 x 800, on screen), which scrolls to the bottom.
//
//   first_page_ui_ms       UI-thread work of the first page: the request, the answer read into
//                          articles, the state, the model and the table's paint
//   page_ui_ms median/p95/max   the same for each further page (request, reading, append to the
//                          state, new rows in the model, scroll to the end, paint)
//   kib_per_1000_rows      heap taken by the 10,000 loaded rows (state and model together;
//                          mallinfo2's bytes in use after the last page less before the first),
//                          per 1,000 rows
//
// Then the article list page itself (ArticleListPage, 1280 x 800, on screen, a fresh state) is
// scrolled like a mouse wheel, 120 pixels a step, from the top to the end of the 10,000 rows; its
// own infinite scroll asks for each further page as the end comes near:
//
//   scroll_frame_ms median/p95/max   UI-thread work of one step: the scroll, any page answer that
//                          lands meanwhile (reading, state, model), and the list's paint
//   page_kib_per_1000_rows heap taken by the page's loaded rows, per 1,000 rows
//
// UI-thread work is the UI thread's own CPU time (CLOCK_THREAD_CPUTIME_ID) over the page: waiting
// for the server and time taken by other processes of a busy machine are not counted. The wall
// time of a page (with the server's time and any wait) is printed alongside.
//
//   stock_article_list_bench [--articles N]

#include "core/logging/app_logger.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "features/stock/data/stock_remote_data_source.h"
#include "features/stock/data/stock_repository_impl.h"
#include "features/stock/presentation/article_list_page.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/stock_filter_notifier.h"
#include "shared/components/list_content.h"
#include "shared/components/list_model.h"
#include "shared/components/list_table_view.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every request carries the signed-in account's token.
class BearerApiClient final : public ApiClient {
  public:
    BearerApiClient(std::shared_ptr<ApiClient> inner, QByteArray token)
        : inner_(std::move(inner)), token_(std::move(token)) {}
    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) override {
        request.setHeader("Authorization", "Bearer " + token_);
        return inner_->send(std::move(request));
    }

  private:
    std::shared_ptr<ApiClient> inner_;
    QByteArray token_;
};

// CPU time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Runs the event loop until the viewport has painted (at most a second).
void untilPainted(QWidget* viewport) {
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == 0 && limit.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    viewport->removeEventFilter(&counter);
}

QString number(double value) {
    return QLocale().toString(value, 'f', value == static_cast<qint64>(value) ? 0 : 2);
}

// The table the article page shows.
ListContent* articleList() {
    auto* model = new ListModel<StockArticle>(
        [](const StockArticle& a) { return ListKey(a.id.value_or(0)); });
    using Column = TableColumn<StockArticle>;
    model->setColumns({
        Column::twoLine(
            QStringLiteral("ARTICLE"), {8, 200},
            [](const StockArticle& a) {
                return ListTwoLine{a.libelle, a.reference.value_or(QString()), std::nullopt};
            }),
        Column::text(QStringLiteral("MAGASIN"), {5, 140},
                     [](const StockArticle& a) { return a.magasin.value_or(QString()); }),
        Column::text(QStringLiteral("CATÉGORIE"), {5, 120},
                     [](const StockArticle& a) { return a.categorie.value_or(QString()); }),
        Column::text(QStringLiteral("QUANTITÉ"), {3, 90},
                     [](const StockArticle& a) { return number(a.quantiteActuelle); }),
        Column::text(QStringLiteral("PRIX"), {3, 100},
                     [](const StockArticle& a) {
                         return a.prixUnitaire ? number(*a.prixUnitaire) + QStringLiteral(" FCFA")
                                               : QStringLiteral("—");
                     }),
        Column::chip(QStringLiteral("ÉTAT"), {3, 100},
                     [](const StockArticle& a) {
                         return a.isInAlert()
                                    ? ListChip{QStringLiteral("Alerte"), QColor(0xE5, 0x39, 0x35)}
                                    : ListChip{QStringLiteral("OK"), QColor(0x2E, 0x7D, 0x32)};
                     }),
    });
    model->setOnOpen([](const StockArticle&) {});
    auto* list = new ListContent(model);
    list->setDesktop(true);
    return list;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    AppFonts::load();
    AppTheme::apply(AppTheme::lightTheme());
    AppLogger::instance().setSink([](QByteArrayView) {});
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--articles"));
    const int articles = at >= 0 ? args.value(at + 1).toInt() : 10000;

    // The seeded server with the long list, on its own thread.
    qputenv("KORVANE_FAKE_STOCK_ARTICLES", QByteArray::number(articles));
    auto* server = new FakeApiServer;
    const std::shared_ptr<FakeWorld> world = FakeSeedData::install(*server);
    const FakeTokenAuthority::Tokens tokens = server->tokens().issue();
    world->accounts().openSession(1, tokens.access, tokens.refresh);
    QThread thread;
    server->moveToThread(&thread);
    thread.start();
    bool listening = false;
    QMetaObject::invokeMethod(
        server, [&] { listening = server->listen(); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        std::fprintf(stderr, "stock_article_list_bench: the fake server cannot listen\n");
        return 1;
    }

    auto client = std::make_shared<BearerApiClient>(
        std::make_shared<HttpApiClient>(std::make_shared<HttpClient>(
            std::make_shared<HttpTransport>(loopbackOptions(*server)))),
        tokens.access.toUtf8());
    auto repository = std::make_shared<StockRepositoryImpl>(
        std::make_shared<StockRemoteDataSource>(client), nullptr, AppLogger::instance());
    ArticleNotifier notifier(repository, std::make_shared<StockFilterNotifier>());

    std::unique_ptr<ListContent> list(articleList());
    list->resize(1280, 800);
    list->show();
    (void)QTest::qWaitForWindowExposed(list.get());
    QCoreApplication::processEvents();
    auto* model = static_cast<ListModel<StockArticle>*>(list->model());
    ListTableView* table = list->table();
    std::vector<double> listenerMs;
    auto subscription = notifier.listen([model, &listenerMs](const ArticleState& s) {
        const double before = threadCpuMs();
        model->extendItems(s.articles);
        listenerMs.push_back(threadCpuMs() - before);
    });

    // One page: from the call to the painted end of the list.
    std::vector<double> walls;
    const auto page = [&](bool first) {
        const double cpuBefore = threadCpuMs();
        QElapsedTimer wall;
        wall.start();
        if (first) {
            QCoro::waitFor(notifier.loadArticles());
        } else {
            QCoro::waitFor(notifier.loadMoreArticles());
        }
        table->scrollToBottom();
        untilPainted(table->viewport());
        walls.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
        return threadCpuMs() - cpuBefore;
    };

    const std::size_t heapBefore = mallinfo2().uordblks;
    const double firstPage = page(true);
    std::vector<double> pages;
    while (notifier.state().hasMore() && !notifier.state().errorMessage) {
        pages.push_back(page(false));
    }
    const auto heapAfter = static_cast<double>(mallinfo2().uordblks);
    const int rows = static_cast<int>(notifier.state().articles.size());
    if (notifier.state().errorMessage || rows != model->size()) {
        std::fprintf(stderr, "stock_article_list_bench: stopped at %d rows: %s\n", rows,
                     qPrintable(notifier.state().errorMessage.value_or(QString())));
    }

    std::printf("articles=%d pages=%zu rows_shown=%d\n", rows, pages.size() + 1, model->size());
    std::printf("first_page_ui_ms=%.2f\n", firstPage);
    std::printf("page_ui_ms median=%.2f p95=%.2f max=%.2f (target under 8)\n",
                percentile(pages, 0.5), percentile(pages, 0.95), percentile(pages, 1.0));
    std::printf(
        "model_update_ms median=%.2f p95=%.2f (the state's listener: the model takes the "
        "grown list)\n",
        percentile(listenerMs, 0.5), percentile(listenerMs, 0.95));
    std::printf("page_wall_ms median=%.2f (server and waits included)\n", percentile(walls, 0.5));
    std::printf("kib_per_1000_rows=%.1f\n",
                (heapAfter - static_cast<double>(heapBefore)) / 1024.0 / rows * 1000.0);

    subscription.cancel();
    list.reset();

    // The page, scrolled to the end the way a person does.
    {
        auto pageNotifier =
            std::make_shared<ArticleNotifier>(repository, std::make_shared<StockFilterNotifier>());
        ArticleListPage::Dependencies deps;
        deps.articles = pageNotifier;
        deps.filter = std::make_shared<StockFilterNotifier>();
        const std::size_t pageHeapBefore = mallinfo2().uordblks;
        auto listPage = std::make_unique<ArticleListPage>(deps);
        listPage->resize(1280, 800);
        listPage->show();
        (void)QTest::qWaitForWindowExposed(listPage.get());
        QElapsedTimer limit;
        limit.start();
        while (pageNotifier->state().articles.isEmpty() && limit.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QAbstractScrollArea* area = listPage->content()->shownView();
        QScrollBar* bar = area->verticalScrollBar();
        std::vector<double> frames;
        limit.restart();
        while (limit.elapsed() < 120000) {
            const ArticleState& state = pageNotifier->state();
            const bool atEnd = bar->value() >= bar->maximum();
            if (atEnd && !state.hasMore() && !state.isLoadingMore) {
                break;
            }
            if (atEnd) {
                // Waiting for the next page: no frame of the person's.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                continue;
            }
            const double before = threadCpuMs();
            bar->setValue(bar->value() + 120);
            untilPainted(area->viewport());
            frames.push_back(threadCpuMs() - before);
        }
        const auto pageHeapAfter = static_cast<double>(mallinfo2().uordblks);
        const int pageRows = static_cast<int>(pageNotifier->state().articles.size());
        std::printf("page_rows=%d scroll_steps=%zu\n", pageRows, frames.size());
        std::printf("scroll_frame_ms median=%.2f p95=%.2f max=%.2f (target under 8)\n",
                    percentile(frames, 0.5), percentile(frames, 0.95), percentile(frames, 1.0));
        std::printf("page_kib_per_1000_rows=%.1f\n",
                    (pageHeapAfter - static_cast<double>(pageHeapBefore)) / 1024.0 /
                        std::max(1, pageRows) * 1000.0);
    }
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return 0;
}
