/*
 * Builds the structure list page on the application's own providers, talking to a seeded fake
 * server on the loopback interface. SetUp() starts the server and swaps connectivity, preferences,
 * database and clock before open() reads the first provider. open() then signs in, creates the
 * page and waits for its first load. The page's side effects go to shared in-memory fakes, which
 * the tests fill beforehand or read afterwards.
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
#include "features/structures/presentation/structure_list_page.h"
#include "features/structures/structures_providers.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/loopback_api.h"
#include "support/queued_file_picker.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Snack bars kept in memory.
class RecordedSnackBars : public SnackBarPresenter {
  public:
    void showSnackBar(const QString& text, SnackBarKind kind) override {
        shown.append({text, kind});
    }
    // Oldest first, so last() is the latest message with its kind.
    QList<QPair<QString, SnackBarKind>> shown;
};

// What the page saved on disk, by name.
struct SavedStructureFile {
    QByteArray bytes;
    QString name;
};

// Stands in for writing to disk: it keeps the bytes and answers with a made-up path, which the
// page then shows. It takes everything by value, so the coroutine owns its arguments for as long
// as it runs.
inline QCoro::Task<Result<QString>> keepStructureFile(
    QByteArray bytes, QString name, std::shared_ptr<QList<SavedStructureFile>> saved) {
    saved->append({bytes, name});
    co_return QStringLiteral("/home/awa/Téléchargements/") + name;
}

// The bare co_return makes this a coroutine, so the report callback has a task to return that ends
// without showing anything.
inline QCoro::Task<void> noStructureReport() {
    co_return;
}

// The structures as the application wires them, against the seeded fake server.
class StructuresAppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(server_.listen());
        FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        // Preferences and database live in a temporary directory of this fixture object.
        // GoogleTest makes a new object for each test, so nothing carries over.
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        container_.overrideWithValue<Clock>(clockProvider, clock_);
    }
    void TearDown() override {
        // The page works on the notifier, so it goes first. Both are released while the container
        // is still alive.
        page_.reset();
        structures_.reset();
    }

    void signIn(const QString& email, const QString& password = QStringLiteral("Korvane2025!")) {
        auto auth = container_.read(authProvider);
        // The session has a start of its own, so the login waits until the status is neither
        // initial nor loading and the two don't overlap.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        await(auth->login(email, password));
        // A failure ends signIn() only; open() goes on and builds the page without a session.
        ASSERT_TRUE(auth->state().isAuthenticated) << email.toStdString();
    }

    StructureListPage* open(const QString& email = QStringLiteral("admin@korvane.example"),
                            int width = 1280,
                            const QString& password = QStringLiteral("Korvane2025!")) {
        signIn(email, password);
        structures_ = container_.read(structuresProvider);
        // A local copy of the shared pointer lets the callback own the list, without capturing the
        // fixture.
        const std::shared_ptr<QList<SavedStructureFile>> saved = saved_;
        StructureListPage::Dependencies deps{structures_,
                                             container_.read(sessionProvider),
                                             nullptr,
                                             snackBars_,
                                             {structures_, {}, {}, {}},
                                             clock_,
                                             [saved](QByteArray bytes, QString name) {
                                                 return keepStructureFile(std::move(bytes),
                                                                          std::move(name), saved);
                                             }};
        deps.picker = picker_;
        const std::shared_ptr<QList<ImportReportView>> reports = reports_;
        // A plain lambda and not a coroutine: captures live in the closure and not in the
        // coroutine frame, so they could be gone after a suspension. Here the view is stored at
        // once and a ready-made task is returned.
        deps.showReport = [reports](QWidget*, ImportReportView view) -> QCoro::Task<void> {
            reports->append(view);
            return noStructureReport();
        };
        page_ = std::make_unique<StructureListPage>(deps);
        // Delays of a few milliseconds keep the tests that confirm an action short.
        page_->confirmed().setTimings({std::chrono::milliseconds(10), std::chrono::milliseconds(10),
                                       std::chrono::milliseconds(10), std::chrono::milliseconds(5),
                                       std::chrono::milliseconds(5)});
        page_->resize(width, 800);
        page_->show();
        // Both loading flags are also false before any load has begun. Asking for statistics or a
        // list error as well keeps the wait from ending at that point.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto& s = structures_->list()->state();
            return !s.isLoading && !structures_->state().isStatsLoading &&
                   (structures_->state().stats.has_value() || s.error.has_value());
        }));
        // The fixture keeps ownership, so the pointer is good until TearDown() or another open().
        return page_.get();
    }

    // Members are destroyed in reverse order, so the directory is removed last, after the
    // container that holds the database and preferences kept in it.
    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    std::shared_ptr<RecordedSnackBars> snackBars_ = std::make_shared<RecordedSnackBars>();
    std::shared_ptr<QList<SavedStructureFile>> saved_ =
        std::make_shared<QList<SavedStructureFile>>();
    std::shared_ptr<QueuedFilePicker> picker_ = std::make_shared<QueuedFilePicker>();
    std::shared_ptr<QList<ImportReportView>> reports_ = std::make_shared<QList<ImportReportView>>();
    ProviderContainer container_;
    std::shared_ptr<StructuresNotifier> structures_;
    std::unique_ptr<StructureListPage> page_;
};
