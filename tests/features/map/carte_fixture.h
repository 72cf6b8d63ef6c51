/*
 * Runs the map's data layer against a server on loopback, so a test goes through real requests and
 * JSON decoding. SetUp starts the server, serveWorld registers the answers, and repository()
 * builds a client stack from that server's options. The JSON helpers shape the payloads those
 * answers carry.
 */
#pragma once

#include "core/json/json_document.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "features/map/data/carte_remote_data_source.h"
#include "features/map/data/carte_repository_impl.h"
#include "features/map/presentation/carte_notifier.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>

inline JsonValue parseJson(const QByteArray& text) {
    return JsonDocument::parse(text).root();
}

// Points share one default position, so a test that needs distinct places passes its own. Type
// "structure" with id 2 gets the label "structure 2".
inline QJsonObject cartePointJson(int id, const QString& type, double latitude = 5.3,
                                  double longitude = -4.0) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("libelle"), QStringLiteral("%1 %2").arg(type).arg(id)},
                       {QStringLiteral("latitude"), latitude},
                       {QStringLiteral("longitude"), longitude}};
}

inline QJsonObject carteStatsJson(int equipements) {
    return QJsonObject{{QStringLiteral("total_equipements"), equipements},
                       {QStringLiteral("total_interventions"), 1},
                       {QStringLiteral("total_structures"), 1}};
}

// The map's data layer and state on the loopback server.
class CarteFixture : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<CarteRepositoryImpl> repository(
        bool reachable = true, std::chrono::milliseconds receiveTimeout = std::chrono::seconds(5)) {
        HttpTransportOptions options =
            loopbackOptions(server_, std::chrono::seconds(5), receiveTimeout);
        if (!reachable) {
            // Only the address changes: nothing normally listens on port 1, so requests fail while
            // server_ keeps running.
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        // Built anew on each call, so two repositories have only the server in common.
        auto client = std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
        return std::make_shared<CarteRepositoryImpl>(
            std::make_shared<CarteRemoteDataSource>(std::move(client)));
    }

    // One equipment, one intervention, one structure and the figures.
    void serveWorld(int equipements = 1) {
        // N equipments give N + 2 points in total, and the figures below report the same N.
        QJsonArray list;
        for (int i = 1; i <= equipements; ++i) {
            list.append(cartePointJson(i, QStringLiteral("equipement")));
        }
        server_.on("GET", QStringLiteral("/carte/equipements"), FakeReply::envelope(list));
        server_.on("GET", QStringLiteral("/carte/interventions"),
                   FakeReply::envelope(QJsonArray{cartePointJson(1, "intervention")}));
        server_.on("GET", QStringLiteral("/carte/structures"),
                   FakeReply::envelope(QJsonArray{cartePointJson(1, "structure")}));
        server_.on("GET", QStringLiteral("/carte/stats"),
                   FakeReply::envelope(carteStatsJson(equipements)));
    }

    // Base members are destroyed after derived ones, so the server outlives what a derived fixture
    // holds.
    FakeApiServer server_;
};
