/*
 * Builds the TLS settings for the server from a given list of authorities and gives a failed
 * handshake one more decision. guard() listens for a reply's TLS errors and passes the peer
 * certificate to verifyPin(), which hashes it, looks it up among the pins and logs the outcome. A
 * chain that verifies raises no error, so the pins are not consulted for it. guard() needs an
 * object owned by a shared_ptr, as fromConfig() makes.
 */
#include "core/network/certificate_pinning.h"

#include "core/logging/app_logger.h"
#include "core/network/api_config.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QPointer>
#include <QSslError>

CertificatePinning::CertificatePinning(QList<QSslCertificate> trusted, QList<QByteArray> pins)
    : context_(QSslConfiguration::defaultConfiguration()) {
    // Setting the authorities also turns off the on-demand loading of the system's roots.
    context_.setCaCertificates(trusted);
    // Same folding as in matchesSha256(): "ab12" is stored as "AB12". Only the case changes, so a
    // pin written with separators would not match.
    for (QByteArray& pin : pins) {
        pins_.append(pin.toUpper());
    }
}

std::shared_ptr<CertificatePinning> CertificatePinning::fromConfig(const ApiConfig& config) {
    return std::make_shared<CertificatePinning>(config.trustedCertificates, config.pins);
}

bool CertificatePinning::matchesSha256(const QString& fingerprint) const {
    return pins_.contains(fingerprint.toUpper().toLatin1());
}

QByteArray CertificatePinning::sha256Of(const QSslCertificate& certificate) {
    return QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256)
        .toHex()
        .toUpper();
}

bool CertificatePinning::verifyPin(const QSslCertificate& certificate, const QString& host) const {
    const QByteArray fingerprint = sha256Of(certificate);
    const bool pinned = matchesSha256(QString::fromLatin1(fingerprint));
    AppLogger::instance().warning(
        QStringLiteral("TLS pin: host=%1 cert=%2 %3")
            .arg(host, QString::fromLatin1(fingerprint),
                 pinned ? QStringLiteral("ACCEPTED") : QStringLiteral("REJECTED")),
        QStringLiteral("TLS"));
    return pinned;
}

void CertificatePinning::guard(QNetworkReply* reply) const {
    QPointer<QNetworkReply> watched(reply);
    // The decision must be taken inside the signal: ignoring errors later has no effect.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [self = shared_from_this(), watched](const QList<QSslError>&) {
                         if (!watched) {
                             return;
                         }
                         const QSslCertificate peer = watched->sslConfiguration().peerCertificate();
                         // A null certificate means that the server presented none: nothing is
                         // looked up or logged, and the handshake fails as usual.
                         if (!peer.isNull() && self->verifyPin(peer, watched->url().host())) {
                             watched->ignoreSslErrors();
                         }
                     });
}
