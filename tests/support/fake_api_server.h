#pragma once

#include "support/fake_reply.h"
#include "support/fake_server/fake_router.h"
#include "support/fake_token_authority.h"
#include "support/recorded_request.h"
#include "support/test_certificates.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpServer;

// The loopback API server of the tests: real HTTP/1.1 (keep-alive) or HTTPS on 127.0.0.1 only.
// It records every request, answers per-route scripted replies (status, envelope or raw bytes,
// delay, or no answer at all), and can demand valid Bearer tokens, which it issues, expires and
// rotates through tokens(). The seeded world (FakeSeedData) installs its routes in a layer below
// the test's own: what a test installs with on() or enqueue() always answers first.
//
// Lives on the thread that made it; its answers are computed there.
class FakeApiServer : public QObject {
    Q_OBJECT
  public:
    using Handler = FakeHandler;

    // Plain HTTP.
    explicit FakeApiServer(QObject* parent = nullptr);
    // HTTPS presenting this identity.
    explicit FakeApiServer(const TestCertificates::Identity& identity, QObject* parent = nullptr);
    ~FakeApiServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const;
    // http(s)://127.0.0.1:<port>
    QUrl baseUrl() const;

    // A test route: method and path pattern, where "*" stands for one path segment and ":name" for
    // one segment the handler reads as request.param("name"). A later route for the same method
    // and pattern replaces the earlier one; where several match, literal segments beat "*" and
    // ":name" ones (the first segment that differs decides), then the newest wins.
    void on(const QByteArray& method, const QString& path, FakeReply reply);
    void on(const QByteArray& method, const QString& path, Handler handler);
    // Answered once, before any route, in the order queued.
    void enqueue(const QByteArray& method, const QString& path, FakeReply reply);
    // Every route, the seeded world's included (see FakeRouter).
    FakeRouter& router() { return router_; }
    const FakeRouter& router() const { return router_; }

    // With TLS: accept connections but never answer the handshake.
    void setStallHandshakes(bool stall) { stallHandshakes_ = stall; }
    // Every answer waits at least this long (a client that goes away while its requests are out).
    void setMinimumDelay(std::chrono::milliseconds delay) { minimumDelay_ = delay; }
    std::chrono::milliseconds minimumDelay() const { return minimumDelay_; }

    // Token checks: while required, any route other than /auth/login, /auth/refresh and
    // /auth/mfa/verify answers 401 without a valid "Authorization: Bearer <access token>". The
    // authority also answers POST /auth/refresh unless a route or queued reply does.
    FakeTokenAuthority& tokens() { return tokens_; }
    void setRequireToken(bool required) { requireToken_ = required; }
    // A further path that answers without a token while tokens are required.
    void allowWithoutToken(const QString& path) { openPaths_.append(path); }
    // Every path under a folder ("/tiles/") answers without a token.
    void allowWithoutTokenUnder(const QString& folder) { openFolders_.append(folder); }

    const QList<RecordedRequest>& requests() const { return requests_; }
    // The requests whose method is `method` and whose path matches the pattern `path`.
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;
    void clearRequests() { requests_.clear(); }

    // Called by a connection for each complete request.
    FakeReply answer(const RecordedRequest& request);

  signals:
    void requestReceived();

  private:
    struct Queued {
        QByteArray method;
        FakeRoutePattern pattern;
        FakeReply reply;
    };
    class Listener;
    friend class Listener;

    void accept(qintptr descriptor);

    std::optional<TestCertificates::Identity> identity_;
    Listener* listener_ = nullptr;
    FakeRouter router_;
    std::vector<Queued> queued_;
    QList<RecordedRequest> requests_;
    FakeTokenAuthority tokens_;
    QStringList openPaths_{QStringLiteral("/auth/login"), QStringLiteral("/auth/refresh"),
                           QStringLiteral("/auth/mfa/verify")};
    QStringList openFolders_;
    bool requireToken_ = false;
    bool stallHandshakes_ = false;
    std::chrono::milliseconds minimumDelay_{0};
};
