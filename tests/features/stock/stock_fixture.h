/*
 * Builds stock repositories for tests on real HTTP, a scripted loopback server and a database file
 * in a temporary folder, and supplies JSON for articles and movements. A test scripts server_,
 * builds a repository, then reads its results, server_ or sync_. Both repository() and
 * repositoryWithCuttableWrites() end in repositoryOver(), which fills database_ and sync_; until
 * then the two are null. GoogleTest makes a new fixture for each test, so nothing queued in one
 * reaches the next.
 */
#pragma once

#include "core/database/local_database.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/time/system_clock.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/fake_connectivity.h"
#include "features/stock/data/stock_remote_data_source.h"
#include "features/stock/data/stock_repository_impl.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"
#include "support/unreachable_writes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An article as the server sends it.
inline QJsonObject stockArticleJson(int id, double quantite = 10, const QString& libelle = {}) {
    // The defaults keep the article out of alert, with 10 on hand against a minimum of 5; a
    // quantity of 5 or less puts it in. An empty libelle gives a numbered one, such as "Article
    // 17".
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("magasin_id"), 1},
                       {QStringLiteral("libelle"),
                        libelle.isEmpty() ? QStringLiteral("Article %1").arg(id) : libelle},
                       {QStringLiteral("quantite_actuelle"), quantite},
                       {QStringLiteral("quantite_minimale"), 5},
                       {QStringLiteral("est_actif"), true}};
}

inline QJsonArray stockArticleList(int from, int count) {
    QJsonArray list;
    // The end is exclusive: from 16 with a count of 15 gives ids 16 to 30.
    for (int id = from; id < from + count; ++id) {
        list.append(stockArticleJson(id));
    }
    return list;
}

inline QJsonObject stockMouvementJson(int id, int articleId) {
    // The figures agree: an entry of 2 takes the stock from 1 to 3.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("article_id"), articleId},
                       {QStringLiteral("type"), QStringLiteral("entree")},
                       {QStringLiteral("quantite"), 2},
                       {QStringLiteral("stock_avant"), 1},
                       {QStringLiteral("stock_apres"), 3}};
}

// A stock repository on a bare loopback server (each test scripts its answers) with a real
// offline queue in a temporary folder.
class StockFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<HttpApiClient> client(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            // Only the base URL changes; connectivity_ is left alone, so an unreachable client
            // still counts as online.
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }

    std::shared_ptr<StockRepositoryImpl> repository(bool reachable = true) {
        return repositoryOver(client(reachable));
    }

    // The same repository, its writes cut by `writes->cut()` (reads still reach the server).
    std::shared_ptr<StockRepositoryImpl> repositoryWithCuttableWrites(
        std::shared_ptr<UnreachableWritesClient>* writes) {
        *writes = std::make_shared<UnreachableWritesClient>(client());
        // The SyncService gets this same client, so a cut also applies to what the queue sends.
        return repositoryOver(*writes);
    }

    std::shared_ptr<StockRepositoryImpl> repositoryOver(std::shared_ptr<ApiClient> api) {
        // A second call opens the same local.db through new objects, and database_ and sync_ then
        // belong to the latest repository.
        database_ = std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db")));
        sync_ = std::make_shared<SyncService>(api, database_, connectivity_,
                                              std::make_shared<SystemClock>());
        return std::make_shared<StockRepositoryImpl>(std::make_shared<StockRemoteDataSource>(api),
                                                     sync_, AppLogger::instance());
    }

    FakeApiServer server_;
    // Declared before database_ and sync_, so it is destroyed after them and the fixture lets go
    // of the database before its folder is removed.
    QTemporaryDir dir_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<LocalDatabase> database_;
    std::shared_ptr<SyncService> sync_;
    LogCapture log_;
};
