/*
 * Builds key and certificate files by running the openssl command in a temporary folder, then
 * reads them back into Qt's TLS objects. The constructor does all the work in a fixed order: the
 * extensions file, the authority, the server certificate it signs, then two self-signed
 * certificates. Each step needs the ones before it to have succeeded, so the first failure ends
 * construction. The failure's text stays in `error_`, which is what `isValid()` tests.
 */
#include "support/test_certificates.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

namespace {

// Shared by each call that makes a key. `-nodes` leaves the key file unencrypted, so `load` can
// read it without a passphrase, and the key type must stay in step with the `QSsl::Ec` given
// there.
const QStringList kEcKey = {
    QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

// A file that cannot be opened gives empty bytes, which then parse to a null certificate or key;
// callers test for that.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The static local is built on the first call only, so a failed generation is kept for the rest of
// the process and not tried again.
const TestCertificates& TestCertificates::instance() {
    static const TestCertificates certificates;
    return certificates;
}

bool TestCertificates::openssl(const QStringList& arguments) {
    QProcess process;
    // Lets the arguments name files without a path, such as "authority.pem".
    process.setWorkingDirectory(dir_.path());
    // openssl writes its diagnostics to stderr; merging puts them in the text that `readAll`
    // returns for `error_`.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // The wait also fails when the program cannot start or runs past 30 seconds. The exit code
    // means something only after a normal exit, so that is tested first.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error_ = QStringLiteral("openssl %1: %2")
                     .arg(arguments.value(0), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

TestCertificates::Identity TestCertificates::load(const QString& name,
                                                  QList<QSslCertificate> issuers) {
    Identity identity;
    identity.certificatePem = readFile(dir_.filePath(name + QStringLiteral(".pem")));
    identity.certificate = QSslCertificate(identity.certificatePem, QSsl::Pem);
    identity.key =
        QSslKey(readFile(dir_.filePath(name + QStringLiteral(".key"))), QSsl::Ec, QSsl::Pem);
    // Leaf first, then issuers, the order TLS presents them in. With no issuers the chain is the
    // certificate alone.
    identity.chain = QList<QSslCertificate>{identity.certificate} + issuers;
    identity.sha256 =
        QCryptographicHash::hash(identity.certificate.toDer(), QCryptographicHash::Sha256)
            .toHex()
            .toUpper();
    // The identity is returned even when incomplete, so callers must check `isValid()` afterwards.
    if (identity.certificate.isNull() || identity.key.isNull()) {
        error_ = QStringLiteral("could not load the %1 certificate").arg(name);
    }
    return identity;
}

bool TestCertificates::selfSigned(const QString& name, Identity& identity) {
    if (!openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey +
                 QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                             QStringLiteral("-out"), name + QStringLiteral(".pem"),
                             QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")})) {
        return false;
    }
    identity = load(name, {});
    return isValid();
}

TestCertificates::TestCertificates() {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    QFile extensions(dir_.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly) ||
        extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                         "basicConstraints=critical,CA:FALSE\n"
                         "keyUsage=critical,digitalSignature\n"
                         "extendedKeyUsage=serverAuth\n") < 0) {
        error_ = QStringLiteral("could not write the certificate extensions");
        return;
    }
    // Flushes the buffered text to disk before openssl reads the file through `-extfile`.
    extensions.close();

    // `&&` stops at the first failing command. The order matters: the last one signs trusted.csr
    // with the authority's key and certificate, made by the first two.
    const bool made =
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("authority.key"),
                            QStringLiteral("-out"), QStringLiteral("authority.pem"),
                            QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=Korvane Test Authority"), QStringLiteral("-addext"),
                            QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("-addext"),
                            QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-new")} + kEcKey +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("trusted.key"),
                            QStringLiteral("-out"), QStringLiteral("trusted.csr"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) &&
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                 QStringLiteral("trusted.csr"), QStringLiteral("-CA"),
                 QStringLiteral("authority.pem"), QStringLiteral("-CAkey"),
                 QStringLiteral("authority.key"), QStringLiteral("-set_serial"),
                 QStringLiteral("%1").arg(QDateTime::currentMSecsSinceEpoch()),
                 QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-extfile"),
                 QStringLiteral("server.ext"), QStringLiteral("-out"),
                 QStringLiteral("trusted.pem")});
    // `openssl` has already set `error_` here.
    if (!made) {
        return;
    }
    authorityPem_ = readFile(dir_.filePath(QStringLiteral("authority.pem")));
    authority_ = QSslCertificate(authorityPem_, QSsl::Pem);
    if (authority_.isNull()) {
        error_ = QStringLiteral("could not load the authority");
        return;
    }
    trusted_ = load(QStringLiteral("trusted"), {authority_});
    if (!isValid()) {
        return;
    }
    if (!selfSigned(QStringLiteral("unpinned"), unpinned_)) {
        return;
    }
    // The result can be dropped because a failure is also recorded in `error_`.
    selfSigned(QStringLiteral("pinned"), pinned_);
}
