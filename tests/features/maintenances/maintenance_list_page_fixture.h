#pragma once

#include "core/providers/provider_container.h"
#include "core/router/navigator.h"
#include "core/storage/settings_preferences.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/auth/auth_providers.h"
#include "features/auth/session_providers.h"
#include "features/maintenances/maintenances_providers.h"
#include "features/maintenances/presentation/maintenance_list_page.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <any>

// Where the page asked to go, and with what.
class MaintenanceTestNavigator final : public Navigator {
  public:
    // Marked with "go " while push records the bare location, so one list tells the two apart and
    // keeps their order. The extra passed to go is dropped.
    void go(const QString& location, std::any) override { pushed.append("go " + location); }
    void push(const QString& location, std::any extra) override {
        pushed.append(location);
        lastExtra = std::move(extra);
    }
    // Going back is neither recorded nor acted on, in keeping with canPop answering false.
    void pop() override {}
    bool canPop() const override { return false; }
    QString currentLocation() const override { return QStringLiteral("/maintenances"); }

    QStringList pushed;
    // Holds the extra of the latest push only; an earlier one is overwritten.
    std::any lastExtra;
};

// The messages the page shows, in order.
class MaintenanceTestSnackBars final : public SnackBarPresenter {
  public:
    void showSnackBar(const QString& text, SnackBarKind kind) override {
        shown.append({text, kind});
    }
    QList<QPair<QString, SnackBarKind>> shown;
};

// The maintenance list as the application wires it, against the seeded fake server; exports kept
// in memory, questions answered by the test.
class MaintenanceListPageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The server must be listening before the container is pointed at it below.
        ASSERT_TRUE(server_.listen());
        // The handle to the seeded tables, through which a test can change rows before the page
        // asks for them.
        world_ = FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        // Preferences and database live in the fixture's temporary folder, so no test sees what
        // another one stored.
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        container_.overrideWithValue<Clock>(clockProvider, clock_);
    }
    // Nothing may still be asked of the server when the container goes: a load in flight would
    // resume over a released database.
    void TearDown() override {
        // The page goes first so that it cannot start another load while the current one is waited
        // for.
        page_.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notifier()->state().isLoading; }, 5000));
        // Runs the event loop a little longer for work that isLoading does not cover.
        QTest::qWait(60);
    }

    void signIn(const QString& email) {
        auto auth = container_.read(authProvider);
        // Login waits until the auth state has left its initial and loading stages, so it does not
        // overlap with the start-up check.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        await(auth->login(email, QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated) << email.toStdString();
    }

    std::shared_ptr<MaintenanceNotifier> notifier() {
        return container_.read(maintenanceStateProvider);
    }
    std::shared_ptr<MaintenanceFilterNotifier> filters() {
        return container_.read(maintenanceFilterProvider);
    }

    MaintenanceListPage::Dependencies dependencies() {
        MaintenanceListPage::Dependencies deps{
            notifier(), filters(), container_.read(sessionProvider), clock_, &navigator_,
            snackBars_, {}};
        const auto source = container_.read(maintenanceExportDataSourceProvider);
        deps.exportDownload = [source](MaintenanceExportRequest request) {
            return source->fetch(std::move(request));
        };
        // Stands in for the file dialog and the write: the bytes are kept under their name and the
        // name is returned as the saved path. There is no co_await, so the export is stored by the
        // time the call returns.
        deps.exportSave = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
            saved_.append({name, bytes});
            co_return name;
        };
        return deps;
    }

    MaintenanceListPage* open(const QString& email = QStringLiteral("admin@korvane.example"),
                              int width = 1280) {
        signIn(email);
        page_ = std::make_unique<MaintenanceListPage>(dependencies());
        // answer_ is read when the question comes, so a test may change it after opening the page.
        page_->setConfirm([this](QWidget*, ConfirmQuestion q) -> QCoro::Task<bool> {
            asked_.append(q);
            co_return answer_;
        });
        page_->resize(width, 800);
        page_->show();
        waitIdle();
        return page_.get();
    }

    // isLoading alone could be false before the first load has begun, hence the check that a list
    // request was made. Once one is in the log, only isLoading decides.
    void waitIdle() {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !server_.requestsTo("GET", "/maintenances").isEmpty() &&
                   !notifier()->state().isLoading;
        }));
    }

    // Members are destroyed in reverse order, so the folder outlasts the container and the
    // database inside it. For the same reason the server is declared before the container and the
    // page after everything it uses.
    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeWorld> world_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    // Time stands still at 10:00 on 2 March 2026, which keeps anything computed from the clock the
    // same on each run.
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    ProviderContainer container_;
    MaintenanceTestNavigator navigator_;
    std::shared_ptr<MaintenanceTestSnackBars> snackBars_ =
        std::make_shared<MaintenanceTestSnackBars>();
    std::unique_ptr<MaintenanceListPage> page_;
    // File name first, then content, in the order the exports were saved.
    QList<QPair<QString, QByteArray>> saved_;
    QList<ConfirmQuestion> asked_;
    // The reply given to each confirmation; set it to false to test a refusal.
    bool answer_ = true;
};
