/*
 * Turns an avatar value into a pixmap by classifying it, fetching the bytes, then decoding and
 * caching the image. AvatarSource::of chooses between an API path, an https address and nothing,
 * and load picks the fetcher to match. The classified target is also the cache key, so spellings
 * that lead to the same target share one entry. Failures of any step end in a null pixmap and are
 * not cached, so a later load tries again.
 */
#include "shared/shell/avatar_loader.h"

#include "core/network/api_client.h"

#include <QCoroNetworkReply>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Avatars are small; anything larger is not one.
constexpr qint64 kMaxAvatarBytes = 5 * 1024 * 1024;

// A missing port counts as 443, so an address that spells out the https port matches one that
// leaves it out.
bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

QCoro::Task<Result<QByteArray>> fetchFromApi(std::shared_ptr<ApiClient> client, QString path) {
    const ApiResult<QByteArray> bytes = co_await client->getBytes(path);
    if (!bytes) {
        co_return fail(NetworkFailure{});
    }
    QByteArray data = *bytes;
    co_return data;
}

// Stops an answer as soon as its announced or received size passes the cap, so that an image
// too large is never held whole.
void stopPastTheCap(QNetworkReply* reply) {
    // The announced length allows an early stop, but a server may leave it out, so the bytes
    // received are counted as well.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxAvatarBytes) {
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         if (received > kMaxAvatarBytes) {
                             reply->abort();
                         }
                     });
}

QCoro::Task<Result<QByteArray>> fetchFromWeb(std::shared_ptr<QNetworkAccessManager> manager,
                                             QString address) {
    QNetworkRequest request{QUrl(address)};
    // Redirects are followed only within the same scheme, host and port, so an answer cannot lead
    // the request to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(15000);
    // The coroutine frame owns the reply and destroys it before the manager parameter, which has
    // to outlive it.
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    stopPastTheCap(reply.get());
    co_await reply.get();
    // An abort by the cap or by the timeout shows up here as a reply error. Exactly 5 MiB still
    // passes, since the comparisons are strict.
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > kMaxAvatarBytes) {
        co_return fail(NetworkFailure{});
    }
    QByteArray data = reply->readAll();
    co_return data;
}

AvatarLoader::Fetch apiFetcher(std::shared_ptr<ApiClient> client) {
    return [client](QString path) {
        return fetchFromApi(client, std::move(path));
    };
}

}  // namespace

AvatarLoader::Fetch AvatarLoader::webFetcher() {
    // One manager serves all calls of the returned function and lives as long as a copy of that
    // function or a running fetch holds it.
    auto manager = std::make_shared<QNetworkAccessManager>();
    return [manager](QString address) {
        return fetchFromWeb(manager, std::move(address));
    };
}

AvatarSource AvatarSource::of(const QString& value, const QUrl& apiBase) {
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    if (!text.startsWith(u"http", Qt::CaseInsensitive)) {
        // A value without the http prefix is taken as a server path, with a leading slash added if
        // needed: avatars/a.png becomes /avatars/a.png.
        const QString path = text.startsWith(u'/') ? text : QLatin1Char('/') + text;
        return {Kind::api, path};
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        url.scheme().compare(u"https", Qt::CaseInsensitive) != 0) {
        return {};
    }
    // A full address on the API's own origin is cut down to path and query, so it goes through the
    // API client. Path /a with query s=2 becomes /a?s=2, and an empty path without a query becomes
    // a single slash.
    if (sameOrigin(url, apiBase)) {
        QString path = url.path(QUrl::FullyEncoded);
        if (url.hasQuery()) {
            path += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
        }
        return {Kind::api, path.isEmpty() ? QStringLiteral("/") : path};
    }
    return {Kind::web, url.toString(QUrl::FullyEncoded)};
}

AvatarLoader::AvatarLoader(QUrl apiBase, Fetch fromApi, Fetch fromWeb)
    : apiBase_(std::move(apiBase)), fromApi_(std::move(fromApi)), fromWeb_(std::move(fromWeb)) {}

std::shared_ptr<AvatarLoader> AvatarLoader::standard(QUrl apiBase,
                                                     std::shared_ptr<ApiClient> client) {
    return std::make_shared<AvatarLoader>(std::move(apiBase), apiFetcher(std::move(client)),
                                          webFetcher());
}

QCoro::Task<QPixmap> AvatarLoader::load(QString value) {
    const AvatarSource source = AvatarSource::of(value, apiBase_);
    if (source.kind == AvatarSource::Kind::none) {
        co_return QPixmap();
    }
    // The cache owns the object and may evict it later, so a copy is handed out.
    if (QPixmap* cached = cache_.object(source.target)) {
        QPixmap copy = *cached;
        co_return copy;
    }
    // Copying the function keeps it and its captures alive in this frame during the wait.
    const Fetch fetch = source.kind == AvatarSource::Kind::api ? fromApi_ : fromWeb_;
    const Result<QByteArray> bytes = co_await fetch(source.target);
    // The size is checked again for both sources, as fetchFromApi sets no limit of its own.
    if (!bytes || bytes->size() > kMaxAvatarBytes) {
        co_return QPixmap();
    }
    const QImage image = QImage::fromData(*bytes);
    if (image.isNull()) {
        co_return QPixmap();
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // The cache takes ownership of the new pixmap. Entries have the default cost of 1, so up to 24
    // images stay and the least recently used goes first. Two loads of one target that overlap
    // both fetch, and the later insert replaces the earlier.
    cache_.insert(source.target, new QPixmap(pixmap));
    co_return pixmap;
}
