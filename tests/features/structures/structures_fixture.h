/*
 * Offers sample JSON and a ready data layer for tests of the structures. StructuresFixture stacks
 * the real transport, client, data source and repository on a fake loopback server, so a call
 * passes through actual HTTP. The JSON helpers stand apart from the fixture and serve other tests
 * too, to fill the server's replies.
 */
#pragma once

#include "core/json/json_document.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "features/structures/data/structure_remote_data_source.h"
#include "features/structures/data/structure_repository_impl.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

inline JsonValue parseJson(const QByteArray& text) {
    return JsonDocument::parse(text).root();
}

// A structure as the server sends it.
inline QJsonObject structureJson(int id, const QString& libelle = QStringLiteral("Lycée"),
                                 const QString& type = QStringLiteral("etablissement")) {
    // The code follows from the id, so id 41 gives S-41, and the active flag is the number 1 and
    // not a boolean.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("code"), QStringLiteral("S-%1").arg(id)},
                       {QStringLiteral("libelle"), libelle},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("actif"), 1}};
}

// The ids run without a gap: from 41 with a count of 10 gives 41 to 50. A count of zero or less
// gives an empty list.
inline QJsonArray structureList(int from, int count) {
    QJsonArray list;
    for (int id = from; id < from + count; ++id) {
        list.append(structureJson(id));
    }
    return list;
}

// The structures' data layer on the loopback server.
class StructuresFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    // Each call builds a new client with its own transport, so nothing is shared between two
    // clients but the server.
    std::shared_ptr<ApiClient> client(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            // Another port than the server's, meant to refuse the connection, so the caller meets
            // a network failure and not an HTTP status.
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }
    std::shared_ptr<StructureRepositoryImpl> repository(bool reachable = true) {
        return std::make_shared<StructureRepositoryImpl>(
            std::make_shared<StructureRemoteDataSource>(client(reachable)), AppLogger::instance());
    }

    FakeApiServer server_;
    LogCapture log_;
};
