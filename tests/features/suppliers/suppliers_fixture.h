/*
 * Gives the supplier tests their common ground: sample JSON, a session that can be changed by
 * hand, and a fixture that runs a fake server and builds the real repository and notifier on top
 * of it. A request travels from the notifier through the repository, the data source and the HTTP
 * client to the server, which records it for the test to read. Replies have to be registered on
 * the server before the call that needs them.
 */
#pragma once

#include "core/logging/app_logger.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "features/auth/domain/session_source.h"
#include "features/suppliers/data/fournisseur_remote_data_source.h"
#include "features/suppliers/data/fournisseur_repository_impl.h"
#include "features/suppliers/presentation/fournisseurs_notifier.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

// A supplier as the server sends it.
inline QJsonObject supplierJson(int id, const QString& nom, bool actif = true) {
    // The id doubles as the equipment count, so supplierJson(5, "E") also reports 5 linked items.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("nom"), nom},
                       {QStringLiteral("telephone"), QStringLiteral("+225 27 20 30 40 50")},
                       {QStringLiteral("actif"), actif},
                       {QStringLiteral("equipements_count"), id}};
}

inline FakeReply supplierList(const QJsonArray& rows) {
    return FakeReply::envelope(rows);
}

// The signed-in user as a test sets it, with the rights it holds.
class SupplierTestSession final : public SessionSource {
  public:
    std::optional<UserSession> currentSession() const override { return session_; }
    void listenSession(QObject* context, Listener listener) override {
        // The QPointer turns null when the context is destroyed, which lets signIn skip that
        // listener. Registering does not call the listener with the current session.
        listeners_.append({QPointer<QObject>(context), std::move(listener)});
    }
    QCoro::Task<void> refreshSession() override { co_return; }
    // Stores the session before telling the listeners, so one that reads currentSession() during
    // its call already sees the new rights. Entries whose context is gone stay in the list and are
    // passed over.
    void signIn(QStringList permissions) {
        UserSession s;
        s.id = 1;
        s.permissions = std::move(permissions);
        session_ = s;
        for (const auto& [context, listener] : listeners_) {
            if (context) {
                listener(session_);
            }
        }
    }

  private:
    std::optional<UserSession> session_;
    QList<std::pair<QPointer<QObject>, Listener>> listeners_;
};

inline QStringList allSupplierRights() {
    return {QStringLiteral("equipements.creer"), QStringLiteral("equipements.modifier"),
            QStringLiteral("equipements.supprimer")};
}

// A supplier repository and notifier on the loopback server (or on a closed port).
class SuppliersFixture : public ::testing::Test {
  protected:
    // The server has to listen before repository() derives its options from it. A failed assertion
    // here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    // Builds a new client chain on each call. With reachable false the base URL points to port 1
    // of the local machine, where no server is expected, so calls fail without an HTTP reply.
    std::shared_ptr<FournisseurRepositoryImpl> repository(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        auto client = std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
        return std::make_shared<FournisseurRepositoryImpl>(
            std::make_shared<FournisseurRemoteDataSource>(client), AppLogger::instance());
    }

    std::shared_ptr<FournisseursNotifier> notifier(bool reachable = true) {
        return std::make_shared<FournisseursNotifier>(repository(reachable));
    }

    QList<RecordedRequest> listRequests() const {
        return server_.requestsTo("GET", QStringLiteral("/fournisseurs"));
    }

    // GoogleTest creates a fixture object per test, so recorded requests and registered replies
    // start afresh each time.
    FakeApiServer server_;
};
