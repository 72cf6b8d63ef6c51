#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

#include <memory>

struct ApiConfig;
class QNetworkReply;

// Trust for the API server: only the certificates of the built-in bundle (never the system's
// roots), with a second chance for a server certificate whose SHA-256 fingerprint is pinned.
//
// Every HTTPS request to the server carries sslConfiguration() and is watched with guard().
class CertificatePinning : public std::enable_shared_from_this<CertificatePinning> {
  public:
    CertificatePinning(QList<QSslCertificate> trusted, QList<QByteArray> pins);
    static std::shared_ptr<CertificatePinning> fromConfig(const ApiConfig& config);

    // The TLS settings of a pinned request: the bundle as the only certificate authorities.
    const QSslConfiguration& sslConfiguration() const { return context_; }

    // Whether the fingerprint (hexadecimal, any case) is one of the pins.
    bool matchesSha256(const QString& fingerprint) const;

    // The fingerprint of a certificate's DER bytes as 64 upper-case hexadecimal digits.
    static QByteArray sha256Of(const QSslCertificate& certificate);

    // Watches a reply's TLS handshake: a chain that does not verify is accepted only when the
    // server's certificate is pinned. Each such decision is logged.
    void guard(QNetworkReply* reply) const;

    // The second chance itself: logs "TLS pin: host=… cert=… ACCEPTED|REJECTED" and answers
    // whether the certificate is pinned.
    bool verifyPin(const QSslCertificate& certificate, const QString& host) const;

  private:
    QSslConfiguration context_;
    QList<QByteArray> pins_;
};
