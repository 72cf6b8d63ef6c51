#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

// Certificates for TLS on the loopback, made with the openssl command the first time they are
// asked for in a process (a few tens of milliseconds), in a private temporary folder:
// - an authority and a server certificate for 127.0.0.1 it issued: the test bundle;
// - a self-signed certificate that is neither trusted nor pinned;
// - a self-signed certificate that is not trusted but whose fingerprint tests pin.
// Create them only once the application object exists (Qt TLS objects).
class TestCertificates {
  public:
    struct Identity {
        QSslCertificate certificate;
        QSslKey key;
        // What the server presents: its certificate, then any issuer.
        QList<QSslCertificate> chain;
        QByteArray certificatePem;
        // SHA-256 of the certificate's DER, 64 upper-case hexadecimal digits.
        QByteArray sha256;
    };

    static const TestCertificates& instance();

    bool isValid() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    const QSslCertificate& authority() const { return authority_; }
    const QByteArray& authorityPem() const { return authorityPem_; }
    const Identity& trusted() const { return trusted_; }
    const Identity& unpinned() const { return unpinned_; }
    const Identity& pinned() const { return pinned_; }

    // The test bundle as a deployment would ship it: the server's certificate, then its issuer
    // (so its first two certificates give the pins).
    QByteArray bundlePem() const { return trusted_.certificatePem + authorityPem_; }
    QList<QSslCertificate> bundle() const { return {trusted_.certificate, authority_}; }

  private:
    TestCertificates();
    bool openssl(const QStringList& arguments);
    bool selfSigned(const QString& name, Identity& identity);
    Identity load(const QString& name, QList<QSslCertificate> issuers);

    QTemporaryDir dir_;
    QString error_;
    QSslCertificate authority_;
    QByteArray authorityPem_;
    Identity trusted_;
    Identity unpinned_;
    Identity pinned_;
};
