#pragma once

#include "core/data/write_queue.h"
#include "core/logging/app_logger.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "features/software/data/software_remote_data_source.h"
#include "features/software/data/software_repository_impl.h"
#include "features/software/presentation/software_notifier.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// A catalogue entry as the server sends it.
inline QJsonObject softwareJson(int id, const QString& nom, const QString& categorie,
                                bool enTete = false) {
    // The flags are the numbers 1 and 0, not booleans, and the id ends the url, so entries with
    // different ids have different links.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("nom"), nom},
                       {QStringLiteral("url"), QStringLiteral("https://example.org/%1").arg(id)},
                       {QStringLiteral("categorie"), categorie},
                       {QStringLiteral("en_tete"), enTete ? 1 : 0},
                       {QStringLiteral("ordre"), 10},
                       {QStringLiteral("actif"), 1}};
}

// A queue that records what it is handed and stores it only while the device is offline.
class SoftwareRecordingQueue final : public WriteQueue {
  public:
    struct Row {
        QString endpoint, method;
        QJsonObject body;
    };
    bool online = true;
    QList<Row> rows;

    bool isOnline() const override { return online; }
    // Records whatever it is handed and reports success without looking at online; asking isOnline
    // first is up to the caller. The arguments are taken by value, so the coroutine owns them.
    QCoro::Task<bool> enqueue(QString endpoint, QString method, QJsonObject body) override {
        rows.append({endpoint, method, body});
        co_return true;
    }
};

// The catalogue of one entry, whose writes all meet a queued answer.
class SoftwareQueuingRepository final : public SoftwareRepository {
  public:
    QCoro::Task<Result<QList<Software>>> getSoftwares() override {
        Software a;
        a.id = 1;
        a.nom = QStringLiteral("A");
        a.url = QStringLiteral("https://example.org/1");
        co_return QList<Software>{a};
    }
    // Ignores the entry and fails with an OfflineFailure, so a caller can be tested on the queued
    // answer without any network or queue.
    QCoro::Task<Result<Software>> createSoftware(Software) override {
        co_return fail(
            OfflineFailure(QStringLiteral("Logiciel mis en file d'attente pour synchronisation")));
    }
    QCoro::Task<Result<Software>> updateSoftware(Software) override {
        co_return fail(OfflineFailure(
            QStringLiteral("Modification mise en file d'attente pour synchronisation")));
    }
    QCoro::Task<Result<void>> deleteSoftware(int) override {
        co_return fail(OfflineFailure(
            QStringLiteral("Suppression mise en file d'attente pour synchronisation")));
    }
};

// A catalogue repository and notifier on the loopback server (or on a closed port), with a
// recording offline queue.
class SoftwareFixture : public ::testing::Test {
  protected:
    // Must run before repository(), which takes its options from the listening server. A failure
    // here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<SoftwareRepositoryImpl> repository(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            // Only the address changes; the other options stay those of the loopback server.
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        auto client = std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
        // Each call builds a new client and repository, but all of them share the one queue_.
        return std::make_shared<SoftwareRepositoryImpl>(
            std::make_shared<SoftwareRemoteDataSource>(client), queue_, AppLogger::instance());
    }

    std::shared_ptr<SoftwareNotifier> notifier(bool reachable = true) {
        return std::make_shared<SoftwareNotifier>(repository(reachable));
    }

    FakeApiServer server_;
    std::shared_ptr<SoftwareRecordingQueue> queue_ = std::make_shared<SoftwareRecordingQueue>();
};
