#pragma once

#include "core/database/database_providers.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/offline/offline_providers.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include "fake_connectivity.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The offline stack as the application wires it: the real client over TLS to the loopback fake
// server, a real database file in a temporary folder, and connectivity and the clock driven by
// the test.
class OfflineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid());
        ASSERT_TRUE(server_.listen());
        useLoopbackServer(container_, server_);
        database_ =
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("korvane_local.db")));
        container_.overrideWithValue(localDatabaseProvider, database_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        container_.overrideWithValue<Clock>(clockProvider, clock_);
        // Writes are made and replayed by a signed-in user.
        container_.read(writeAuthorProvider)->set(QStringLiteral("7"));
    }

    std::shared_ptr<SyncService> service() { return container_.read(syncServiceProvider); }

    // Queues a write as a repository would have while offline.
    void queue(const QString& endpoint, const QString& method, const QJsonObject& body = {}) {
        const bool wasOnline = connectivity_->isOnline();
        connectivity_->setOnline(false);
        ASSERT_TRUE(QCoro::waitFor(service()->addToSyncQueue(endpoint, method, body)));
        connectivity_->setOnline(wasOnline);
    }

    // Rows of the queue, oldest first: (id, endpoint).
    QList<QPair<qint64, QString>> queued() {
        QList<QPair<qint64, QString>> out;
        const QList<LocalRow> rows =
            QCoro::waitFor(database_->query(LocalTable::syncQueue, {}, LocalOrder::idAscending));
        for (const LocalRow& row : rows) {
            out.append({row.value(QStringLiteral("id")).toLongLong(),
                        row.value(QStringLiteral("endpoint")).toString()});
        }
        return out;
    }

    QTemporaryDir dir_;
    FakeApiServer server_{TestCertificates::instance().trusted()};
    ProviderContainer container_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 31, 250)));
    std::shared_ptr<LocalDatabase> database_;
};
