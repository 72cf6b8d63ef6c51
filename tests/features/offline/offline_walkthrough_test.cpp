// The offline mode as a person reaches it in the whole application: from the settings' tile to
// the page the route builds, a write left queued by an earlier session replayed, the local cache
// emptied, and back to the settings.
#include "features/maintenances/presentation/maintenance_list_page.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/offline_settings_page.h"
#include "features/users/presentation/settings_page.h"
#include "features/users/presentation/widgets/settings_tile.h"
#include "shared/components/list_model.h"
#include "support/app_walkthrough.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

class OfflineWalkthroughTest : public AppWalkthrough {
  protected:
    void beforeStart(ProviderContainer& container) override {
        container.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
    }

    template <typename T>
    static T* named(QWidget* in, const char* name) {
        T* found = in->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
};

TEST_F(OfflineWalkthroughTest, AQueuedWriteIsReplayedAndTheCacheEmptiedFromTheSettings) {
    start();
    // What an earlier session left: a ticket's edit queued, and jobs read into the local cache.
    const QJsonObject edit{{QStringLiteral("sujet"), QStringLiteral("Écrit hors ligne")}};
    ASSERT_TRUE(
        QCoro::waitFor(container()
                           .read(syncServiceProvider)
                           ->enqueue(QStringLiteral("/tickets/16"), QStringLiteral("PUT"), edit)));
    auto* jobs = go<MaintenanceListPage>(QStringLiteral("/maintenances"));
    ASSERT_NE(jobs, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jobs->model()->items().empty(); }, 5000));

    // From the settings' tile to the offline page.
    auto* settings = go<SettingsPage>(QStringLiteral("/parametres"));
    ASSERT_NE(settings, nullptr);
    SettingsTile* offlineTile = nullptr;
    for (SettingsTile* tile : settings->tiles()) {
        if (tile->title() == QStringLiteral("Mode hors ligne")) {
            offlineTile = tile;
        }
    }
    Walk::click(offlineTile);
    ASSERT_TRUE(reached(QStringLiteral("/parametres/offline")));
    auto* page = shown<OfflineSettingsPage>();
    ASSERT_NE(page, nullptr);

    // Counted again, the queued write shows; the replay sends it and empties the queue.
    Walk::click(named<QWidget>(page, "refreshButton"));
    auto* pending = named<QLabel>(page, "pendingCount");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->text() == QStringLiteral("1"); }, 5000));
    Walk::click(named<QPushButton>(page, "syncButton"));
    ASSERT_TRUE(waitSent("PUT", QStringLiteral("/tickets/16"), 1, 10000));
    EXPECT_EQ(server()
                  .requestsTo("PUT", QStringLiteral("/tickets/16"))
                  .last()
                  .json[QStringLiteral("sujet")]
                  .toString(),
              QStringLiteral("Écrit hors ligne"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->text() == QStringLiteral("0"); }, 5000));
    EXPECT_TRUE(Walk::noticeShown(QStringLiteral("Synchronisation terminée")));

    // The cache, emptied after its question.
    auto* cached = named<QLabel>(page, "cachedCount");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cached->text() != QStringLiteral("0 éléments"); }, 5000));
    Walk::click(named<QPushButton>(page, "clearCacheButton"));
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (dialog = page->findChild<QDialog*>(QStringLiteral("clearCacheDialog"))); },
        5000));
    Walk::click(named<QPushButton>(dialog, "confirmClearButton"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cached->text() == QStringLiteral("0 éléments"); }, 5000));

    // Back to the settings it was opened from.
    Walk::click(named<QWidget>(page, "backButton"));
    ASSERT_TRUE(reached(QStringLiteral("/parametres")));
}

}  // namespace
