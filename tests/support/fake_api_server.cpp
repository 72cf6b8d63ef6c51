/*
 * Speaks HTTP/1.1 over loopback sockets, plain or with TLS, and answers from scripted replies. The
 * listener hands each new descriptor to accept(), which wraps it in a socket with a
 * FakeConnection. The connection gathers bytes, cuts complete requests out of them, asks answer()
 * for a reply and writes it back, now or after a delay. answer() records the request, then tries
 * the queued replies, the token check, the routes and the built-in token refresh, in that order,
 * and ends in a 404. It runs on the event loop without locks, so a handler that blocks holds up
 * the other connections too.
 */
#include "support/fake_api_server.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>

namespace {

// A status outside the list still gives a well-formed status line, such as "HTTP/1.1 304 Status".
QByteArray reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Plus signs become spaces before the percent-decoding, so an encoded plus survives: "a+b%2Bc"
// gives "a b+c". In the other order it would give "a b c".
QString decodeQueryText(QByteArray text) {
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

// Finds name=value among the pieces between semicolons and drops the surrounding quotes. In
// 'form-data; name="doc"; filename="a.png"', asking for "name" gives doc: the filename piece
// doesn't start with "name=". An absent parameter gives an empty array.
QByteArray headerParameter(const QByteArray& header, const QByteArray& name) {
    for (const QByteArray& piece : header.split(';')) {
        const QByteArray trimmed = piece.trimmed();
        if (trimmed.startsWith(name + '=')) {
            QByteArray value = trimmed.mid(name.size() + 1);
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

// Walks from delimiter to delimiter; at the top of each turn, at stands on one. The closing
// delimiter, followed by "--", ends the walk, and so does a part with no blank line or no
// delimiter after it, which is left out of the result.
QList<RecordedPart> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
    QList<RecordedPart> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--") {
            break;
        }
        at += 2;  // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        const qsizetype next = body.indexOf(delimiter, at);
        if (headersEnd < 0 || next < 0) {
            break;
        }
        RecordedPart part;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes.
        for (const QByteArray& line : body.mid(at, headersEnd - at).split('\n')) {
            const QByteArray header = line.trimmed();
            const qsizetype colon = header.indexOf(':');
            if (colon < 0) {
                continue;
            }
            const QByteArray name = header.left(colon).trimmed().toLower();
            const QByteArray value = header.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        const qsizetype contentStart = headersEnd + 4;
        // With contentStart at 100 and next at 112, 10 bytes are kept: the last two belong to the
        // delimiter, not to the part.
        part.bytes = body.mid(contentStart, next - contentStart - 2);  // without the final CRLF
        parts.append(part);
        at = next;
    }
    return parts;
}

// One client connection: reads requests one after the other and writes their answers.
class FakeConnection : public QObject {
  public:
    // The connection is a child of its socket, so the deleteLater() on disconnection frees both.
    FakeConnection(FakeApiServer* server, QTcpSocket* socket)
        : QObject(socket), server_(server), socket_(socket) {
        connect(socket, &QTcpSocket::readyRead, this, &FakeConnection::readRequests);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

  private:
    // One readyRead may bring half a request or several, hence the buffer and the loop. While an
    // answer is pending, new bytes are stored but not parsed, so answers leave in the order of
    // their requests.
    void readRequests() {
        buffer_ += socket_->readAll();
        while (!busy_) {
            std::optional<RecordedRequest> request = takeRequest();
            if (!request) {
                return;
            }
            const bool close =
                request->header("Connection").value_or(QByteArray()).toLower() == "close";
            // The request is recorded and its handler run right here; a delay holds back only the
            // writing of the answer.
            FakeReply reply = server_->answer(*request);
            // The longer wait wins, they don't add up: a reply delayed by 50 ms under a minimum of
            // 200 ms leaves after 200 ms.
            reply.delay = std::max(reply.delay, server_->minimumDelay());
            if (reply.never) {
                busy_ = true;  // this connection stays silent for good
                return;
            }
            if (reply.delay.count() > 0) {
                busy_ = true;
                // With this as the timer's context, the callback is dropped if the connection is
                // deleted during the wait.
                QTimer::singleShot(reply.delay, this, [this, reply, close] {
                    busy_ = false;
                    write(reply, close);
                    // Requests that came in during the wait sit in the buffer with no further
                    // readyRead to announce them, so parsing resumes here.
                    readRequests();
                });
                return;
            }
            write(reply, close);
        }
    }

    // Cuts one request off the front of the buffer. Until the headers and the declared body are
    // there in full it returns nothing and leaves the buffer as it was, to be parsed again when
    // more bytes arrive.
    std::optional<RecordedRequest> takeRequest() {
        const qsizetype headersEnd = buffer_.indexOf("\r\n\r\n");
        if (headersEnd < 0) {
            return std::nullopt;
        }
        const QList<QByteArray> lines = buffer_.left(headersEnd).split('\n');
        // value() gives an empty array for a missing element, so a short request line yields an
        // empty method or target instead of an index out of range.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        RecordedRequest request;
        request.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                continue;
            }
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                length = value.toLongLong();
            }
        }
        // With headersEnd at 120 and a length of 30, 154 bytes are needed: the headers, the four
        // bytes of the blank line and the body. Without a Content-Length header the body counts as
        // empty.
        if (buffer_.size() < headersEnd + 4 + length) {
            return std::nullopt;
        }
        request.body = buffer_.mid(headersEnd + 4, length);
        buffer_.remove(0, headersEnd + 4 + length);

        const qsizetype question = target.indexOf('?');
        // The target is split at the question mark before decoding, so an encoded "%3F" stays part
        // of the path.
        request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
        if (question >= 0) {
            for (const QByteArray& pair : target.mid(question + 1).split('&')) {
                if (pair.isEmpty()) {
                    continue;
                }
                const qsizetype equals = pair.indexOf('=');
                // A name without an equals sign is kept with an empty value, and a repeated name
                // gives separate entries in the order sent.
                request.query.append(
                    {decodeQueryText(equals < 0 ? pair : pair.left(equals)),
                     equals < 0 ? QString() : decodeQueryText(pair.mid(equals + 1))});
            }
        }
        const QByteArray type = request.header("Content-Type").value_or(QByteArray());
        // The type is lowercased only for the comparison: the boundary is read from the original,
        // since its case matters. A body that doesn't parse as JSON leaves json at its default,
        // with the raw bytes still in body.
        if (type.toLower().contains("json")) {
            const QJsonDocument document = QJsonDocument::fromJson(request.body);
            if (document.isObject()) {
                request.json = document.object();
            } else if (document.isArray()) {
                request.json = document.array();
            }
        } else if (type.toLower().startsWith("multipart/form-data")) {
            request.parts = parseMultipart(request.body, headerParameter(type, "boundary"));
        }
        return request;
    }

    void write(const FakeReply& reply, bool close) {
        // After a delay the client may have gone, and then the reply is dropped.
        if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
        if (!reply.contentType.isEmpty() && !reply.body.isEmpty()) {
            head += "Content-Type: " + reply.contentType + "\r\n";
        }
        // A 204 or 304 carries no body. Other replies state their length even when it is 0,
        // because on a connection kept open the client has no other way to find the end of the
        // body.
        if (reply.status != 204 && reply.status != 304) {
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        }
        for (const auto& [name, value] : reply.headers) {
            head += name + ": " + value + "\r\n";
        }
        head += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        head += "\r\n";
        socket_->write(head + reply.body);
        if (close) {
            // Qt sends the bytes still waiting to be written before it closes the socket.
            socket_->disconnectFromHost();
        }
    }

    FakeApiServer* server_;
    QPointer<QTcpSocket> socket_;
    QByteArray buffer_;
    bool busy_ = false;
};

}  // namespace

// Takes the raw descriptor in place of QTcpServer's own handling, so that accept() can choose
// between a plain and a TLS socket.
class FakeApiServer::Listener : public QTcpServer {
  public:
    explicit Listener(FakeApiServer* server) : QTcpServer(server), server_(server) {}

  protected:
    void incomingConnection(qintptr descriptor) override { server_->accept(descriptor); }

  private:
    FakeApiServer* server_;
};

FakeApiServer::FakeApiServer(QObject* parent) : QObject(parent), listener_(new Listener(this)) {}

FakeApiServer::FakeApiServer(const TestCertificates::Identity& identity, QObject* parent)
    : QObject(parent), identity_(identity), listener_(new Listener(this)) {}

// The listener is a child of the server and the sockets are children of the listener, so QObject
// frees them.
FakeApiServer::~FakeApiServer() = default;

bool FakeApiServer::listen(quint16 port) {
    return listener_->listen(QHostAddress::LocalHost, port);
}

quint16 FakeApiServer::port() const {
    return listener_->serverPort();
}

// Call it after listen(), as the port is 0 before. The address is spelled out because "localhost"
// may resolve to ::1, where this server doesn't listen.
QUrl FakeApiServer::baseUrl() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(identity_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port()));
}

void FakeApiServer::accept(qintptr descriptor) {
    if (!identity_) {
        auto* socket = new QTcpSocket(listener_);
        socket->setSocketDescriptor(descriptor);
        new FakeConnection(this, socket);
        return;
    }
    auto* socket = new QSslSocket(listener_);
    socket->setSocketDescriptor(descriptor);
    if (stallHandshakes_) {
        // No FakeConnection is attached, so this socket stays until the listener goes.
        return;  // connected, and silent: the client's handshake never completes
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(identity_->chain);
    configuration.setPrivateKey(identity_->key);
    // The client isn't asked for a certificate of its own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket->setSslConfiguration(configuration);
    // A client that refuses our certificate just goes away.
    connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->ignoreSslErrors(); });
    // Attached before the handshake starts, so its slots are in place when the first decrypted
    // bytes arrive.
    new FakeConnection(this, socket);
    socket->startServerEncryption();
}

// The handler keeps its own copy of the reply and returns it for each matching request, unlike
// enqueue().
void FakeApiServer::on(const QByteArray& method, const QString& path, FakeReply reply) {
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeApiServer::on(const QByteArray& method, const QString& path, Handler handler) {
    router_.add({FakeRouteLayer::test, method, FakeRoutePattern(path), std::move(handler), {}, {}});
}

void FakeApiServer::enqueue(const QByteArray& method, const QString& path, FakeReply reply) {
    queued_.push_back({method, FakeRoutePattern(path), std::move(reply)});
}

// Matches on the decoded path without its query; the method must have the same case as in the
// request.
QList<RecordedRequest> FakeApiServer::requestsTo(const QByteArray& method,
                                                 const QString& path) const {
    const FakeRoutePattern pattern(path);
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : requests_) {
        if (request.method == method && pattern.match(request.path)) {
            found.append(request);
        }
    }
    return found;
}

// The signal goes out before a reply is chosen, so a directly connected slot can still add a route
// or queue a reply for this very request.
FakeReply FakeApiServer::answer(const RecordedRequest& request) {
    requests_.append(request);
    emit requestReceived();

    // Queued replies come before the token check, so they answer without a token. Two queued for
    // one path serve the first two requests; the third goes on to the routes.
    for (auto it = queued_.begin(); it != queued_.end(); ++it) {
        if (it->method == request.method && it->pattern.match(request.path)) {
            FakeReply reply = std::move(it->reply);
            queued_.erase(it);
            return reply;
        }
    }
    // Open paths must match exactly, open folders by prefix: "/tiles/" opens "/tiles/3/1.png" but
    // not "/tiles".
    const bool open = openPaths_.contains(request.path) ||
                      std::any_of(openFolders_.cbegin(), openFolders_.cend(),
                                  [&](const QString& f) { return request.path.startsWith(f); });
    if (requireToken_ && !open) {
        const QByteArray authorization = request.header("Authorization").value_or(QByteArray());
        if (!authorization.startsWith("Bearer ") ||
            !tokens_.acceptsAccess(QString::fromUtf8(authorization.mid(7)))) {
            return FakeReply::failure(401, QStringLiteral("Token invalide ou expiré"));
        }
    }
    // Copied out: a handler may add routes.
    if (std::optional<FakeRouter::Match> match = router_.find(request.method, request.path)) {
        // The parameters go into the handler's copy only; the entry in requests_ stays without
        // them.
        RecordedRequest routed = request;
        routed.params = std::move(match->params);
        return match->handler(routed);
    }
    if (request.method == "POST" && request.path == u"/auth/refresh") {
        return tokens_.refresh(request);
    }
    return FakeReply::failure(404, QStringLiteral("Route introuvable"));
}
