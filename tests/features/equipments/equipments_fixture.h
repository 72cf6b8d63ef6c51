/*
 * Builds an equipment repository the way a test needs it: HTTP to a fake server, a sync service
 * over a database file, and a clock and connectivity the test controls. repository() makes a new
 * database object and sync service on each call and keeps them in the fixture, so a test can
 * inspect the queue behind the repository it was given. The JSON helpers supply matching server
 * records.
 */
#pragma once

#include "core/database/local_database.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/time/fixed_clock.h"
#include "features/equipments/data/equipment_remote_data_source.h"
#include "features/equipments/data/equipment_repository_impl.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/fake_connectivity.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An equipment as the server sends it.
inline QJsonObject equipmentJson(int id, const QString& etat = QStringLiteral("bon")) {
    // Inventory number and model follow the id: 7 gives "QELT-7" and "ProBook 7".
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("categorie_id"), 1},
                       {QStringLiteral("numero_inventaire"), QStringLiteral("QELT-%1").arg(id)},
                       {QStringLiteral("marque"), QStringLiteral("HP")},
                       {QStringLiteral("modele"), QStringLiteral("ProBook %1").arg(id)},
                       {QStringLiteral("etat"), etat}};
}

// Ids run from `from` up to but not including `from + count`: (3, 2) gives 3 and 4, and a count of
// zero gives an empty list.
inline QJsonArray equipmentList(int from, int count) {
    QJsonArray list;
    for (int id = from; id < from + count; ++id) {
        list.append(equipmentJson(id));
    }
    return list;
}

// A repository on the loopback server with a real offline queue in a temporary folder and a
// fixed clock.
class EquipmentsFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<HttpApiClient> client(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        // Only the address changes. `connectivity_` still reports what the test set, so a failing
        // server and a known loss of connection can be tried separately.
        if (!reachable) {
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }

    std::shared_ptr<EquipmentRepositoryImpl> repository(bool reachable = true) {
        // A second call reopens the same file, so rows stored through an earlier repository are
        // still there, while `database_` and `sync_` now point at the new objects.
        database_ = std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db")));
        sync_ = std::make_shared<SyncService>(client(reachable), database_, connectivity_, clock_);
        return std::make_shared<EquipmentRepositoryImpl>(
            std::make_shared<EquipmentRemoteDataSource>(client(reachable)), sync_, clock_,
            AppLogger::instance());
    }

    FakeApiServer server_;
    QTemporaryDir dir_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    std::shared_ptr<LocalDatabase> database_;
    std::shared_ptr<SyncService> sync_;
    LogCapture log_;
};
