#pragma once

#include "support/fake_reply.h"
#include "support/fake_token_authority.h"
#include "support/recorded_request.h"
#include "support/test_certificates.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;

// The loopback API server of the tests: real HTTP/1.1 (keep-alive) or HTTPS on 127.0.0.1 only.
// It records every request, answers per-route scripted replies (status, envelope or raw bytes,
// delay, or no answer at all), and can demand valid Bearer tokens, which it issues, expires and
// rotates through tokens().
//
// Lives on the thread that made it; its answers are computed there.
class FakeApiServer : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<FakeReply(const RecordedRequest&)>;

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

    // A route: method and path, where "*" stands for one path segment. A later route for the same
    // method and path replaces the earlier one.
    void on(const QByteArray& method, const QString& path, FakeReply reply);
    void on(const QByteArray& method, const QString& path, Handler handler);
    // Answered once, before the route, in the order queued.
    void enqueue(const QByteArray& method, const QString& path, FakeReply reply);

    // With TLS: accept connections but never answer the handshake.
    void setStallHandshakes(bool stall) { stallHandshakes_ = stall; }

    // Token checks: while required, any route other than /auth/login, /auth/refresh and
    // /auth/mfa/verify answers 401 without a valid "Authorization: Bearer <access token>". The
    // authority also answers POST /auth/refresh unless a route or queued reply does.
    FakeTokenAuthority& tokens() { return tokens_; }
    void setRequireToken(bool required) { requireToken_ = required; }
    // A further path that answers without a token while tokens are required.
    void allowWithoutToken(const QString& path) { openPaths_.append(path); }

    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;
    void clearRequests() { requests_.clear(); }

    // Called by a connection for each complete request.
    FakeReply answer(const RecordedRequest& request);

  signals:
    void requestReceived();

  private:
    struct Route {
        QByteArray method;
        QString path;
        Handler handler;
    };
    struct Queued {
        QByteArray method;
        QString path;
        FakeReply reply;
    };
    class Listener;
    friend class Listener;

    static bool matches(const QString& pattern, const QString& path);
    void accept(qintptr descriptor);

    std::optional<TestCertificates::Identity> identity_;
    Listener* listener_ = nullptr;
    QList<Route> routes_;
    QList<Queued> queued_;
    QList<RecordedRequest> requests_;
    FakeTokenAuthority tokens_;
    QStringList openPaths_{QStringLiteral("/auth/login"), QStringLiteral("/auth/refresh"),
                           QStringLiteral("/auth/mfa/verify")};
    bool requireToken_ = false;
    bool stallHandshakes_ = false;
};
