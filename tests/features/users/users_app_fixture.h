/*
 * Wires the application's providers to a fake server, a fixed clock, fake connectivity and files
 * in a temporary folder, for tests that work on notifiers or pages. SetUp() places the overrides
 * before anything is read from the container; a test then signs in and reads its notifiers, which
 * share that container and so see the same session and filters. A repository that refuses writes
 * as offline can be put in place of the usual one, provided this happens before the user state is
 * first read.
 */
#pragma once

#include "core/providers/provider_container.h"
#include "core/storage/settings_preferences.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/auth/auth_providers.h"
#include "features/offline/fake_connectivity.h"
#include "features/users/users_providers.h"
#include "shared/components/save_progress_dialog.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Save-progress dialogs that settle at once, so that a page's save ends within a test.
inline SaveProgressTimings quickProgress() {
    using std::chrono::milliseconds;
    // The values are positional and follow the order SaveProgressTimings declares; together they
    // come to 40 ms.
    return {milliseconds(10), milliseconds(10), milliseconds(10), milliseconds(5), milliseconds(5)};
}

// The accounts as the server has them, except that every write is kept in the offline queue
// (as when the network went while the device was offline).
class QueuingUserRepository final : public UserRepository {
  public:
    explicit QueuingUserRepository(std::shared_ptr<UserRepository> inner)
        : inner_(std::move(inner)) {}
    QCoro::Task<Result<PaginatedUsers>> getUsers(std::optional<bool> actif, int page,
                                                 std::optional<QString> roleCode,
                                                 std::optional<QString> search) override {
        return inner_->getUsers(actif, page, std::move(roleCode), std::move(search));
    }
    QCoro::Task<Result<User>> getUserById(int id) override { return inner_->getUserById(id); }
    // Writes end here with OfflineFailure and do not reach inner_, so the server's accounts stay
    // unchanged and a later read shows them as before.
    QCoro::Task<Result<User>> createUser(UserPayload) override { co_return fail(OfflineFailure{}); }
    QCoro::Task<Result<User>> updateUser(int, UserPayload) override {
        co_return fail(OfflineFailure{});
    }
    QCoro::Task<Result<void>> deleteUser(int) override { co_return fail(OfflineFailure{}); }
    QCoro::Task<Result<QByteArray>> exportUsers(QString format) override {
        return inner_->exportUsers(std::move(format));
    }

  private:
    std::shared_ptr<UserRepository> inner_;
};

// User administration as the application wires it, against the seeded fake server.
class UsersAppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The server listens before the container is pointed at it. If it cannot, the assertion
        // leaves SetUp() and none of the wiring below is done.
        ASSERT_TRUE(server_.listen());
        FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        // The preferences and the database are files in dir_, which is new for each test, so
        // nothing carries over from one to the next.
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        container_.overrideWithValue<Clock>(clockProvider, clock_);
    }

    std::shared_ptr<AuthNotifier> signIn(const QString& email,
                                         const QString& password = QStringLiteral("Korvane2025!")) {
        auto auth = container_.read(authProvider);
        // Waits for the start-up status to be decided, so that the login does not overlap with it.
        settle(*auth);
        await(auth->login(email, password));
        EXPECT_TRUE(auth->state().isAuthenticated) << email.toStdString();
        return auth;
    }

    static void settle(const AuthNotifier& auth) {
        // qWaitFor() keeps the event loop running while it polls, which the asynchronous session
        // check needs. A timeout is recorded as a failure, but the caller goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return auth.state().status != AuthStatus::initial &&
                   auth.state().status != AuthStatus::loading;
        }));
    }

    std::shared_ptr<UserNotifier> userNotifier() { return container_.read(userStateProvider); }
    // Every write of the accounts from now on is queued; before the first read of the state.
    void queueEveryWrite() {
        // Wraps a real repository built from the container's own providers, so reads still go to
        // the fake server.
        container_.overrideProvider(userRepositoryProvider, [](ProviderContainer& c) {
            return std::make_shared<QueuingUserRepository>(std::make_shared<UserRepositoryImpl>(
                c.read(userRemoteDataSourceProvider), c.read(syncServiceProvider),
                AppLogger::instance()));
        });
    }
    std::shared_ptr<UserFilterNotifier> filterNotifier() {
        return container_.read(userFilterProvider);
    }

    // Members are destroyed in reverse order: the container goes first, while the server and the
    // temporary folder it was wired to still exist.
    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 31)));
    ProviderContainer container_;
};
