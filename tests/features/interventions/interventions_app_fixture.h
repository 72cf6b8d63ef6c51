/*
 * Runs the interventions providers and the list page against a fake server on the loopback, with
 * connectivity, clock, preferences and database replaced by ones the test controls. SetUp puts
 * these overrides in the container before a test reads a provider from it; open() then signs in,
 * builds the page from what the container hands out and waits until its data is in. Exports end in
 * saved_ as name and bytes, so a test reads there what would otherwise go to disk.
 */
#pragma once

#include "core/providers/provider_container.h"
#include "core/storage/settings_preferences.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/auth/auth_providers.h"
#include "features/auth/session_providers.h"
#include "features/interventions/interventions_providers.h"
#include "features/interventions/presentation/intervention_list_page.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The interventions as the application wires them, against the seeded fake server; the list page
// built with its exports kept in memory.
class InterventionsAppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // without its server.
        ASSERT_TRUE(server_.listen());
        world_ = FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        // Preferences and database live in dir_, which is new for each test and removed with it,
        // so nothing stored carries over to the next.
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        container_.overrideWithValue<Clock>(clockProvider, clock_);
    }
    // saved_ is declared after page_ and would be destroyed before it. Resetting the page here
    // ends it while the list its export lambda appends to still exists.
    void TearDown() override { page_.reset(); }

    void signIn(const QString& email) {
        auto auth = container_.read(authProvider);
        // The login starts once the status has left initial and loading, so it does not overlap
        // with what the notifier does first.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        await(auth->login(email, QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated) << email.toStdString();
    }

    std::shared_ptr<InterventionNotifier> notifier() {
        return container_.read(interventionStateProvider);
    }

    InterventionListPage* open(const QString& email = QStringLiteral("admin@korvane.example"),
                               int width = 1280) {
        signIn(email);
        InterventionListPage::Dependencies deps{notifier(), container_.read(sessionProvider),
                                                clock_, nullptr, nullptr};
        deps.exportSave = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
            saved_.append({name, bytes});
            co_return name;
        };
        page_ = std::make_unique<InterventionListPage>(deps);
        page_->confirmed().setTimings({std::chrono::milliseconds(10), std::chrono::milliseconds(10),
                                       std::chrono::milliseconds(10), std::chrono::milliseconds(5),
                                       std::chrono::milliseconds(5)});
        page_->resize(width, 800);
        page_->show();
        // Ready means that both the rows and the statistics are in. An empty list never satisfies
        // this, so the seed must hold interventions the account can see.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto& s = notifier()->list()->state();
            return !s.isLoading && !s.items.isEmpty() && !notifier()->state().isStatsLoading &&
                   notifier()->state().stats.has_value();
        }));
        return page_.get();
    }

    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeWorld> world_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    ProviderContainer container_;
    std::unique_ptr<InterventionListPage> page_;
    QList<QPair<QString, QByteArray>> saved_;
};
