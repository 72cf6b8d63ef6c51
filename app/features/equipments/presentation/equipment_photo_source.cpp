/*
 * Turns an equipment's photo path into an address on the API server, downloads the bytes and
 * decodes them into a pixmap. Control runs from photo to fetch to address, and each stage stops
 * early with its own empty answer: a null pixmap, a failure, or none.
 */
#include "features/equipments/presentation/equipment_photo_source.h"

#include "core/network/api_client.h"
#include "core/utils/image_decoder.h"

namespace {

// A port left out counts as 80 for http and 443 for any other scheme, so an https address without
// a port matches the same one with :443.
bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == u"http" ? 80 : 443) == b.port(b.scheme() == u"http" ? 80 : 443);
}

}  // namespace

EquipmentPhotoSource::EquipmentPhotoSource(QUrl apiBase, std::shared_ptr<ApiClient> client,
                                           std::shared_ptr<ImageDecoder> decoder)
    : apiBase_(std::move(apiBase)),
      client_(std::move(client)),
      decoder_(decoder ? std::move(decoder) : ImageDecoder::shared()) {}

std::optional<QUrl> EquipmentPhotoSource::address(const QString& photoUrl, const QUrl& apiBase) {
    const QString path = photoUrl.trimmed();
    if (path.isEmpty() || !apiBase.isValid() || apiBase.host().isEmpty()) {
        return std::nullopt;
    }
    // Refused before parsing: some URL readers take a backslash for a slash, which could change
    // the host.
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c == u'\\') {
            return std::nullopt;
        }
    }
    QUrl url;
    const QUrl given(path, QUrl::StrictMode);
    if (!given.isValid()) {
        return std::nullopt;
    }
    // A text starting with "//" has no scheme but names a host, so it is resolved like a full
    // address.
    if (!given.scheme().isEmpty() || path.startsWith(u"//")) {
        // A full address: kept only when it is the API server's own.
        url = apiBase.resolved(given);
    } else {
        // A path: after the API server's address (and its path, if it has one).
        QString base =
            apiBase.toString(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment);
        // Leaves exactly one slash at the join when the path has at most one: "/v1/" and "a.jpg"
        // give "/v1/a.jpg". The slash matters after a bare host, where "@other.host" would
        // otherwise turn that host into a user name.
        while (base.endsWith(u'/')) {
            base.chop(1);
        }
        url =
            QUrl(base + (path.startsWith(u'/') ? path : QLatin1Char('/') + path), QUrl::StrictMode);
    }
    // Tested on the finished address, so both branches obey the same rules. Splitting at slashes
    // refuses ".." only as a whole segment: "a..b.jpg" passes.
    if (!url.isValid() || !url.userInfo().isEmpty() || !sameOrigin(url, apiBase) ||
        url.path().split(u'/').contains(QStringLiteral(".."))) {
        return std::nullopt;
    }
    return url;
}

QCoro::Task<Result<QByteArray>> EquipmentPhotoSource::fetch(QString photoUrl) const {
    const std::optional<QUrl> url = address(photoUrl, apiBase_);
    if (!url) {
        co_return fail(ServerFailure(QString(), FailureCode::notFound));
    }
    const std::shared_ptr<ApiClient> client = client_;
    // Arguments built before the co_await: GCC 12 may destroy an awaited call's temporaries twice.
    QueryParams noQuery;
    ApiResult<QByteArray> bytes = co_await client->download(
        url->toString(QUrl::FullyEncoded), std::move(noQuery), QByteArrayLiteral("image/*"));
    // The size is known once the download has ended; exactly 5 MiB still passes.
    if (!bytes || bytes->size() > kMaxBytes) {
        co_return fail(NetworkFailure{});
    }
    QByteArray data = std::move(*bytes);
    co_return data;
}

QCoro::Task<QPixmap> EquipmentPhotoSource::photo(QString photoUrl, int side) const {
    const std::shared_ptr<ImageDecoder> decoder = decoder_;
    Result<QByteArray> bytes = co_await fetch(std::move(photoUrl));
    if (!bytes) {
        co_return QPixmap();
    }
    const QImage image = co_await decoder->decode(std::move(*bytes), side);
    if (image.isNull()) {
        co_return QPixmap();
    }
    // Made after the wait and not by the decoder, since QPixmap belongs to the GUI thread while
    // QImage can be filled on a worker.
    QPixmap pixmap = QPixmap::fromImage(image);
    co_return pixmap;
}
