/*
 * Builds user JSON in the server's shape and offers a fixture that puts the real repository on top
 * of a real HTTP client and the fake server. A test scripts server_, then calls repository(),
 * which also creates the database and the sync service the test can inspect. Passing false for
 * reachable gives the same set-up with a server that cannot be connected to.
 */
#pragma once

#include "core/database/local_database.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/time/system_clock.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/fake_connectivity.h"
#include "features/users/data/user_remote_data_source.h"
#include "features/users/data/user_repository_impl.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A user as the server sends it.
inline QJsonObject userJson(int id, const QString& prenom = QStringLiteral("Awa"),
                            const QString& nom = QStringLiteral("Kouassi"), int actif = 1) {
    // "actif" is a number, 0 or 1, not a JSON boolean. The email contains the id, so accounts with
    // different ids have different emails.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("nom"), nom},
                       {QStringLiteral("prenom"), prenom},
                       {QStringLiteral("email"), QStringLiteral("u%1@korvane.example").arg(id)},
                       {QStringLiteral("role_id"), 3},
                       {QStringLiteral("role_code"), QStringLiteral("agent")},
                       {QStringLiteral("actif"), actif}};
}

inline QJsonArray userList(int from, int count) {
    QJsonArray list;
    // The end is exclusive: userList(10, 5) gives ids 10 to 14, and a count of 0 gives an empty
    // array.
    for (int id = from; id < from + count; ++id) {
        list.append(userJson(id));
    }
    return list;
}

// A repository on the loopback server with a real offline queue in a temporary folder.
class UsersFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<HttpApiClient> client(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            // Nothing is expected to listen on port 1 of the local machine, so requests fail at
            // the connection.
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }

    std::shared_ptr<UserRepositoryImpl> repository(bool reachable = true) {
        // A further call within a test replaces database_ and sync_ but opens the same file. The
        // sync service and the data source get separate clients with the same reachability.
        database_ = std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db")));
        sync_ = std::make_shared<SyncService>(client(reachable), database_, connectivity_,
                                              std::make_shared<SystemClock>());
        return std::make_shared<UserRepositoryImpl>(
            std::make_shared<UserRemoteDataSource>(client(reachable)), sync_,
            AppLogger::instance());
    }

    FakeApiServer server_;
    QTemporaryDir dir_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    // Null until repository() is called, like sync_ below.
    std::shared_ptr<LocalDatabase> database_;
    std::shared_ptr<SyncService> sync_;
    LogCapture log_;
};
