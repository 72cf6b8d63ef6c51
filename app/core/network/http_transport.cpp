/*
 * Performs one HTTP exchange on Qt's network manager and reports it as a response or a typed
 * error. transmit() resolves the URL, encodes the body, filters the headers and starts the reply,
 * then ties the cancel link, the pin guard, the time-outs and the size watch to it before first
 * suspending, so that none of them misses a signal. When the reply ends, the watch's reason for
 * stopping is read first, because Qt reports an abort as a plain cancel. finish() then sorts what
 * is left by time-out, transport failure and status, and decodes JSON.
 */
#include "core/network/http_transport.h"

#include "core/json/json_document.h"
#include "core/network/multipart_encoder.h"
#include "core/network/reply_timeouts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoroNetworkReply>

namespace {

// Unset bytes and empty bytes differ for startReply(), which uses Qt's dedicated GET, DELETE and
// HEAD calls only when bytes is unset. carriesBody() treats both as no body.
struct Payload {
    std::optional<QByteArray> bytes;  // none: the request has no body
    QByteArray contentType;           // replaces the default Content-Type when set
};

Payload encodeBody(const ApiBody& body) {
    if (const auto* json = std::get_if<QJsonValue>(&body)) {
        if (json->isObject()) {
            return {QJsonDocument(json->toObject()).toJson(QJsonDocument::Compact), {}};
        }
        if (json->isArray()) {
            return {QJsonDocument(json->toArray()).toJson(QJsonDocument::Compact), {}};
        }
        // A JSON null means no body at all, while an empty object is sent as "{}".
        if (json->isNull() || json->isUndefined()) {
            return {};
        }
        // A lone text or number: written as JSON too.
        QByteArray wrapped = QJsonDocument(QJsonArray{*json}).toJson(QJsonDocument::Compact);
        // QJsonDocument takes only an object or an array at its root, so the value travels in a
        // one-element array whose brackets are cut off: 5 becomes [5], then 5.
        return {wrapped.mid(1, wrapped.size() - 2), {}};
    }
    if (const auto* form = std::get_if<MultipartForm>(&body)) {
        MultipartEncoder::Encoded encoded = MultipartEncoder::encode(*form);
        return {std::move(encoded.body), std::move(encoded.contentType)};
    }
    return {};
}

bool hasScheme(const QString& path) {
    const QUrl url(path);
    return url.isValid() && !url.scheme().isEmpty();
}

QNetworkReply* startReply(QNetworkAccessManager& manager, const QNetworkRequest& request,
                          const QByteArray& method, const std::optional<QByteArray>& body) {
    if (!body) {
        if (method == "GET") {
            return manager.get(request);
        }
        if (method == "DELETE") {
            return manager.deleteResource(request);
        }
        if (method == "HEAD") {
            return manager.head(request);
        }
        return manager.sendCustomRequest(request, method, QByteArray());
    }
    return manager.sendCustomRequest(request, method, *body);
}

// Parameters are cut off before comparing, so "application/json; charset=utf-8" matches, and the
// suffix test lets in types such as "application/problem+json".
bool isJsonType(const QByteArray& contentType) {
    const QByteArray media = contentType.split(';').first().trimmed().toLower();
    return media == "application/json" || media.endsWith("+json");
}

// Used when the server names no content type. The first byte that is not JSON white space decides;
// an empty or blank body is not JSON. A lone scalar is left out, as decodeJson() would drop it
// anyway.
bool looksLikeJson(const QByteArray& bytes) {
    for (char c : bytes) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        return c == '{' || c == '[';
    }
    return false;
}

// Built outside the coroutine on purpose (GCC 12 and lambdas with captures in coroutines).
std::function<JsonValue()> parseJob(QByteArray bytes) {
    // The job owns its bytes, so the worker thread depends on nothing held by the suspended
    // coroutine.
    return [bytes = std::move(bytes)] {
        return HttpTransport::decodeJson(bytes);
    };
}

ApiErrorKind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::UnknownProxyError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
            return ApiErrorKind::connectionError;
        // A time-out raised by Qt itself. One found by ReplyTimeouts reaches finish() as "expired"
        // and is answered before this function is called.
        case QNetworkReply::TimeoutError:
            return ApiErrorKind::connectionTimeout;
        case QNetworkReply::SslHandshakeFailedError:
            return ApiErrorKind::badCertificate;
        case QNetworkReply::OperationCanceledError:
            return ApiErrorKind::cancel;
        default:
            return ApiErrorKind::unknown;
    }
}

// Our own texts: Qt's error strings quote the full URL, query string included.
QString messageFor(ApiErrorKind kind, QNetworkReply::NetworkError error) {
    switch (kind) {
        case ApiErrorKind::connectionTimeout:
            return QStringLiteral("Délai de connexion dépassé");
        case ApiErrorKind::sendTimeout:
            return QStringLiteral("Délai d'envoi dépassé");
        case ApiErrorKind::receiveTimeout:
            return QStringLiteral("Délai de réception dépassé");
        case ApiErrorKind::badCertificate:
            return QStringLiteral("Certificat du serveur refusé");
        case ApiErrorKind::cancel:
            return QStringLiteral("Requête annulée");
        case ApiErrorKind::connectionError:
            // One kind covers many Qt codes; the three whose cause is clear to a user get their
            // own text, and the rest share the last one.
            switch (error) {
                case QNetworkReply::ConnectionRefusedError:
                    return QStringLiteral("Erreur de connexion : connexion refusée");
                case QNetworkReply::HostNotFoundError:
                    return QStringLiteral("Erreur de connexion : serveur introuvable");
                case QNetworkReply::RemoteHostClosedError:
                    return QStringLiteral("Erreur de connexion : connexion fermée par le serveur");
                default:
                    return QStringLiteral("Erreur de connexion : réseau indisponible");
            }
        case ApiErrorKind::badResponse:
        case ApiErrorKind::unknown:
            break;
    }
    // The number keeps the cause traceable without Qt's text: error 301 without a status ends in
    // "(301)". A badResponse gets its message from finish(), with the HTTP status instead.
    return QStringLiteral("Erreur réseau inattendue (%1)").arg(static_cast<int>(error));
}

ApiError makeError(ApiErrorKind kind, ApiRequest request, QString message,
                   std::optional<ApiResponse> response = std::nullopt) {
    ApiError error;
    error.kind = kind;
    // The error carries the request along, so that an error stage can replay the call.
    error.request = std::move(request);
    error.response = std::move(response);
    error.message = std::move(message);
    return error;
}

// Ties a transfer's progress and cancel to one reply, for the reply's life.
class TransferLink {
  public:
    // An upload reports what it has sent; anything else what it has received.
    TransferLink(std::shared_ptr<TransferControl> transfer, QNetworkReply* reply, bool upload)
        : transfer_(std::move(transfer)) {
        if (!transfer_) {
            return;
        }
        QPointer<QNetworkReply> guard(reply);
        // The control is shared with the caller and may cancel after the reply is gone; the
        // QPointer then turns the cancel into nothing.
        transfer_->attach([guard] {
            if (guard) {
                guard->abort();
            }
        });
        TransferControl* control = transfer_.get();
        // Qt ends a transfer with a report of 0 of 0: not progress, left out.
        const auto report = [control](qint64 done, qint64 total) {
            if (done != 0 || total != 0) {
                control->report(done, total);
            }
        };
        if (upload) {
            QObject::connect(reply, &QNetworkReply::uploadProgress, reply, report);
        } else {
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply, report);
        }
    }
    // Ends the attachment made in the constructor, since the control can outlive this exchange.
    ~TransferLink() {
        if (transfer_) {
            transfer_->detach();
        }
    }
    // A copy's destructor would detach the control while the original link still needs it.
    TransferLink(const TransferLink&) = delete;
    TransferLink& operator=(const TransferLink&) = delete;

  private:
    std::shared_ptr<TransferControl> transfer_;
};

// Watches an answer as it arrives: refuses one larger than its limit as soon as its announced or
// received size passes it, and hands a successful answer's bytes to the request's sink.
class AnswerWatch {
  public:
    // Why the watch aborted the reply. transmit() turns the reason into its own message.
    enum class Stop { none, tooLarge, sinkRefused };

    AnswerWatch(QNetworkReply* reply, qint64 limit, std::function<bool(QByteArrayView)> sink)
        : state_(std::make_shared<State>()) {
        state_->limit = limit;
        state_->sink = std::move(sink);
        QPointer<QNetworkReply> guard(reply);
        // The signal handlers share this state with the watch, so they stay valid if the watch is
        // destroyed before the reply.
        const std::shared_ptr<State> state = state_;
        const auto stop = [state, guard](Stop why) {
            // The first reason wins. It is recorded before abort(), which can emit the reply's
            // signals on the spot and so resume code that reads stopped().
            if (state->stop == Stop::none) {
                state->stop = why;
                if (guard) {
                    guard->abort();
                }
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [guard, state, stop] {
            const QVariant length = guard->header(QNetworkRequest::ContentLengthHeader);
            // Refuses on the announced size, before the body is read. An answer without a
            // Content-Length is caught by the readyRead handler instead. A limit of 0 or less
            // turns the check off, and an answer that goes to the sink has no size limit.
            if (state->limit > 0 && length.isValid() && !streams(*state, *guard) &&
                length.toLongLong() > state->limit) {
                stop(Stop::tooLarge);
            }
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [guard, state, stop] {
            if (state->stop != Stop::none) {
                return;
            }
            if (streams(*state, *guard)) {
                // Reading each chunk out keeps a streamed file from piling up in memory; finish()
                // finds only what arrived after the last readyRead.
                const QByteArray chunk = guard->readAll();
                if (!state->sink(chunk)) {
                    stop(Stop::sinkRefused);
                }
            } else if (state->limit > 0 && guard->bytesAvailable() > state->limit) {
                // Nothing reads an unstreamed reply before finish(), so bytesAvailable() is the
                // total received so far. A size equal to the limit still passes.
                stop(Stop::tooLarge);
            }
        });
    }

    Stop stopped() const { return state_->stop; }

  private:
    struct State {
        qint64 limit = 0;
        std::function<bool(QByteArrayView)> sink;
        Stop stop = Stop::none;
    };

    // Only a successful answer goes to the sink; an error's body is read as usual.
    static bool streams(const State& state, const QNetworkReply& reply) {
        if (!state.sink) {
            return false;
        }
        // Before a status line has arrived the attribute is empty and reads as 0, which counts as
        // not successful.
        const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status <= 299;
    }

    std::shared_ptr<State> state_;
};

bool isLoopback(const QUrl& url) {
    const QString host = url.host().toLower();
    // A comparison of names, without any lookup: another address of the same machine does not
    // match. QUrl::host() gives an IPv6 address without its brackets, hence "::1".
    return host == u"localhost" || host == u"127.0.0.1" || host == u"::1";
}

bool carriesBody(const std::optional<QByteArray>& bytes) {
    return bytes.has_value() && !bytes->isEmpty();
}

// Deletes the reply on every way out of transmit(). The deletion is deferred because the coroutine
// may be resumed from one of the reply's own signals. The QPointer also tells transmit() whether
// the reply was destroyed during the wait.
struct ReplyDisposer {
    QPointer<QNetworkReply> reply;
    ~ReplyDisposer() {
        if (reply) {
            reply->deleteLater();
        }
    }
};

}  // namespace

JsonValue HttpTransport::decodeJson(QByteArrayView bytes) {
    const JsonValue root = JsonDocument::parse(bytes).root();
    return root.isObject() || root.isArray() ? root : JsonValue();
}

bool HttpTransport::sameOrigin(const QUrl& a, const QUrl& b) {
    const auto defaultPort = [](const QUrl& url) {
        return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80;
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

HttpTransport::HttpTransport(HttpTransportOptions options)
    : options_(std::move(options)),
      manager_(std::make_unique<QNetworkAccessManager>()),
      decoder_(QStringLiteral("api-json")) {
    // From here on pinning is never null, which transmit() relies on for each https request. Empty
    // lists leave no authority and no pin to match.
    if (!options_.pinning) {
        options_.pinning =
            std::make_shared<CertificatePinning>(QList<QSslCertificate>{}, QList<QByteArray>{});
    }
    // Redirects stay on the same origin, so a token never follows one to another host.
    manager_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

// Defined here because the unique_ptr needs the complete QNetworkAccessManager, which the header
// only declares.
HttpTransport::~HttpTransport() = default;

QUrl HttpTransport::resolve(const ApiRequest& request) const {
    QUrl url;
    if (hasScheme(request.path)) {
        url = QUrl(request.path);
    } else {
        QString base = options_.baseUrl.toString(QUrl::FullyEncoded);
        while (base.endsWith(u'/')) {
            base.chop(1);
        }
        const QString path =
            request.path.startsWith(u'/') ? request.path : QLatin1Char('/') + request.path;
        url = QUrl(base + path);
    }
    if (!request.params.isEmpty()) {
        // Encoded by hand: QUrlQuery leaves "+" alone, which servers read as a space.
        QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
        // Appends to a query already in the path instead of replacing it: "items?a=1" with q set
        // to "x+y" gives "a=1&q=x%2By".
        for (const auto& [name, value] : request.params) {
            if (!query.isEmpty()) {
                query += '&';
            }
            query += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        // StrictMode takes the query as already encoded and does not try to correct it.
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return url;
}

QCoro::Task<ApiResult<ApiResponse>> HttpTransport::transmit(ApiRequest request) {
    const QUrl url = resolve(request);
    // Also catches a relative path when the base URL is empty, since the result then has no host.
    // QUrl stores schemes in lower case, so the exact comparisons here and below are enough.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != u"https" && url.scheme() != u"http")) {
        co_return tl::make_unexpected(makeError(ApiErrorKind::unknown, std::move(request),
                                                QStringLiteral("Adresse de requête invalide")));
    }

    QNetworkRequest outgoing(url);
    const Payload payload = encodeBody(request.body);
    // The token belongs to the API server: another origin never sees it.
    const bool ownOrigin = sameOrigin(url, options_.baseUrl);
    const auto allowed = [ownOrigin](const QByteArray& name) {
        return ownOrigin || name.compare("Authorization", Qt::CaseInsensitive) != 0;
    };
    bool carriesToken = false;
    for (const auto& [name, value] : options_.defaultHeaders) {
        // The request's own header takes the place of the default, for example another Accept.
        if (!request.header(name) && allowed(name)) {
            outgoing.setRawHeader(name, value);
            // Counts only an "Authorization" that is really set on the outgoing request; one held
            // back from another origin does not trigger the refusal of plain http below.
            carriesToken = carriesToken || name.compare("Authorization", Qt::CaseInsensitive) == 0;
        }
    }
    for (const auto& [name, value] : request.headers) {
        if (allowed(name)) {
            outgoing.setRawHeader(name, value);
            carriesToken = carriesToken || name.compare("Authorization", Qt::CaseInsensitive) == 0;
        }
    }
    // Checked before the reply is started, so nothing has left yet. A bare GET over http passes, a
    // POST with content is refused, and both pass to localhost.
    if (url.scheme() == u"http" && !isLoopback(url) &&
        (carriesToken || carriesBody(payload.bytes))) {
        co_return tl::make_unexpected(
            makeError(ApiErrorKind::unknown, std::move(request),
                      QStringLiteral("Adresse non chiffrée refusée (https attendu)")));
    }
    // Must come after the header loops: setRawHeader() replaces the earlier value, and a multipart
    // body cannot be read without the boundary named in its own Content-Type.
    if (!payload.contentType.isEmpty()) {
        outgoing.setRawHeader(QByteArrayLiteral("Content-Type"), payload.contentType);
    }
    if (url.scheme() == u"https") {
        outgoing.setSslConfiguration(options_.pinning->sslConfiguration());
    }

    // Kept apart because the request is moved away on the way out, while the link below still
    // needs the control.
    const std::shared_ptr<TransferControl> transfer = request.transfer;
    // A cancel made before this point found no reply to abort, so it is honoured here and nothing
    // is sent.
    if (transfer && transfer->isCancelled()) {
        co_return tl::make_unexpected(makeError(ApiErrorKind::cancel, std::move(request),
                                                messageFor(ApiErrorKind::cancel, {})));
    }
    QNetworkReply* reply = startReply(*manager_, outgoing, request.method, payload.bytes);
    // Declared before the link and the watch, so it is destroyed after them: the control is
    // detached first, then the reply is scheduled for deletion.
    ReplyDisposer disposer{reply};
    TransferLink link(transfer, reply, !std::holds_alternative<std::monostate>(request.body));
    if (url.scheme() == u"https") {
        options_.pinning->guard(reply);
    }
    auto* timeouts =
        new ReplyTimeouts(reply, options_.connectTimeout, options_.receiveTimeout);  // reply owns
    QPointer<ReplyTimeouts> watch(timeouts);
    // The request's own limit comes first, and 0 there means no limit. Otherwise the default is 64
    // MiB for raw bytes and 8 MiB for other answers.
    const qint64 limit = request.maxAnswerBytes.value_or(
        request.expectBytes ? options_.maxBytesInMemory : options_.maxJsonBytes);
    const AnswerWatch answerWatch(reply, limit, request.sink);

    co_await reply;
    // The reply can be destroyed during the wait, for example together with its manager. The raw
    // pointer would then dangle, so this test precedes any use of it.
    if (!disposer.reply) {
        co_return tl::make_unexpected(makeError(ApiErrorKind::cancel, std::move(request),
                                                messageFor(ApiErrorKind::cancel, {})));
    }
    // Both stops are answered before finish(), which would see only Qt's cancelled error and
    // report a cancel that the caller never asked for.
    if (answerWatch.stopped() == AnswerWatch::Stop::tooLarge) {
        co_return tl::make_unexpected(makeError(ApiErrorKind::unknown, std::move(request),
                                                QStringLiteral("Réponse trop volumineuse")));
    }
    if (answerWatch.stopped() == AnswerWatch::Stop::sinkRefused) {
        co_return tl::make_unexpected(makeError(ApiErrorKind::unknown, std::move(request),
                                                QStringLiteral("Écriture du fichier impossible")));
    }
    const std::optional<ApiErrorKind> expired = watch ? watch->expired() : std::nullopt;
    ApiResult<ApiResponse> result = co_await finish(std::move(request), reply, expired);
    co_return result;
}

QCoro::Task<ApiResult<ApiResponse>> HttpTransport::finish(ApiRequest request, QNetworkReply* reply,
                                                          std::optional<ApiErrorKind> expired) {
    // A time-out outranks whatever the reply shows, since a status may already have arrived when
    // it struck.
    if (expired) {
        co_return tl::make_unexpected(
            makeError(*expired, std::move(request), messageFor(*expired, reply->error())));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Codes below 200 are transport failures, even when a status line had already arrived (a
    // connection cut in the middle of the answer).
    const QNetworkReply::NetworkError failure = reply->error();
    // Qt numbers connection and proxy errors below 200 and errors that reflect an HTTP status
    // above. A 404 is error 203 and goes on to be read; a 200 cut off halfway is error 2 and fails
    // here. The two redirect errors are below 200 too, but come with a real status, so they are
    // treated as answers.
    const bool transportFailure = failure > QNetworkReply::NoError && failure < 200 &&
                                  failure != QNetworkReply::TooManyRedirectsError &&
                                  failure != QNetworkReply::InsecureRedirectError;
    if (!status.isValid() || transportFailure) {
        const ApiErrorKind kind = kindOf(reply->error());
        co_return tl::make_unexpected(
            makeError(kind, std::move(request), messageFor(kind, reply->error())));
    }

    ApiResponse response;
    response.statusCode = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.rawBody = reply->readAll();
    if (request.sink && response.statusCode >= 200 && response.statusCode <= 299 &&
        !response.rawBody.isEmpty()) {
        // The last bytes, when the answer ended before another readyRead.
        if (!request.sink(response.rawBody)) {
            co_return tl::make_unexpected(
                makeError(ApiErrorKind::unknown, std::move(request),
                          QStringLiteral("Écriture du fichier impossible")));
        }
        // The sink has these bytes now; left here, they would pass for the whole body.
        response.rawBody.clear();
    }
    // A file's answer is its bytes; its refusal is read like any other call's, so that the
    // server's message reaches the person.
    const bool failed = response.statusCode < 200 || response.statusCode > 299;
    if (!request.expectBytes || failed) {
        const QByteArray contentType =
            reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1();
        // A declared type decides alone: a "text/html" answer that starts with a brace is not
        // parsed. The bytes are examined only when no type was sent.
        const bool json =
            contentType.isEmpty() ? looksLikeJson(response.rawBody) : isJsonType(contentType);
        if (json && !response.rawBody.isEmpty()) {
            // An answer of exactly the threshold already goes to the worker. Either way rawBody
            // stays in the response beside the parsed body.
            if (response.rawBody.size() >= options_.backgroundDecodeBytes) {
                JsonValue parsed = co_await decoder_.run(parseJob(response.rawBody));
                response.body = std::move(parsed);
            } else {
                response.body = decodeJson(response.rawBody);
            }
        }
    }

    if (failed) {
        // Built before the call below, which moves the response into the error, where its body
        // remains readable for the caller.
        const QString message =
            QStringLiteral("Réponse du serveur avec le statut %1").arg(response.statusCode);
        co_return tl::make_unexpected(
            makeError(ApiErrorKind::badResponse, std::move(request), message, std::move(response)));
    }
    co_return response;
}
