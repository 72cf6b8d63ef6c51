#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The deployment's API settings, fixed when the program is configured (CMake cache variables
// KORVANE_API_BASE_URL, KORVANE_API_CA_BUNDLE and KORVANE_API_PINS). Read them through ApiConfig,
// which applies the run-time overrides.
struct ApiBuildSettings {
    static QString baseUrl();
    // The trusted bundle as PEM text.
    static QByteArray caBundlePem();
    // SHA-256 fingerprints as hexadecimal text; empty means "the first two certificates of the
    // bundle".
    static QStringList pins();
};
