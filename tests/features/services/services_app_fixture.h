/*
 * Shows the services list page in a window, wired through the provider container to a seeded fake
 * server. SetUp installs the overrides before anything is read from the container; open() then
 * signs in, reads the services notifier, builds the page and waits for it to settle. The page's
 * callbacks write to lists and presenters that the fixture also holds, so a test reads the effects
 * from the fixture. waitIdle() needs the notifier that open() sets.
 */
#pragma once

#include "core/providers/provider_container.h"
#include "core/storage/settings_preferences.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/auth/auth_providers.h"
#include "features/auth/session_providers.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/services/presentation/service_list_page.h"
#include "features/services/services_providers.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"
#include "support/queued_file_picker.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Snack bars kept in memory.
class ServiceSnackBars : public SnackBarPresenter {
  public:
    void showSnackBar(const QString& text, SnackBarKind kind) override {
        shown.append({text, kind});
    }
    QList<QPair<QString, SnackBarKind>> shown;
};

// What the page saved on disk, by name.
struct SavedFile {
    QByteArray bytes;
    QString name;
};

// Nothing reaches the disk: the bytes are recorded and a plausible path is returned as a success.
// The parameters are taken by value so that the coroutine owns them, the list included, for as
// long as it exists.
inline QCoro::Task<Result<QString>> keepSaved(QByteArray bytes, QString name,
                                              std::shared_ptr<QList<SavedFile>> saved) {
    saved->append({bytes, name});
    co_return QStringLiteral("/home/awa/Téléchargements/") + name;
}

inline QCoro::Task<void> noReport() {
    co_return;
}

// The services screen as the application wires it, against the seeded fake server.
class ServicesAppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.listen());
        FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        // The preferences and the database live in this test's own temporary directory, so nothing
        // stored by one test is seen by the next.
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        container_.overrideWithValue<Clock>(clockProvider, clock_);
    }
    void TearDown() override {
        // The page goes first, while the notifier it was built on is still held, and the notifier
        // goes before the container.
        page_.reset();
        services_.reset();
    }

    void signIn(const QString& email) {
        auto auth = container_.read(authProvider);
        // Login waits until the notifier has left both its initial and loading states, so that it
        // does not overlap with the work done at startup. The wait keeps the event loop running.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        await(auth->login(email, QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated) << email.toStdString();
    }

    // The fixture owns the returned page, so the pointer is valid until TearDown or another
    // open(). The height is fixed at 800 and only the width varies.
    ServiceListPage* open(const QString& email = QStringLiteral("admin@korvane.example"),
                          int width = 1280) {
        signIn(email);
        services_ = container_.read(servicesProvider);
        ServiceListPage::Dependencies deps;
        deps.services = services_;
        deps.session = container_.read(sessionProvider);
        deps.snackBars = snackBars_;
        deps.clock = clock_;
        // The callbacks capture the shared lists, not the fixture, so they stay valid on their
        // own.
        const std::shared_ptr<QList<SavedFile>> saved = saved_;
        deps.save = [saved](QByteArray bytes, QString name) {
            return keepSaved(std::move(bytes), std::move(name), saved);
        };
        deps.picker = picker_;
        const std::shared_ptr<QList<ImportReportView>> reports = reports_;
        // This lambda is not a coroutine itself: the report is recorded during the call, and no
        // coroutine frame depends on the lambda's captures.
        deps.showReport = [reports](QWidget*, ImportReportView view) -> QCoro::Task<void> {
            reports->append(view);
            return noReport();
        };
        page_ = std::make_unique<ServiceListPage>(deps);
        page_->resize(width, 800);
        page_->show();
        // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        waitIdle();
        return page_.get();
    }

    void waitIdle() {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const ServicesState& s = services_->state();
            // Flags that are all down do not suffice, since they could also be down before loading
            // starts. Statistics or an error must be present too, which shows that a load has
            // ended.
            return !s.isLoading && !s.isStatsLoading && !s.isDownloading && !s.isImporting &&
                   (s.stats.has_value() || s.errorMessage.has_value());
        }));
    }

    QStringList noticeTexts() const {
        QStringList out;
        for (const auto& [text, kind] : snackBars_->shown) {
            out.append(text);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the container goes before the server and the
    // directory its overrides use.
    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    std::shared_ptr<ServiceSnackBars> snackBars_ = std::make_shared<ServiceSnackBars>();
    std::shared_ptr<QList<SavedFile>> saved_ = std::make_shared<QList<SavedFile>>();
    std::shared_ptr<QueuedFilePicker> picker_ = std::make_shared<QueuedFilePicker>();
    std::shared_ptr<QList<ImportReportView>> reports_ = std::make_shared<QList<ImportReportView>>();
    ProviderContainer container_;
    std::shared_ptr<ServicesNotifier> services_;
    std::unique_ptr<ServiceListPage> page_;
};
