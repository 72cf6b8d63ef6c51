/*
 * Checks the lines that the logging interceptor writes for calls through a real client to a fake
 * TLS server. The interceptor is handed to the HttpClient and writes to the shared AppLogger,
 * where a LogCapture reads the lines back. A capture is opened after the client is built and
 * before the call, so it holds that call's lines alone: one for the request, one for the outcome.
 */
#include "core/network/logging_interceptor.h"
#include "core/logging/app_logger.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"
#include "support/qt_printers.h"

#include <QJsonArray>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

class LoggingInterceptorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid());
        ASSERT_TRUE(server_.listen());
    }

    // Takes the base URL apart from the server's options, so that a test can point the client at a
    // port where nobody answers.
    HttpApiClient clientTo(const QUrl& baseUrl) {
        HttpTransportOptions options = loopbackOptions(server_);
        options.baseUrl = baseUrl;
        return HttpApiClient(std::make_shared<HttpClient>(
            std::make_shared<HttpTransport>(std::move(options)),
            std::vector<std::shared_ptr<ApiInterceptor>>{
                std::make_shared<LoggingInterceptor>(AppLogger::instance())}));
    }

    FakeApiServer server_{TestCertificates::instance().trusted()};
};

TEST_F(LoggingInterceptorTest, OneLinePerRequestResponseAndError) {
    struct Case {
        const char* name;
        std::optional<FakeReply> reply;  // none: nobody listens
        QStringList lines;
    };
    const Case cases[] = {
        {"an answer",
         FakeReply::envelope(QJsonArray{}),
         {QStringLiteral("[INFO] [AppLogger] [API] → GET /equipements"),
          QStringLiteral("[INFO] [AppLogger] [API] ← GET /equipements → 200")}},
        {"an error status",
         FakeReply::failure(404, QStringLiteral("Introuvable")),
         {QStringLiteral("[INFO] [AppLogger] [API] → GET /equipements"),
          QStringLiteral("[SEVERE] [AppLogger] [API] ✕ GET /equipements → 404")}},
        {"a refused connection",
         std::nullopt,
         {QStringLiteral("[INFO] [AppLogger] [API] → GET /equipements"),
          QStringLiteral("[SEVERE] [AppLogger] [API] ✕ GET /equipements → ERROR")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QUrl baseUrl = server_.baseUrl();
        if (c.reply) {
            server_.on("GET", QStringLiteral("/equipements"), *c.reply);
        } else {
            // The port is free again at the end of this block, where the listener is destroyed and
            // so closed. The request comes after that and is refused; with no status to print, the
            // line ends in ERROR.
            QTcpServer closed;
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            baseUrl.setPort(closed.serverPort());
        }
        auto api = clientTo(baseUrl);
        LogCapture log;
        (void)await(api.get(QStringLiteral("/equipements"),
                            {{QStringLiteral("search"), QStringLiteral("secret")}}));
        // The exact match also shows that the search parameter stays out of the log.
        EXPECT_EQ(log.messages(), c.lines);
    }
}

TEST_F(LoggingInterceptorTest, APathIsLoggedAsGivenWithoutItsQueryString) {
    server_.on("GET", QStringLiteral("/users/export"), FakeReply::raw(200, "csv", "text/csv"));
    auto api = clientTo(server_.baseUrl());
    // A full URL is logged with its scheme and host; only the part from the ? on is dropped, token
    // included.
    const QString url = server_.baseUrl().toString() + QStringLiteral("/users/export");
    LogCapture log;
    ASSERT_TRUE(await(api.getBytes(url + QStringLiteral("?format=csv&token=secret"))).has_value());
    EXPECT_EQ(log.tagged(QStringLiteral("API")),
              (QStringList{QStringLiteral("→ GET ") + url,
                           QStringLiteral("← GET ") + url + QStringLiteral(" → 200")}));
}

}  // namespace
