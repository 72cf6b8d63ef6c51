// The equipment list page with 10,000 equipment on the seeded fake server (in this process):
//   - navigation to /equipements until the first page of equipment is painted, as a whole, and
//     the share of it spent waiting for the server (the same three requests timed alone);
//   - the next page: the UI thread's work from the moment its answer is in (the answer fetched
//     beforehand) to the painted page.
// Medians of several runs.
//
//   equipment_list_bench
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "features/equipments/equipment_providers.h"
#include "features/equipments/presentation/equipment_list_page.h"
#include "main/startup.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Pages answered at once once fetched: the next page's answer is "already in".
struct PageCache {
    std::map<int, Paginated<Equipment>> pages;
    bool enabled = false;
};

QCoro::Task<Result<Paginated<Equipment>>> cachedOrFetched(std::shared_ptr<EquipmentRepository> repo,
                                                          std::shared_ptr<PageCache> cache,
                                                          EquipmentFilters filters, int page) {
    if (cache->enabled && cache->pages.count(page) != 0) {
        Paginated<Equipment> ready = cache->pages[page];
        co_return ready;
    }
    Result<Paginated<Equipment>> answer = co_await repo->getEquipments(std::move(filters), page);
    co_return answer;
}

// Open and drawn: the page holds its rows, nothing is loading, and the window has painted.
bool pageShown(KorvaneApp& app) {
    auto* list = app.findChild<EquipmentListPage*>();
    if (list == nullptr || list->model()->size() == 0 || list->scaffold()->bodyState().isLoading) {
        return false;
    }
    app.repaint();
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("KORVANE_FAKE_EQUIPMENTS", "10000");
    QApplication application(argc, argv);
    (void)Startup::prepareProcess();
    SignedInApp signedIn;
    auto cache = std::make_shared<PageCache>();
    signedIn.container().overrideProvider(equipmentListProvider, [cache](ProviderContainer& c) {
        auto repo = c.read(equipmentRepositoryProvider);
        return std::make_shared<EquipmentListController>(
            [repo, cache](EquipmentFilters filters, int page) {
                return cachedOrFetched(repo, cache, std::move(filters), page);
            },
            equipmentKey, EquipmentRepository::kPageSize);
    });
    if (!signedIn.start()) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    ProviderContainer& container = signedIn.container();
    auto list = container.read(equipmentListProvider);
    auto repo = container.read(equipmentRepositoryProvider);

    std::vector<double> navigation;
    for (int run = 0; run < 11; ++run) {
        app.router().go(QStringLiteral("/dashboard"));
        (void)QTest::qWaitFor([&] { return app.findChild<EquipmentListPage*>() == nullptr; }, 2000);
        QTest::qWait(50);
        list->reset();
        QElapsedTimer timer;
        timer.start();
        app.router().go(QStringLiteral("/equipements"));
        while (timer.elapsed() < 10000 &&
               !(list->state().items.size() == 8 && !list->state().isLoading && pageShown(app))) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        navigation.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    // The server's share: the three requests the page opens with, timed alone.
    std::vector<double> server;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto page = repo->getEquipments({}, 1);
        auto categories = repo->getCategories();
        auto stats = repo->getStats();
        (void)QCoro::waitFor(page);
        (void)QCoro::waitFor(categories);
        (void)QCoro::waitFor(stats);
        server.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    // The next page with its answer already in.
    std::vector<double> nextPage;
    for (int page = 2; page <= 16; ++page) {
        Result<Paginated<Equipment>> answer = QCoro::waitFor(repo->getEquipments({}, page));
        if (!answer) {
            std::fprintf(stderr, "page %d could not be fetched\n", page);
            return 1;
        }
        cache->pages[page] = *answer;
    }
    cache->enabled = true;
    for (int page = 2; page <= 16; ++page) {
        QElapsedTimer timer;
        timer.start();
        list->goToPage(page);
        QCoreApplication::processEvents();
        app.repaint();
        nextPage.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (list->state().page != page) {
            std::fprintf(stderr, "page %d was not shown at once\n", page);
        }
    }

    const double whole = median(navigation);
    const double waiting = median(server);
    std::printf("equipment list, 10,000 equipment on the server\n");
    std::printf(
        "  navigation to the first painted page: median %.1f ms (best %.1f, worst %.1f; "
        "%zu opens)\n",
        whole, *std::min_element(navigation.begin(), navigation.end()),
        *std::max_element(navigation.begin(), navigation.end()), navigation.size());
    std::printf(
        "  of which waiting for the three opening requests (loopback TLS and the "
        "in-process server): median %.1f ms\n",
        waiting);
    std::printf("  client time (the difference): %.1f ms\n", std::max(0.0, whole - waiting));
    std::printf(
        "  next page, UI-thread work once the answer is in: median %.2f ms, worst %.2f ms "
        "(%zu pages)\n",
        median(nextPage), *std::max_element(nextPage.begin(), nextPage.end()), nextPage.size());
    return 0;
}
