/*
 * Shared base for the dashboard tests: a loopback server, builders for the real repositories that
 * talk to it, sample JSON and a session that tests control. Each repository is stacked on its data
 * source, an API client, an HTTP client and a transport aimed at the fixture's server. The server
 * has to be listening before a client is built from its options, which the fixture's set-up sees
 * to.
 */
#pragma once

#include "core/json/json_document.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "features/auth/domain/session_source.h"
#include "features/dashboard/data/ai_remote_data_source.h"
#include "features/dashboard/data/ai_repository_impl.h"
#include "features/dashboard/data/dashboard_remote_data_source.h"
#include "features/dashboard/data/dashboard_repository_impl.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <gtest/gtest.h>

// A JSON text read as the transport reads answers.
inline JsonValue json(const char* text) {
    return JsonDocument::parse(QByteArray(text)).root();
}

// A dashboard's data as the server sends it, with what every section needs.
inline QJsonObject dashboardJson() {
    const auto parsed = QJsonDocument::fromJson(R"({
        "general": {"total_equipements": 1500, "maintenances_en_cours": 12, "tickets_ouverts": 0,
                    "interventions_mois": 31, "formations_semestre": 4, "agents_actifs": 2400000,
                    "mttr_moyen": 2, "equipements_critiques": 3, "maintenances_prevues": 5,
                    "interventions_aujourdhui": 2,
                    "modules": [{"code": "equipements", "label": "Équipements", "total": 1500}]},
        "maintenances": {"total": 40, "en_cours": 12, "cloturees": 28, "ce_mois": 9,
                         "cout_total": 1234567.6, "mttr_moyen": 2,
                         "by_status": {"recu": 4}, "by_priority": {"haute": 2}},
        "equipements_par_etat": [{"statut": "bon", "total": 10}],
        "equipements_par_categorie": [{"categorie": "Ordinateurs", "total": 10}],
        "tendance_tickets": [{"date": "2026-03-01", "total": 3, "resolus": 1, "fermes": 1}],
        "top_pannes": [{"marque": "HP", "modele": "ProBook", "total_pannes": 4}],
        "stats_regionales": [{"id": 1, "region": "Abidjan"}],
        "performance_techniciens": [{"nom": "Yao", "prenom": "Koffi", "taux_achevement": 80}],
        "comparaison_mensuelle": {"maintenances": {"current": 9, "previous": 6,
                                                   "variation": 50, "tendance": "hausse"}},
        "notifications_non_lues": 3, "messages_non_lus": 1
    })");
    // Text that doesn't parse gives an empty object here, with no error raised. The object is
    // returned by value, so a test can change or remove keys without affecting another.
    return parsed.object();
}

// The signed-in user as a test sets it.
class DashboardTestSession final : public SessionSource {
  public:
    std::optional<UserSession> currentSession() const override { return session_; }
    // The listener is stored but not called at once: it first hears of a session at the next
    // signIn or signOut. The owner argument is ignored, so whatever the listener captures must
    // still be alive at each later change.
    void listenSession(QObject*, Listener listener) override {
        listeners_.append(std::move(listener));
    }
    // Completes at once and leaves the session as it is, without notifying the listeners.
    QCoro::Task<void> refreshSession() override { co_return; }
    // Only the id is filled in; the other fields keep their defaults.
    void signIn(int id) {
        UserSession s;
        s.id = id;
        set(s);
    }
    void signOut() { set(std::nullopt); }

  private:
    // The new session is stored before the listeners run, so one that calls currentSession()
    // already sees it. Nothing is compared with the old value: signing in twice with the same id
    // notifies twice.
    void set(std::optional<UserSession> s) {
        session_ = std::move(s);
        for (const Listener& l : listeners_) {
            l(session_);
        }
    }
    std::optional<UserSession> session_;
    QList<Listener> listeners_;
};

// The dashboard's data layer on the loopback server.
class DashboardFixture : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that isn't listening.
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<ApiClient> client(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            // Port 1 on the local host normally has no listener, so requests fail at the
            // connection and never reach the fake server.
            options.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1"));
        }
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }
    std::shared_ptr<DashboardRepositoryImpl> dashboardRepository(bool reachable = true) {
        return std::make_shared<DashboardRepositoryImpl>(
            std::make_shared<DashboardRemoteDataSource>(client(reachable)));
    }
    // Builds its own client stack; it shares only the server with the dashboard repository, so
    // both read the same data.
    std::shared_ptr<AiRepositoryImpl> aiRepository() {
        return std::make_shared<AiRepositoryImpl>(std::make_shared<AiRemoteDataSource>(client()));
    }

    FakeApiServer server_;
    LogCapture log_;
};
