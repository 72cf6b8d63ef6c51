/*
 * Builds interventions as JSON and the data layer that reads them, without providers or pages. A
 * repository wraps a remote data source, which wraps an HTTP client aimed at the loopback server,
 * so a test passes through the real network code. The server must be listening first, which SetUp
 * sees to.
 */
#pragma once

#include "core/json/json_document.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "features/interventions/data/intervention_remote_data_source.h"
#include "features/interventions/data/intervention_repository_impl.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

inline JsonValue parseJson(const char* text) {
    return JsonDocument::parse(QByteArray(text)).root();
}

// An intervention as the server sends it.
inline QJsonObject interventionJson(int id, const QString& statut = QStringLiteral("planifiee"),
                                    const QString& description = QStringLiteral("Visite")) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("type"), QStringLiteral("corrective")},
                       {QStringLiteral("statut"), statut},
                       {QStringLiteral("description"), description},
                       {QStringLiteral("date_intervention"), QStringLiteral("2026-03-02")}};
}

// Ids run upwards from the first one: from 5 with a count of 3 gives 5, 6 and 7. A count of zero
// gives an empty array.
inline QJsonArray interventionList(int from, int count) {
    QJsonArray list;
    for (int id = from; id < from + count; ++id) {
        list.append(interventionJson(id));
    }
    return list;
}

// The interventions' data layer on the loopback server.
class InterventionsFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<ApiClient> client(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            // Port 1 of the local machine stands for a server out of reach: the connection fails
            // without any traffic leaving the machine.
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }
    // Each call builds a new client and repository, so two of them share the server but no state
    // of their own.
    std::shared_ptr<InterventionRepositoryImpl> repository(bool reachable = true) {
        return std::make_shared<InterventionRepositoryImpl>(
            std::make_shared<InterventionRemoteDataSource>(client(reachable)),
            AppLogger::instance());
    }

    FakeApiServer server_;
    LogCapture log_;
};
