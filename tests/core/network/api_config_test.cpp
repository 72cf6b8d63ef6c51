#include "core/network/api_config.h"
#include "core/network/api_build_settings.h"
#include "core/network/certificate_pinning.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/test_certificates.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

ApiConfig::Environment environment(std::map<std::string, QString> values) {
    return [values = std::move(values)](const char* name) {
        const auto it = values.find(name);
        return it == values.end() ? QString() : it->second;
    };
}

class ApiConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(certificates().isValid()); }
    static const TestCertificates& certificates() { return TestCertificates::instance(); }
    static QByteArray authorityPin() {
        return CertificatePinning::sha256Of(certificates().authority());
    }
};

TEST_F(ApiConfigTest, BuiltInSettingsApplyWithoutOverrides) {
    const ApiConfig config = ApiConfig::resolve(QStringLiteral("https://api.korvane.example"),
                                                certificates().bundlePem(), {}, environment({}));
    EXPECT_EQ(config.baseUrl, QUrl(QStringLiteral("https://api.korvane.example")));
    EXPECT_EQ(config.trustedCertificates, certificates().bundle());
    // Without explicit pins, the bundle's first two certificates are pinned.
    EXPECT_EQ(config.pins, (QList<QByteArray>{certificates().trusted().sha256, authorityPin()}));

    const ApiConfig pinned = ApiConfig::resolve(
        QStringLiteral("https://api.korvane.example"), certificates().bundlePem(),
        {QString::fromLatin1(certificates().pinned().sha256).toLower()}, environment({}));
    EXPECT_EQ(pinned.pins, QList<QByteArray>{certificates().pinned().sha256});
}

TEST_F(ApiConfigTest, TheDeploymentSettingsAreUsable) {
    const ApiConfig config =
        ApiConfig::resolve(ApiBuildSettings::baseUrl(), ApiBuildSettings::caBundlePem(),
                           ApiBuildSettings::pins(), environment({}));
    EXPECT_TRUE(config.baseUrl.isValid());
    EXPECT_EQ(config.baseUrl.scheme(), QStringLiteral("https"));
    EXPECT_GE(config.trustedCertificates.size(), 2);
    EXPECT_EQ(config.pins.size(), 2);
    for (const QByteArray& pin : config.pins) {
        EXPECT_EQ(pin.size(), 64);
    }
}

TEST_F(ApiConfigTest, EnvironmentOverridesPointTheClientAtAnotherServer) {
    QTemporaryDir dir;
    const QString bundlePath = dir.filePath(QStringLiteral("bundle.pem"));
    QFile bundle(bundlePath);
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    bundle.write(certificates().pinned().certificatePem + certificates().authorityPem() +
                 certificates().trusted().certificatePem);
    bundle.close();

    LogCapture log;
    const ApiConfig config = ApiConfig::resolve(
        QStringLiteral("https://api.korvane.example"), certificates().bundlePem(),
        {QStringLiteral("AA")},
        environment({{"KORVANE_API_BASE_URL", QStringLiteral("https://127.0.0.1:8443")},
                     {"KORVANE_API_CA_BUNDLE", bundlePath}}));
    EXPECT_EQ(config.baseUrl, QUrl(QStringLiteral("https://127.0.0.1:8443")));
    EXPECT_EQ(config.trustedCertificates.size(), 3);
    EXPECT_EQ(config.pins, (QList<QByteArray>{certificates().pinned().sha256, authorityPin()}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(ApiConfigTest, UnusableOverridesAreRefusedAndLogged) {
    struct Case {
        const char* name;
        const char* variable;
        QString value;
        bool keepsBaseUrl;
        bool trustsNothing;
    };
    const Case cases[] = {
        {"plain http", "KORVANE_API_BASE_URL", QStringLiteral("http://127.0.0.1:8080"), true,
         false},
        {"not a URL", "KORVANE_API_BASE_URL", QStringLiteral("127.0.0.1:8443"), true, false},
        {"missing bundle", "KORVANE_API_CA_BUNDLE", QStringLiteral("/nonexistent/bundle.pem"), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const ApiConfig config = ApiConfig::resolve(QStringLiteral("https://api.korvane.example"),
                                                    certificates().bundlePem(), {},
                                                    environment({{c.variable, c.value}}));
        EXPECT_EQ(config.baseUrl == QUrl(QStringLiteral("https://api.korvane.example")),
                  c.keepsBaseUrl);
        EXPECT_EQ(config.trustedCertificates.isEmpty(), c.trustsNothing);
        EXPECT_EQ(config.pins.isEmpty(), c.trustsNothing);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().contains(QStringLiteral("[WARNING]")));
        EXPECT_TRUE(log.lines().first().contains(QLatin1String(c.variable)));
    }
}

}  // namespace
