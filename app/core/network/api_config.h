#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Where the API server is and which certificates it may present.
//
// The built-in values are the deployment's (see ApiBuildSettings). Two environment variables
// override them for running against another server (the loopback fake, a staging one):
//   KORVANE_API_BASE_URL   an https origin, such as https://127.0.0.1:8443
//   KORVANE_API_CA_BUNDLE  a PEM file: its certificates are the only trusted ones, and the first
//   two
//                          give the pins
struct ApiConfig {
    QUrl baseUrl;
    QList<QSslCertificate> trustedCertificates;
    // SHA-256 of each pinned certificate's DER, as 64 upper-case hexadecimal digits.
    QList<QByteArray> pins;

    // The process's settings, resolved once on first use. Certificates are Qt TLS objects: call
    // this only once the application object exists.
    static const ApiConfig& current();

    using Environment = std::function<QString(const char* name)>;
    // Resolves built-in values against an environment. A bad override is refused with a WARNING
    // line: an unusable base URL keeps the built-in one, an unreadable bundle trusts nothing (no
    // connection rather than one to the wrong server).
    static ApiConfig resolve(const QString& builtInBaseUrl, const QByteArray& builtInBundlePem,
                             const QStringList& builtInPins, const Environment& environment);

    // The pins a bundle gives on its own: the fingerprints of its first two certificates.
    static QList<QByteArray> pinsOf(const QList<QSslCertificate>& bundle);
};
