/*
 * Gives the equipment screen tests a provider container wired to a seeded fake server, with
 * settings and the local database kept in a temporary folder and the clock held still. SetUp()
 * swaps these in before a test reads a provider. signIn() then goes through the real auth
 * provider, so a page built afterwards sees a logged-in session. RecordingNavigator stands in for
 * the router and turns navigation into lists a test can compare.
 */
#pragma once

#include "core/network/network_providers.h"
#include "core/providers/provider_container.h"
#include "core/router/navigator.h"
#include "core/storage/settings_preferences.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/auth/auth_providers.h"
#include "features/equipments/equipment_providers.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "shared/components/save_progress_dialog.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"
#include "support/quick_save_timings.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <any>

// A navigator that remembers what pages asked of it.
class RecordingNavigator : public Navigator {
  public:
    // Drops the extra, so `extras` matches `pushed` index by index only as long as pages call
    // push(): one go() followed by one push() leaves two locations and one extra.
    void go(const QString& location, std::any) override { pushed.append(location); }
    void push(const QString& location, std::any extra) override {
        pushed.append(location);
        extras.append(std::move(extra));
    }
    void pop() override { ++pops; }
    bool canPop() const override { return true; }
    QString currentLocation() const override { return {}; }

    QStringList pushed;
    QList<std::any> extras;
    int pops = 0;
};

// The equipment screens as the application wires them, against the seeded fake server.
class EquipmentScreensTest : public ::testing::Test {
  protected:
    // The server listens first because the container is then pointed at it. A failed assertion
    // here is fatal, and GoogleTest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(server_.listen());
        world_ = FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        container_.overrideWithValue<Clock>(clockProvider, clock_);
    }

    // Signs in the administrator, with only `permissions` when given.
    void signIn(std::optional<QStringList> permissions = std::nullopt) {
        // User 1 is narrowed before the login, so the session starts with the reduced permissions.
        if (permissions) {
            world_->table(QStringLiteral("users"))
                .update(
                    1, {{QStringLiteral("permissions"), QJsonArray::fromStringList(*permissions)}});
        }
        auto auth = container_.read(authProvider);
        // Startup of the auth provider has to leave `initial` and `loading` before login() is
        // called, or the two would overlap.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated);
    }

    static SaveProgressTimings quick() { return quickSaveTimings(); }

    // Declared before the container, so it is destroyed after it: the folder outlives the
    // container's hold on the files inside.
    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeWorld> world_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 5)));
    ProviderContainer container_;
    RecordingNavigator navigator_;
};
