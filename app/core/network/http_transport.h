#pragma once

#include "core/network/api_error.h"
#include "core/network/api_request.h"
#include "core/network/api_response.h"
#include "core/network/certificate_pinning.h"
#include "core/utils/background_worker.h"

#include <QCoroTask>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

struct HttpTransportOptions {
    // An origin such as https://api.korvane.example; relative paths are appended to it.
    QUrl baseUrl;
    // Sent with every request unless the request sets the same header. There is deliberately no
    // default "Authorization": the token is read from storage for each request.
    QList<QPair<QByteArray, QByteArray>> defaultHeaders{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds receiveTimeout{45000};
    // Trust for HTTPS. Without one, HTTPS trusts nothing at all.
    std::shared_ptr<CertificatePinning> pinning;
    // JSON answers at least this large are parsed on a worker thread, off the UI thread.
    qsizetype backgroundDecodeBytes = 256 * 1024;
    // The largest JSON answer read, unless a request sets its own: a poll or a list never needs
    // more, and a larger one is refused as soon as its size is known.
    qint64 maxJsonBytes = 8 * 1024 * 1024;
    // The largest answer kept in memory as bytes; larger files go to disk (ApiClient::downloadTo).
    qint64 maxBytesInMemory = 64 * 1024 * 1024;
};

// One HTTP exchange, without interceptors: builds the request (base URL, query parameters in the
// caller's order, default headers, JSON or multipart body), applies the pinned TLS settings and the
// time-outs, and turns the outcome into an ApiResponse (status 200..299) or an ApiError.
//
// The bearer token goes only to the base URL's origin: a full URL to any other origin is sent
// without "Authorization", and redirects are followed only within an origin. Plain http is
// refused for a request that carries a token or a body, unless it stays on this machine.
//
// Lives on the UI thread; requests are started and completed there.
class HttpTransport {
  public:
    explicit HttpTransport(HttpTransportOptions options);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    QCoro::Task<ApiResult<ApiResponse>> transmit(ApiRequest request);

    // The URL a request goes to: a full URL as given, a relative path after the base URL; then
    // the parameters, percent-encoded, in order.
    QUrl resolve(const ApiRequest& request) const;

    const HttpTransportOptions& options() const { return options_; }

    // A JSON answer's body as readers see it (ApiResponse::body): an object or a list; missing
    // for anything else (a lone scalar, or bytes that are not JSON).
    static JsonValue decodeJson(QByteArrayView bytes);

    // Whether two URLs share scheme, host and port.
    static bool sameOrigin(const QUrl& a, const QUrl& b);

  private:
    QCoro::Task<ApiResult<ApiResponse>> finish(ApiRequest request, QNetworkReply* reply,
                                               std::optional<ApiErrorKind> expired);

    HttpTransportOptions options_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    BackgroundWorker decoder_;
};
