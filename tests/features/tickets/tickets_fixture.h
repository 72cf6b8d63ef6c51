/*
 * Gives ticket tests their server answers, a session they control and a repository wired to a
 * loopback server. Ticket JSON is nested from one ticket to a list to a page answer. The fixture
 * starts its server first, because clients take their address from it, then builds the repository
 * and its sync service through api(). Cuttable writes must therefore be chosen before repository()
 * is called, as a repository keeps the client it was built with.
 */
#pragma once

#include "core/database/local_database.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/time/system_clock.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/fake_connectivity.h"
#include "features/tickets/data/ticket_remote_data_source.h"
#include "features/tickets/data/ticket_repository_impl.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"
#include "support/unreachable_writes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A ticket as the server sends it.
inline QJsonObject ticketJson(int id,
                              const QString& sujet = QStringLiteral("Imprimante hors ligne")) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("utilisateur_id"), 2},
                       {QStringLiteral("categorie"), QStringLiteral("imprimante")},
                       {QStringLiteral("sujet"), sujet},
                       {QStringLiteral("description"), QStringLiteral("Plus rien ne sort")},
                       {QStringLiteral("priorite"), QStringLiteral("haute")},
                       {QStringLiteral("statut"), QStringLiteral("ouvert")},
                       {QStringLiteral("date_creation"), QStringLiteral("2026-03-02T08:00:00Z")}};
}

// Consecutive ids starting at `from`: ticketList(100, 2) gives 100 and 101, with subjects "Ticket
// 100" and "Ticket 101". A count of 0 gives an empty array.
inline QJsonArray ticketList(int from, int count) {
    QJsonArray list;
    for (int id = from; id < from + count; ++id) {
        list.append(ticketJson(id, QStringLiteral("Ticket %1").arg(id)));
    }
    return list;
}

// A list page answer as the server writes it (total as text).
inline FakeReply ticketPage(int from, int count, int total, int page) {
    // The total is independent of the count: ticketPage(1, 8, 17, 1) carries eight tickets and the
    // total "17". The page size stays 8 whatever the count.
    return FakeReply::json(
        200, QJsonObject{{QStringLiteral("success"), true},
                         {QStringLiteral("data"), ticketList(from, count)},
                         {QStringLiteral("pagination"),
                          QJsonObject{{QStringLiteral("total"), QString::number(total)},
                                      {QStringLiteral("page"), page},
                                      {QStringLiteral("per_page"), 8}}}});
}

// The signed-in user as a test sets it, with the rights it holds.
class TicketTestSession final : public SessionSource {
  public:
    std::optional<UserSession> currentSession() const override { return session_; }
    // Only stores the listener, without calling it for the current session; it first hears of the
    // next sign-in or sign-out. The context is held weakly, so registering does not keep it alive.
    void listenSession(QObject* context, Listener listener) override {
        listeners_.append({QPointer<QObject>(context), std::move(listener)});
    }
    // Completes at once and changes nothing: the session moves only through signIn() and
    // signOut().
    QCoro::Task<void> refreshSession() override { co_return; }
    // Without a list of permissions the user is signed in but holds no rights.
    void signIn(int id, QStringList permissions = {}) {
        UserSession s;
        s.id = id;
        s.permissions = std::move(permissions);
        set(s);
    }
    void signOut() { set(std::nullopt); }

  private:
    // The session is stored before the listeners run, so one that reads currentSession() sees the
    // new value. They are called directly, in order of registration, and those whose context has
    // been destroyed are skipped.
    void set(std::optional<UserSession> s) {
        session_ = std::move(s);
        for (const auto& [context, listener] : listeners_) {
            if (context) {
                listener(session_);
            }
        }
    }
    std::optional<UserSession> session_;
    QList<std::pair<QPointer<QObject>, Listener>> listeners_;
};

// Meant for signIn() when a test needs a user who may do everything with tickets.
inline QStringList allTicketRights() {
    return {QStringLiteral("tickets.creer"), QStringLiteral("tickets.modifier"),
            QStringLiteral("tickets.supprimer"), QStringLiteral("tickets.assigner"),
            QStringLiteral("tickets.resoudre")};
}

// A repository on the loopback server with a real offline queue in a temporary folder.
class TicketsFixture : public ::testing::Test {
  protected:
    // Must succeed before any client is made; a failed ASSERT here keeps the test body from
    // running.
    void SetUp() override { ASSERT_TRUE(server_.listen()); }

    std::shared_ptr<HttpApiClient> client(bool reachable = true) {
        HttpTransportOptions options = loopbackOptions(server_);
        if (!reachable) {
            // Keeps the other options but points at port 1 of the same machine, so requests fail
            // without leaving it.
            options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
        }
        return std::make_shared<HttpApiClient>(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }

    // From now on, the reachable repositories' writes can be cut with `writes_->cut()` (their
    // reads still reach the server).
    void useCuttableWrites() { writes_ = std::make_shared<UnreachableWritesClient>(client()); }

    // The cuttable client is returned only for reachable use and is then one shared object, so a
    // single cut reaches both the data source and the sync service. Otherwise each call makes a
    // new client.
    std::shared_ptr<ApiClient> api(bool reachable) {
        if (writes_ && reachable) {
            return writes_;
        }
        return client(reachable);
    }

    std::shared_ptr<TicketRepositoryImpl> repository(bool reachable = true) {
        // Each call replaces database_ and sync_, so these fields belong to the latest repository.
        // The file stays the same within a test, so a second repository opens the database the
        // first one used.
        database_ = std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db")));
        sync_ = std::make_shared<SyncService>(api(reachable), database_, connectivity_,
                                              std::make_shared<SystemClock>());
        return std::make_shared<TicketRepositoryImpl>(
            std::make_shared<TicketRemoteDataSource>(api(reachable)), sync_, AppLogger::instance());
    }

    FakeApiServer server_;
    // Removed with its content at the end of the test. Declared before database_, it is destroyed
    // after the fixture has let go of the database.
    QTemporaryDir dir_;
    // Shared by every repository of the test, so a change made here reaches all their sync
    // services.
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    std::shared_ptr<LocalDatabase> database_;
    std::shared_ptr<SyncService> sync_;
    std::shared_ptr<UnreachableWritesClient> writes_;
    LogCapture log_;
};
