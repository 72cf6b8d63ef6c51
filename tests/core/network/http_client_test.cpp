/*
 * Drives the HTTP client against a fake TLS server on the loopback and checks both ends: what the
 * server records, and the value or typed error the caller gets. A typical test registers a reply
 * for a method and path, awaits a call, then reads the recorded requests. A client is an
 * HttpTransport inside an HttpClient inside an HttpApiClient, and tests that need other limits
 * change the transport options before it is built.
 */
#include "core/network/http_client.h"
#include "core/network/http_api_client.h"
#include "core/network/http_transport.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"
#include "support/qt_printers.h"
#include "support/test_certificates.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The framework builds a new fixture for every test, so routes and recorded requests start empty
// and a count such as requests().size() covers one test only.
class HttpClientTest : public ::testing::Test {
  protected:
    // A fatal failure here skips the test body, so tests can rely on valid certificates and a
    // listening server.
    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid())
            << TestCertificates::instance().error().toStdString();
        ASSERT_TRUE(server_.listen());
    }

    // Takes the options by value and moves them into the transport, so a later change to the
    // caller's copy has no effect on this client.
    HttpApiClient clientWith(HttpTransportOptions options) {
        return HttpApiClient(
            std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    }
    HttpApiClient client() { return clientWith(loopbackOptions(server_)); }

    FakeApiServer server_{TestCertificates::instance().trusted()};
};

TEST_F(HttpClientTest, QueryParametersKeepTheCallersOrderAndTheirExactText) {
    server_.on("GET", QStringLiteral("/equipements"), FakeReply::envelope(QJsonArray{}));
    auto api = client();
    // The order is not alphabetical, so a sorted query would show. The search text holds +, & and
    // =, which have a meaning of their own in a query: sent unescaped, the & would end the value
    // at "a+b c" and start another parameter.
    const QueryParams params = {{QStringLiteral("page"), QStringLiteral("2")},
                                {QStringLiteral("search"), QStringLiteral("a+b c&d=é/?")},
                                {QStringLiteral("etat"), QStringLiteral("neuf")}};
    const auto answer = await(api.get(QStringLiteral("/equipements"), params));
    ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    EXPECT_EQ(answer->statusCode, 200);

    ASSERT_EQ(server_.requests().size(), 1);
    const RecordedRequest& got = server_.requests().first();
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, QStringLiteral("/equipements"));
    EXPECT_EQ(got.query, params);
    EXPECT_EQ(got.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(got.header("Accept"), QByteArray("application/json"));
}

TEST_F(HttpClientTest, APathIsResolvedAgainstTheBaseUrlUnlessItIsAFullUrl) {
    server_.on("GET", QStringLiteral("/auth/verify"), FakeReply::envelope(QJsonObject{}));
    auto api = client();
    // With a leading slash, without one, and as a complete URL: all three must reach the server as
    // /auth/verify.
    const QString paths[] = {QStringLiteral("/auth/verify"), QStringLiteral("auth/verify"),
                             server_.baseUrl().toString() + QStringLiteral("/auth/verify")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(await(api.get(path)).has_value());
        // Requests pile up across the loop, so the last one belongs to this turn.
        EXPECT_EQ(server_.requests().constLast().path, QStringLiteral("/auth/verify"));
    }
}

TEST_F(HttpClientTest, BodiesAreSentAsJsonWithTheirMethod) {
    struct Case {
        const char* method;
        QJsonValue body;
    };
    const Case cases[] = {
        {"POST", QJsonObject{{QStringLiteral("nom"), QStringLiteral("Yao")}}},
        {"PUT", QJsonObject{{QStringLiteral("actif"), 0}}},
        {"PATCH", QJsonObject{{QStringLiteral("lu"), true}}},
        {"POST", QJsonArray{1, 2, 3}},
    };
    auto api = client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        server_.on(c.method, QStringLiteral("/users/5"), FakeReply::envelope(QJsonObject{}));
        ApiResult<ApiResponse> answer;
        // Wrapped in a QByteArray to compare the text; == on two char pointers would compare
        // addresses.
        if (QByteArray(c.method) == "POST") {
            answer = await(api.post(QStringLiteral("/users/5"), c.body));
        } else if (QByteArray(c.method) == "PUT") {
            answer = await(api.put(QStringLiteral("/users/5"), c.body));
        } else {
            // patch() is given an object here, hence the conversion. A PATCH case must therefore
            // hold one, since toObject() turns any other value into an empty object.
            answer = await(api.patch(QStringLiteral("/users/5"), c.body.toObject()));
        }
        ASSERT_TRUE(answer.has_value());
        const RecordedRequest& got = server_.requests().constLast();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.json, c.body);
    }

    // A 204 with no body counts as a success for del(), whereas getBytes() fails on the same
    // status.
    server_.on("DELETE", QStringLiteral("/users/5"), FakeReply::empty(204));
    const auto deleted = await(api.del(QStringLiteral("/users/5")));
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(deleted->statusCode, 204);
    EXPECT_EQ(server_.requests().constLast().method, "DELETE");
    EXPECT_TRUE(server_.requests().constLast().body.isEmpty());
}

TEST_F(HttpClientTest, AMultipartFormArrivesPartByPart) {
    server_.on("POST", QStringLiteral("/users"), FakeReply::envelope(QJsonObject{}, 201));
    MultipartForm form;
    form.fields = {{QStringLiteral("nom"), QStringLiteral("Yao")},
                   {QStringLiteral("actif"), QStringLiteral("1")}};
    static const char rawPhoto[] = "\xff\xd8\xff\x00 jpeg \r\n--bytes";
    // The bytes hold a NUL, a line break and dashes, which a text-based copy or a loose boundary
    // search would trip over. The length is given because a plain char pointer stops at the NUL: 3
    // bytes instead of 19. The - 1 drops the literal's own terminator.
    const QByteArray photo(rawPhoto, sizeof rawPhoto - 1);
    form.files = {{QStringLiteral("avatar"), QStringLiteral("photo \"1\".jpg"),
                   QByteArrayLiteral("image/jpeg"), photo}};
    auto api = client();
    ASSERT_TRUE(await(api.post(QStringLiteral("/users"), form)).has_value());

    const RecordedRequest& got = server_.requests().constLast();
    EXPECT_TRUE(got.header("Content-Type")->startsWith("multipart/form-data; boundary="));
    // Two fields and one file, so the dashes inside the photo did not start a part of their own.
    ASSERT_EQ(got.parts.size(), 3);
    EXPECT_EQ(got.part(QStringLiteral("nom"))->text(), QStringLiteral("Yao"));
    EXPECT_EQ(got.part(QStringLiteral("actif"))->text(), QStringLiteral("1"));
    const RecordedPart avatar = *got.part(QStringLiteral("avatar"));
    // A quote in a file name cannot end the header's value.
    EXPECT_EQ(avatar.fileName, QStringLiteral("photo %221%22.jpg"));
    EXPECT_EQ(avatar.contentType, QByteArray("image/jpeg"));
    EXPECT_EQ(avatar.bytes, photo);
}

TEST_F(HttpClientTest, AStatusOutside200To299IsAnErrorCarryingTheAnswer) {
    server_.on("GET", QStringLiteral("/equipements"),
               FakeReply::failure(404, QStringLiteral("Introuvable")));
    auto api = client();
    const auto answer = await(api.get(QStringLiteral("/equipements")));
    ASSERT_FALSE(answer.has_value());
    // The call fails, yet the error keeps the decoded answer, so the server's message can still be
    // read from it.
    EXPECT_EQ(answer.error().kind, ApiErrorKind::badResponse);
    EXPECT_EQ(answer.error().statusCode(), 404);
    EXPECT_EQ(answer.error().response->body["message"].string(), QStringLiteral("Introuvable"));
}

TEST_F(HttpClientTest, AnAnswerThatIsNotJsonKeepsItsBytesOnly) {
    server_.on("GET", QStringLiteral("/health"), FakeReply::raw(200, "OK", "text/plain"));
    auto api = client();
    const auto answer = await(api.get(QStringLiteral("/health")));
    ASSERT_TRUE(answer.has_value());
    // A body that is not JSON is no failure: the decoded value is missing and the bytes stay in
    // rawBody.
    EXPECT_TRUE(answer->body.isMissing());
    EXPECT_EQ(answer->rawBody, QByteArray("OK"));
}

TEST_F(HttpClientTest, LargeAnswersDecodedOffTheUiThreadMatchSmallOnes) {
    QJsonArray items;
    for (int i = 0; i < 200; ++i) {
        items.append(QJsonObject{{QStringLiteral("id"), i},
                                 {QStringLiteral("nom"), QStringLiteral("n%1").arg(i)}});
    }
    server_.on("GET", QStringLiteral("/users"), FakeReply::page(items, 200, 1, 200));
    HttpTransportOptions background = loopbackOptions(server_);
    // One byte as the threshold makes this answer large enough for background decoding; the other
    // client keeps the default options.
    background.backgroundDecodeBytes = 1;
    auto inline_ = client();
    auto offThread = clientWith(background);
    const auto a = await(inline_.get(QStringLiteral("/users")));
    const auto b = await(offThread.get(QStringLiteral("/users")));
    ASSERT_TRUE(a.has_value() && b.has_value());
    EXPECT_EQ(a->body.toQJsonValue(), b->body.toQJsonValue());
    // Guards against both sides being equal only because both are empty.
    EXPECT_EQ(b->body["data"].size(), 200);
}

TEST_F(HttpClientTest, GetBytesAnswersTheExactBytes) {
    static const char rawPdf[] = "%PDF-1.4\0\xff\xfe binary";
    // The literal has a NUL after its first 8 bytes, so the length is passed: sizeof is 19, and 18
    // bytes remain without the terminator.
    const QByteArray pdf(rawPdf, sizeof rawPdf - 1);
    server_.on("GET", QStringLiteral("/users/export"), FakeReply::raw(200, pdf, "application/pdf"));
    auto api = client();
    const auto bytes = await(api.getBytes(QStringLiteral("/users/export")));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, pdf);
}

TEST_F(HttpClientTest, ADownloadAsksWithItsQueryAndTypeAndAnswersTheBytes) {
    const QByteArray csv = "id;nom\n1;Yao\n";
    server_.on("GET", QStringLiteral("/tickets/export"), FakeReply::raw(200, csv, "text/csv"));
    auto api = client();
    // The third argument becomes the Accept header in place of application/json, and the comma in
    // "12,7" must not split the value into two parameters.
    const auto bytes = await(api.download(
        QStringLiteral("/tickets/export"),
        {{QStringLiteral("format"), QStringLiteral("csv")}, {QStringLiteral("ids"), u"12,7"_qs}},
        QByteArrayLiteral("text/csv")));
    ASSERT_TRUE(bytes.has_value()) << bytes.error().toString().toStdString();
    EXPECT_EQ(*bytes, csv);
    const RecordedRequest& got = server_.requests().constLast();
    EXPECT_EQ(got.query, (QueryParams{{u"format"_qs, u"csv"_qs}, {u"ids"_qs, u"12,7"_qs}}));
    EXPECT_EQ(got.header("Accept"), QByteArray("text/csv"));
}

// A download expects raw bytes, but a refusal comes as JSON that has to be decoded even so. The
// three cases check that on the plain path, on the worker path and on the path that writes to
// disk.
TEST_F(HttpClientTest, ARefusedDownloadCarriesTheServersAnswerAsEveryOtherCallDoes) {
    HttpTransportOptions background = loopbackOptions(server_);
    background.backgroundDecodeBytes = 1;
    auto inline_ = client();
    auto offThread = clientWith(background);
    struct Case {
        const char* name;
        HttpApiClient* api;
        std::function<ApiResult<QByteArray>(HttpApiClient&)> call;
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("export.csv"));
    // downloadTo() answers a byte count while the other calls answer bytes. Turning the count into
    // text gives the table one result type, and an error passes through unchanged, which is all
    // this test looks at.
    const auto bytesOf = [](ApiResult<qint64> written) -> ApiResult<QByteArray> {
        if (!written) {
            return tl::make_unexpected(written.error());
        }
        return QByteArray::number(*written);
    };
    const Case cases[] = {
        {"in memory", &inline_,
         [](HttpApiClient& api) {
             return await(api.download(QStringLiteral("/structures/export")));
         }},
        {"in memory, decoded on a worker", &offThread,
         [](HttpApiClient& api) {
             return await(api.getBytes(QStringLiteral("/structures/export")));
         }},
        {"to a file", &inline_,
         [&](HttpApiClient& api) {
             return bytesOf(await(api.downloadTo(QStringLiteral("/structures/export"), target)));
         }},
    };
    server_.on("GET", QStringLiteral("/structures/export"),
               FakeReply::failure(500, QStringLiteral("Export indisponible")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ApiResult<QByteArray> answer = c.call(*c.api);
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind, ApiErrorKind::badResponse);
        EXPECT_EQ(answer.error().statusCode(), 500);
        ASSERT_TRUE(answer.error().response.has_value());
        EXPECT_EQ(answer.error().response->body["message"].string(),
                  QStringLiteral("Export indisponible"));
        // Holds trivially for the in-memory cases; for the last one it shows that the server's
        // error text was not saved as the export.
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST_F(HttpClientTest, AnUploadReportsItsProgressAndCanBeStopped) {
    server_.on("POST", QStringLiteral("/documents"), FakeReply::envelope(QJsonObject{}, 201));
    MultipartForm form;
    form.files = {{QStringLiteral("fichier"), QStringLiteral("rapport.pdf"),
                   QByteArrayLiteral("application/pdf"), QByteArray(3 << 20, 'x')}};
    auto api = client();

    auto transfer = std::make_shared<TransferControl>();
    QList<QPair<qint64, qint64>> steps;
    transfer->setOnProgress([&steps](qint64 done, qint64 total) { steps.append({done, total}); });
    const auto sent = await(api.upload(QStringLiteral("/documents"), form, transfer));
    ASSERT_TRUE(sent.has_value()) << sent.error().toString().toStdString();
    EXPECT_EQ(server_.requests().constLast().part(QStringLiteral("fichier"))->bytes.size(),
              3 << 20);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.constLast().first, steps.constLast().second) << "the last step is the end";
    // The total counts the whole form, with its boundaries and part headers, so it cannot be less
    // than the file's own 3 << 20 = 3145728 bytes.
    EXPECT_GE(steps.constLast().second, qint64(3 << 20));

    // Stopped while the server takes its time: the call ends as cancelled.
    server_.on("POST", QStringLiteral("/documents"),
               FakeReply::envelope(QJsonObject{}, 201).after(2s));
    auto stopped = std::make_shared<TransferControl>();
    // Fires from the event loop while await() below is waiting, 100 ms in and well before the 2 s
    // reply. The lambda holds its own reference, so the control lives until the timer has run.
    QTimer::singleShot(100ms, [stopped] { stopped->cancel(); });
    const auto cut = await(api.upload(QStringLiteral("/documents"), form, stopped));
    ASSERT_FALSE(cut.has_value());
    EXPECT_EQ(cut.error().kind, ApiErrorKind::cancel);

    // Stopped before it starts: nothing leaves.
    auto early = std::make_shared<TransferControl>();
    early->cancel();
    const auto none = await(api.upload(QStringLiteral("/documents/brouillon"), form, early));
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().kind, ApiErrorKind::cancel);
    // Runs the event loop a little longer, so that a request sent by mistake would have time to be
    // recorded before the list is checked.
    QTest::qWait(50);
    EXPECT_TRUE(server_.requestsTo("POST", QStringLiteral("/documents/brouillon")).isEmpty());
}

TEST_F(HttpClientTest, GetBytesOfAnEmptyAnswerFails) {
    // A success status is not enough for getBytes(): with no bytes, both 200 and 204 turn into an
    // error whose message names the path.
    const FakeReply empties[] = {FakeReply::raw(200, {}, "application/pdf"), FakeReply::empty(204)};
    auto api = client();
    for (const FakeReply& reply : empties) {
        SCOPED_TRACE(reply.status);
        server_.on("GET", QStringLiteral("/exports/vide"), reply);
        const auto bytes = await(api.getBytes(QStringLiteral("/exports/vide")));
        ASSERT_FALSE(bytes.has_value());
        EXPECT_EQ(bytes.error().message, QStringLiteral("Réponse vide pour /exports/vide"));
        EXPECT_TRUE(bytes.error().toString().startsWith(bytes.error().message));
    }
}

TEST_F(HttpClientTest, TimeOutsEndTheCallWithTheirKind) {
    // Each limit is short only where it is meant to expire, so a busy machine cannot turn one
    // kind into the other.
    struct Case {
        const char* name;
        bool stallHandshake;
        FakeReply reply;
        std::chrono::milliseconds connectLimit;
        std::chrono::milliseconds receiveLimit;
        ApiErrorKind kind;
    };
    const Case cases[] = {
        {"no TLS handshake within the connect limit", true, FakeReply::envelope({}), 300ms, 10s,
         ApiErrorKind::connectionTimeout},
        {"no answer within the receive limit", false, FakeReply::neverAnswer(), 10s, 800ms,
         ApiErrorKind::receiveTimeout},
        {"an answer later than the receive limit", false, FakeReply::envelope({}).after(5s), 10s,
         800ms, ApiErrorKind::receiveTimeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every turn, since the server outlives the loop: the stall of the first row must
        // not reach the rows that need a finished handshake.
        server_.setStallHandshakes(c.stallHandshake);
        server_.on("GET", QStringLiteral("/lent"), c.reply);
        auto api = clientWith(loopbackOptions(server_, c.connectLimit, c.receiveLimit));
        QElapsedTimer clock;
        clock.start();
        const auto answer = await(api.get(QStringLiteral("/lent")));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind, c.kind) << answer.error().toString().toStdString();
        EXPECT_FALSE(answer.error().response.has_value());
        // 4000 ms lies below the 5 s reply and the 10 s limits, so a pass means that the short
        // limit of 300 or 800 ms ended the call.
        EXPECT_LT(clock.elapsed(), 4000);
    }
}

TEST_F(HttpClientTest, AnAnswerWithinTheLimitsArrives) {
    server_.on("GET", QStringLiteral("/lent"), FakeReply::envelope(QJsonObject{}).after(150ms));
    auto api = clientWith(loopbackOptions(server_, 2s, 2s));
    EXPECT_TRUE(await(api.get(QStringLiteral("/lent"))).has_value());
}

TEST_F(HttpClientTest, ARefusedConnectionIsAConnectionError) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening without a port lets the system pick a free one. After close() nobody listens on
    // it, so the connection is refused rather than left to time out.
    const quint16 port = closed.serverPort();
    closed.close();
    HttpTransportOptions options = loopbackOptions(server_);
    options.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
    auto api = clientWith(options);
    const auto answer = await(api.get(QStringLiteral("/equipements")));
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, ApiErrorKind::connectionError);
    EXPECT_FALSE(answer.error().response.has_value());
}

TEST_F(HttpClientTest, AnErrorTextNeverCarriesHeadersQueryStringsOrBodies) {
    server_.on("POST", QStringLiteral("/auth/login"),
               FakeReply::failure(401, QStringLiteral("secret-in-answer")));
    auto api = client();
    // Each place that could leak holds its own marker: the path's query, the parameters, a header,
    // the body and the server's answer. The expected text keeps only the status, the method and
    // the path, cut at the ?.
    ApiRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/auth/login?otp=secret-in-path");
    request.params = {{QStringLiteral("token"), QStringLiteral("secret-in-query")}};
    request.headers = {{"Authorization", "Bearer secret-in-header"}};
    request.body =
        QJsonValue(QJsonObject{{QStringLiteral("password"), QStringLiteral("secret-in-body")}});
    const auto answer = await(api.send(request));
    ASSERT_FALSE(answer.has_value());
    const QString text = answer.error().toString();
    EXPECT_EQ(text, QStringLiteral("Réponse du serveur avec le statut 401 (POST /auth/login)"));
    EXPECT_FALSE(text.contains(QStringLiteral("secret")));
}

}  // namespace

TEST_F(HttpClientTest, AnAnswerPastItsLimitIsRefusedBeforeItIsReadWhole) {
    // 3145728 letters plus 11 characters of JSON around them: above this client's cap of 1 << 20 =
    // 1048576, below the 8 << 20 = 8388608 asked for further down.
    const QByteArray big = "{\"data\":\"" + QByteArray(3 << 20, 'x') + "\"}";
    server_.on("GET", QStringLiteral("/poll"), FakeReply::raw(200, big, "application/json"));
    HttpTransportOptions capped = loopbackOptions(server_);
    capped.maxJsonBytes = 1 << 20;
    auto api = clientWith(capped);
    const auto refused = await(api.get(QStringLiteral("/poll")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, QStringLiteral("Réponse trop volumineuse"));

    // A request that expects a large list sets its own limit.
    ApiRequest large;
    large.method = "GET";
    large.path = QStringLiteral("/poll");
    // Same client as before: the request's own limit wins over the transport's maxJsonBytes.
    large.maxAnswerBytes = 8 << 20;
    const auto allowed = await(api.send(large));
    ASSERT_TRUE(allowed.has_value()) << allowed.error().toString().toStdString();
    EXPECT_EQ(allowed->body["data"].text().size(), 3 << 20);
}

TEST_F(HttpClientTest, ADownloadToAFileAppearsOnlyWhenComplete) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The exports folder does not exist yet, so downloadTo() has to create it.
    const QString target = folder.filePath(QStringLiteral("exports/rapport.pdf"));
    QByteArray pdf(5 << 20, 'p');
    pdf[0] = '%';
    server_.on("GET", QStringLiteral("/rapport"), FakeReply::raw(200, pdf, "application/pdf"));
    HttpTransportOptions small = loopbackOptions(server_);
    small.maxBytesInMemory = 1 << 20;  // a disk download is not held by the memory limit
    auto api = clientWith(small);
    const auto written = await(api.downloadTo(QStringLiteral("/rapport"), target));
    ASSERT_TRUE(written.has_value()) << written.error().toString().toStdString();
    EXPECT_EQ(*written, pdf.size());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pdf);

    // A failure leaves nothing behind, not even a partial file.
    const QString failed = folder.filePath(QStringLiteral("absent.pdf"));
    // An error status and a success without bytes both fail, and neither may leave an empty file
    // at the target.
    const FakeReply failures[] = {FakeReply::failure(404, QStringLiteral("Introuvable")),
                                  FakeReply::raw(200, {}, "application/pdf")};
    for (const FakeReply& reply : failures) {
        SCOPED_TRACE(reply.status);
        server_.on("GET", QStringLiteral("/absent"), reply);
        EXPECT_FALSE(await(api.downloadTo(QStringLiteral("/absent"), failed)).has_value());
        EXPECT_FALSE(QFile::exists(failed));
    }
}
