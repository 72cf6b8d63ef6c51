/*
 * Checks which server certificates the client accepts over a live TLS connection on the loopback,
 * and what it logs about the decision. A connection test starts a fake server under one
 * certificate, opens a log capture, sends a GET to /health, then looks at the result and the log.
 * The hash comparison is tested directly and needs no server.
 */
#include "core/network/certificate_pinning.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"
#include "support/qt_printers.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Real TLS on the loopback. The client trusts the test bundle (a server certificate and the
// authority that issued it) and pins the unverifiable "pinned" certificate.
class CertificatePinningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(certificates().isValid()) << certificates().error().toStdString();
    }

    static const TestCertificates& certificates() { return TestCertificates::instance(); }

    // The trusted certificate's hash is pinned beside the pinned one, so a trusted server would
    // pass on either ground. The log is what tells the two apart.
    static std::shared_ptr<CertificatePinning> pinning() {
        return std::make_shared<CertificatePinning>(
            certificates().bundle(),
            QList<QByteArray>{certificates().pinned().sha256, certificates().trusted().sha256});
    }

    // Registers the route, then builds a fresh client with the pins for a single GET. The server
    // must be listening already, as each caller sees to.
    static ApiResult<ApiResponse> call(FakeApiServer& server) {
        server.on("GET", QStringLiteral("/health"), FakeReply::envelope(QJsonObject{}));
        HttpTransportOptions options = loopbackOptions(server);
        options.pinning = pinning();
        HttpApiClient api(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
        return await(api.get(QStringLiteral("/health")));
    }
};

TEST_F(CertificatePinningTest, AChainEndingInTheBundleIsAcceptedSilently) {
    FakeApiServer server(certificates().trusted());
    ASSERT_TRUE(server.listen());
    LogCapture log;
    const auto answer = call(server);
    EXPECT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    // An acceptance by pin writes a TLS line, as the pinned test shows, so an empty list means
    // that the chain alone was enough, although this certificate is pinned too.
    EXPECT_TRUE(log.tagged(QStringLiteral("TLS")).isEmpty());
}

TEST_F(CertificatePinningTest, AnUnpinnedSelfSignedCertificateIsRejectedAndLogged) {
    FakeApiServer server(certificates().unpinned());
    ASSERT_TRUE(server.listen());
    LogCapture log;
    const auto answer = call(server);
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, ApiErrorKind::badCertificate);
    // The refusal happens during the handshake, so the GET never reaches the server.
    EXPECT_TRUE(server.requests().isEmpty());
    const QString line =
        QStringLiteral("[WARNING] [AppLogger] [TLS] TLS pin: host=127.0.0.1 cert=") +
        QString::fromLatin1(certificates().unpinned().sha256) + QStringLiteral(" REJECTED");
    // Compares the whole log, not just the TLS lines, so a second message under any tag fails the
    // test.
    EXPECT_EQ(log.messages(), QStringList{line});
}

TEST_F(CertificatePinningTest, APinnedCertificateIsAcceptedDespiteItsChainAndLogged) {
    FakeApiServer server(certificates().pinned());
    ASSERT_TRUE(server.listen());
    LogCapture log;
    const auto answer = call(server);
    EXPECT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(log.tagged(QStringLiteral("TLS")),
              QStringList{QStringLiteral("TLS pin: host=127.0.0.1 cert=") +
                          QString::fromLatin1(certificates().pinned().sha256) +
                          QStringLiteral(" ACCEPTED")});
}

TEST_F(CertificatePinningTest, APinMatchesWhateverTheCaseOfItsDigits) {
    const auto pins = pinning();
    const QString pinned = QString::fromLatin1(certificates().pinned().sha256);
    EXPECT_TRUE(pins->matchesSha256(pinned));
    EXPECT_TRUE(pins->matchesSha256(pinned.toLower()));
    EXPECT_FALSE(
        pins->matchesSha256(QString::fromLatin1(certificates().unpinned().sha256).toLower()));
    EXPECT_FALSE(pins->matchesSha256(QString()));
    // Byte arrays compare exactly, so sha256Of has to spell the hash in the same case as the test
    // certificate does.
    EXPECT_EQ(CertificatePinning::sha256Of(certificates().pinned().certificate),
              certificates().pinned().sha256);
}

TEST_F(CertificatePinningTest, NothingIsTrustedWithoutABundle) {
    FakeApiServer server(certificates().trusted());
    ASSERT_TRUE(server.listen());
    server.on("GET", QStringLiteral("/health"), FakeReply::envelope(QJsonObject{}));
    HttpTransportOptions options = loopbackOptions(server);
    // Same server certificate as in the first test, but with no pinning object there is neither a
    // bundle nor a pin list to accept it.
    options.pinning.reset();
    HttpApiClient api(std::make_shared<HttpClient>(std::make_shared<HttpTransport>(options)));
    LogCapture log;
    const auto answer = await(api.get(QStringLiteral("/health")));
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, ApiErrorKind::badCertificate);
    ASSERT_EQ(log.tagged(QStringLiteral("TLS")).size(), 1);
    EXPECT_TRUE(log.tagged(QStringLiteral("TLS")).first().endsWith(u" REJECTED"));
}

}  // namespace
