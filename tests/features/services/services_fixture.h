/*
 * Builds service JSON and repositories that speak real HTTP to a fake server on the loopback
 * interface. SetUp starts the server before a test calls repository(), which takes its transport
 * options from it; replies prepared on server_ then answer the repository's calls.
 */
#pragma once

#include "core/logging/app_logger.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "features/services/data/service_remote_data_source.h"
#include "features/services/data/service_repository_impl.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// A service as the server sends it.
inline QJsonObject serviceJson(int id, const QString& code = QStringLiteral("INF")) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("structure_id"), 7},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("libelle"), QStringLiteral("Service %1").arg(id)},
                       {QStringLiteral("actif"), true}};
}

// Ids run upwards from the first one: serviceList(1, 3) gives 1, 2 and 3. A count of zero gives an
// empty list.
inline QJsonArray serviceList(int from, int count) {
    QJsonArray list;
    for (int id = from; id < from + count; ++id) {
        list.append(serviceJson(id));
    }
    return list;
}

// A services repository on the loopback server (or on a closed port).
class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    // Each call builds a new client and repository, so one test can use a reachable and an
    // unreachable one side by side.
    std::shared_ptr<ServiceRepositoryImpl> repository(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        auto client = std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
        return std::make_shared<ServiceRepositoryImpl>(
            std::make_shared<ServiceRemoteDataSource>(client), AppLogger::instance());
    }

    FakeApiServer server_;
};
