/*
 * Works out the server's address, its trusted certificates and their pins from built-in values,
 * then lets two environment variables replace them. resolve() receives the environment as a
 * function, and current() gives it the real one and keeps the result. Built-in values are set
 * first, so a refused base URL leaves them in place, whereas a bundle override replaces
 * certificates and pins together.
 */
#include "core/network/api_config.h"

#include "core/logging/app_logger.h"
#include "core/network/api_build_settings.h"
#include "core/network/certificate_pinning.h"

#include <QFile>

namespace {

const QString kTag = QStringLiteral("API");

std::optional<QUrl> httpsOrigin(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    return url;
}

QList<QByteArray> normalisedPins(const QStringList& pins) {
    QList<QByteArray> out;
    for (const QString& pin : pins) {
        // Brings a pin to the form of ApiConfig::pins: " ab:cd " becomes "ABCD". Blank entries are
        // dropped.
        const QByteArray text = pin.trimmed().toLatin1().toUpper().replace(':', "");
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    return out;
}

}  // namespace

const ApiConfig& ApiConfig::current() {
    // Initialised once, even with several threads calling; later changes to the environment are
    // not seen.
    static const ApiConfig config = resolve(
        ApiBuildSettings::baseUrl(), ApiBuildSettings::caBundlePem(), ApiBuildSettings::pins(),
        [](const char* name) { return qEnvironmentVariable(name); });
    return config;
}

ApiConfig ApiConfig::resolve(const QString& builtInBaseUrl, const QByteArray& builtInBundlePem,
                             const QStringList& builtInPins, const Environment& environment) {
    ApiConfig config;
    // An unusable built-in address gives an empty URL, without a warning.
    config.baseUrl = httpsOrigin(builtInBaseUrl).value_or(QUrl());
    config.trustedCertificates = QSslCertificate::fromData(builtInBundlePem, QSsl::Pem);
    config.pins =
        builtInPins.isEmpty() ? pinsOf(config.trustedCertificates) : normalisedPins(builtInPins);

    const QString baseOverride = environment("KORVANE_API_BASE_URL");
    if (!baseOverride.isEmpty()) {
        if (auto url = httpsOrigin(baseOverride)) {
            config.baseUrl = *url;
        } else {
            AppLogger::instance().warning(
                QStringLiteral("KORVANE_API_BASE_URL refusée (une origine https est attendue)"),
                kTag);
        }
    }

    const QString bundleOverride = environment("KORVANE_API_CA_BUNDLE");
    if (!bundleOverride.isEmpty()) {
        QFile file(bundleOverride);
        QList<QSslCertificate> bundle;
        if (file.open(QIODevice::ReadOnly)) {
            bundle = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        }
        if (bundle.isEmpty()) {
            AppLogger::instance().warning(
                QStringLiteral("KORVANE_API_CA_BUNDLE illisible : aucun certificat n'est accepté"),
                kTag);
        }
        // Assigned even when empty, so a bad file never falls back to the built-in certificates.
        // The pins follow, since the built-in ones describe other certificates.
        config.trustedCertificates = bundle;
        config.pins = pinsOf(bundle);
    }
    return config;
}

QList<QByteArray> ApiConfig::pinsOf(const QList<QSslCertificate>& bundle) {
    QList<QByteArray> pins;
    // A bundle of one certificate gives one pin, a bundle of five gives two.
    for (qsizetype i = 0; i < bundle.size() && i < 2; ++i) {
        pins.append(CertificatePinning::sha256Of(bundle[i]));
    }
    return pins;
}
