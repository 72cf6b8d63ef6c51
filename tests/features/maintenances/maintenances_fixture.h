/*
 * Gives maintenance tests sample jobs and a data layer that runs over real HTTP on the loopback
 * interface. SetUp() starts the server, seeds it and opens a database file; client(), local() and
 * repository() then build objects on top of these. The database, clock and connectivity are
 * shared, so what one repository stores another can read. A test of a lost server builds its
 * repository first, then calls stopServer().
 */
#pragma once

#include "core/database/local_database.h"
#include "core/json/json_document.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/time/fixed_clock.h"
#include "features/maintenances/data/maintenance_local_data_source.h"
#include "features/maintenances/data/maintenance_remote_data_source.h"
#include "features/maintenances/data/maintenance_repository_impl.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/fake_connectivity.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A job as the server sends it.
inline QJsonObject maintenanceJson(int id, const QString& statut = QStringLiteral("recu"),
                                   const QString& deposant = QStringLiteral("Koné Aminata")) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("equipement_id"), 3},
                       {QStringLiteral("deposant_nom"), deposant},
                       {QStringLiteral("description_panne"), QStringLiteral("Écran noir")},
                       {QStringLiteral("statut"), statut},
                       {QStringLiteral("priorite"), QStringLiteral("normale")},
                       {QStringLiteral("numero_recu"), QStringLiteral("REC-%1").arg(id)}};
}

// The ids of jobs in their order (-1 for a job without one).
inline QList<int> idsOf(const QList<Maintenance>& jobs) {
    QList<int> ids;
    for (const Maintenance& m : jobs) {
        ids.append(m.id.value_or(-1));
    }
    return ids;
}

// The maintenance data layer over the seeded loopback server, with a real local database and
// offline queue in a temporary folder. The server can be stopped mid-test, as a server that goes
// away does.
class MaintenancesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = std::make_unique<FakeApiServer>();
        // A fatal failure here makes GoogleTest skip the test body, so tests can count on a
        // listening server.
        ASSERT_TRUE(server_->listen());
        world_ = FakeSeedData::install(*server_);
        // Lets the clients built below call the server without signing in first.
        server_->setRequireToken(false);
        // Kept apart from the server, so the address outlives stopServer().
        baseUrl_ = server_->baseUrl();
        database_ = std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db")));
    }

    std::shared_ptr<HttpApiClient> client() {
        // Reads the running server, so client(), and repository() which calls it, must be called
        // before stopServer().
        HttpTransportOptions options = loopbackOptions(*server_);
        options.baseUrl = baseUrl_;
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }

    std::shared_ptr<MaintenanceLocalDataSource> local() {
        return std::make_shared<MaintenanceLocalDataSource>(database_, clock_);
    }

    std::shared_ptr<MaintenanceRepositoryImpl> repository() {
        auto api = client();
        // The sync service and the remote source share one client, so both meet the same server.
        // Each call replaces sync_, which therefore belongs to the latest repository.
        sync_ = std::make_shared<SyncService>(api, database_, connectivity_, clock_);
        return std::make_shared<MaintenanceRepositoryImpl>(
            std::make_shared<MaintenanceRemoteDataSource>(api), local(), sync_,
            AppLogger::instance());
    }

    // The server goes away: later calls find nobody listening on its port.
    void stopServer() { server_.reset(); }

    // Declared first so that it is destroyed last: the fixture lets go of its database before the
    // folder is removed.
    QTemporaryDir dir_;
    std::unique_ptr<FakeApiServer> server_;
    std::shared_ptr<FakeWorld> world_;
    QUrl baseUrl_;
    std::shared_ptr<LocalDatabase> database_;
    // A fixed time keeps whatever the data layer derives from the clock the same on each run.
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::LocalTime));
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<SyncService> sync_;
    LogCapture log_;
};
