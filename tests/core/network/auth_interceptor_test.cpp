#include "core/network/auth_interceptor.h"
#include "core/logging/app_logger.h"
#include "core/network/api_paths.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/network/logging_interceptor.h"
#include "core/network/session_gate.h"
#include "core/network/token_refresher.h"
#include "core/storage/caching_token_storage.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/secure_token_storage.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/log_capture.h"
#include "support/loopback_api.h"
#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

namespace {

// The shared client as the application builds it, against the fake server with token checks.
class AuthInterceptorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid());
        ASSERT_TRUE(server_.listen());
        server_.setRequireToken(true);
        server_.on("GET", QStringLiteral("/equipements"),
                   FakeReply::envelope(QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}}));
        build(loopbackOptions(server_));
    }

    void build(HttpTransportOptions options) {
        auto transport = std::make_shared<HttpTransport>(std::move(options));
        refresher_ =
            std::make_shared<TokenRefresher>(storage_, std::make_shared<HttpClient>(transport));
        if (gate_) {
            // As the application wires it: a refused renewal ends the session.
            refresher_->listenRefusals([gate = gate_] { gate->end(); });
        }
        api_ = std::make_unique<HttpApiClient>(
            std::make_shared<HttpClient>(
                transport,
                std::vector<std::shared_ptr<ApiInterceptor>>{
                    std::make_shared<AuthInterceptor>(storage_, refresher_),
                    std::make_shared<LoggingInterceptor>(AppLogger::instance())}),
            gate_);
    }

    // Signs in on the fake server and keeps the tokens as the application does.
    FakeTokenAuthority::Tokens signIn() {
        const FakeTokenAuthority::Tokens tokens = server_.tokens().issue();
        store_->setValue(QStringLiteral("auth_token"), tokens.access);
        store_->setValue(QStringLiteral("auth_refresh_token"), tokens.refresh);
        store_->setValue(QStringLiteral("auth_user_session"), QStringLiteral("{\"id\":1}"));
        return tokens;
    }

    std::optional<QString> stored(const char* key) {
        return store_->value(QString::fromLatin1(key));
    }

    QByteArray authorizationOfLast() const {
        return server_.requests().constLast().header("Authorization").value_or("(none)");
    }

    FakeApiServer server_{TestCertificates::instance().trusted()};
    std::shared_ptr<InMemorySecureStore> store_ = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<TokenStorage> storage_ =
        std::make_shared<CachingTokenStorage>(std::make_unique<SecureTokenStorage>(store_));
    std::shared_ptr<TokenRefresher> refresher_;
    std::shared_ptr<SessionGate> gate_;  // none: requests belong to no session
    std::unique_ptr<HttpApiClient> api_;
};

// The same client bound to the sign-in session, as the application builds it.
class SessionBoundClientTest : public AuthInterceptorTest {
  protected:
    void SetUp() override {
        AuthInterceptorTest::SetUp();
        gate_ = std::make_shared<SessionGate>();
        build(loopbackOptions(server_));
    }

    // Fresh storage and client over the same gate and server, for one case of a table.
    void rebuild() {
        storage_ =
            std::make_shared<CachingTokenStorage>(std::make_unique<SecureTokenStorage>(store_));
        build(loopbackOptions(server_));
    }

    QStringList received() const {
        QStringList out;
        for (const RecordedRequest& request : server_.requests()) {
            out.append(QString::fromLatin1(request.method) + u' ' + request.path);
        }
        return out;
    }
};

TEST(ApiPaths, PublicRoutesAreRecognisedWhateverTheirSpelling) {
    struct Case {
        const char* path;
        bool isPublic;
    };
    const Case cases[] = {
        {"/auth/login", true},
        {"https://api.korvane.example/auth/mfa/verify", true},
        {"/auth/refresh/", true},
        {"/auth/refresh?source=timer", true},
        {"/auth/refresh#x", true},
        {"/auth/verify", false},
        {"/auth/loginx", false},
        {"/auth/mfa/resend", false},
        {"https://api.korvane.example/auth/login/extra", false},
        {"/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isPublicRoute(QString::fromUtf8(c.path)), c.isPublic);
    }
    EXPECT_EQ(normalizeApiPath(QStringLiteral("/")), QStringLiteral("/"));
}

TEST_F(AuthInterceptorTest, TheStoredTokenGoesOnlyToNonPublicRoutes) {
    struct Case {
        const char* name;
        QString path;
        std::optional<QString> storedToken;
        QByteArray authorization;
        bool isPublic;
    };
    const QString base = server_.baseUrl().toString();
    const Case cases[] = {
        {"sign-in", QStringLiteral("/auth/login"), QStringLiteral("tok"), "(none)", true},
        {"MFA check as a full URL", base + QStringLiteral("/auth/mfa/verify"),
         QStringLiteral("tok"), "(none)", true},
        {"refresh with a trailing slash", QStringLiteral("/auth/refresh/"), QStringLiteral("tok"),
         "(none)", true},
        {"refresh with a query", QStringLiteral("/auth/refresh?x=1"), QStringLiteral("tok"),
         "(none)", true},
        {"a feature route", QStringLiteral("/equipements"), QStringLiteral("tok"), "Bearer tok",
         false},
        {"no stored token", QStringLiteral("/equipements"), std::nullopt, "(none)", false},
        {"an empty stored token", QStringLiteral("/equipements"), QString(), "(none)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_ = std::make_shared<InMemorySecureStore>();
        storage_ =
            std::make_shared<CachingTokenStorage>(std::make_unique<SecureTokenStorage>(store_));
        build(loopbackOptions(server_));
        if (c.storedToken) {
            store_->setValue(QStringLiteral("auth_token"), *c.storedToken);
        }
        store_->setValue(QStringLiteral("auth_refresh_token"), QStringLiteral("refresh-x"));
        server_.enqueue("GET", QUrl(c.path).path(), FakeReply::failure(401, QStringLiteral("non")));
        const qsizetype before = server_.requests().size();
        const int refreshes = server_.tokens().refreshCount();

        ApiRequest request;
        request.method = "GET";
        request.path = c.path;
        const auto answer = await(api_->send(request));
        ASSERT_GT(server_.requests().size(), before);
        EXPECT_EQ(server_.requests()[before].header("Authorization").value_or("(none)"),
                  c.authorization);
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().statusCode(), 401);
        // A public route's 401 is never refreshed; the others try the stored refresh token.
        EXPECT_EQ(server_.tokens().refreshCount(), refreshes + (c.isPublic ? 0 : 1));
    }
}

TEST_F(AuthInterceptorTest, An401IsRefreshedOnceAndReplayedUnseenByTheCaller) {
    const FakeTokenAuthority::Tokens first = signIn();
    server_.tokens().expireAccessTokens();
    LogCapture log;

    const auto answer = await(api_->get(QStringLiteral("/equipements")));
    ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    EXPECT_EQ(answer->statusCode, 200);
    EXPECT_EQ(answer->body["data"].size(), 1);

    // Request, refresh, replay: the refresh carries the stored refresh token; the replay the new
    // access token; the server rotated the refresh token and both are stored.
    const QList<RecordedRequest>& seen = server_.requests();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer " + first.access.toUtf8());
    EXPECT_EQ(seen[1].path, QStringLiteral("/auth/refresh"));
    EXPECT_EQ(seen[1].json,
              QJsonValue(QJsonObject{{QStringLiteral("refresh_token"), first.refresh}}));
    EXPECT_FALSE(seen[1].header("Authorization").has_value());
    const QString renewed = *stored("auth_token");
    EXPECT_NE(renewed, first.access);
    EXPECT_EQ(seen[2].header("Authorization"), "Bearer " + renewed.toUtf8());
    EXPECT_NE(stored("auth_refresh_token"), first.refresh);
    EXPECT_TRUE(server_.tokens().acceptsRefresh(*stored("auth_refresh_token")));
    EXPECT_EQ(stored("auth_user_session"), QStringLiteral("{\"id\":1}"));

    // Only the request line: the refresh and the replay are not logged.
    EXPECT_EQ(log.tagged(QStringLiteral("API")), QStringList{QStringLiteral("→ GET /equipements")});
}

TEST_F(AuthInterceptorTest, AReplaySendsTheSameBodyAgainIncludingAMultipartForm) {
    signIn();
    server_.on("POST", QStringLiteral("/users"), FakeReply::envelope(QJsonObject{}, 201));
    server_.tokens().expireAccessTokens();
    MultipartForm form;
    form.fields = {{QStringLiteral("nom"), QStringLiteral("Yao")}};
    form.files = {{QStringLiteral("avatar"), QStringLiteral("a.jpg"), "image/jpeg", "JPEGDATA"}};

    const auto answer = await(api_->post(QStringLiteral("/users"), form));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->statusCode, 201);
    const QList<RecordedRequest> posts = server_.requestsTo("POST", QStringLiteral("/users"));
    ASSERT_EQ(posts.size(), 2);
    for (const RecordedRequest& post : posts) {
        ASSERT_EQ(post.parts.size(), 2);
        EXPECT_EQ(post.part(QStringLiteral("nom"))->text(), QStringLiteral("Yao"));
        EXPECT_EQ(post.part(QStringLiteral("avatar"))->bytes, QByteArray("JPEGDATA"));
    }
}

TEST_F(AuthInterceptorTest, AFailedRefreshLeavesTheCallerItsOwn401) {
    struct Case {
        const char* name;
        bool refreshTokenStored;
        std::optional<FakeReply> refreshReply;  // none: the server's own token refresh
        bool storageCleared;
        bool refreshSent;
    };
    const Case cases[] = {
        {"no refresh token stored", false, std::nullopt, false, false},
        {"refresh refused with 400", true, FakeReply::failure(400, QStringLiteral("invalide")),
         true, true},
        {"refresh refused with 401", true, FakeReply::failure(401, QStringLiteral("expiré")), true,
         true},
        {"refresh answered 200 without a token", true,
         FakeReply::envelope(QJsonObject{{QStringLiteral("refresh_token"), QStringLiteral("r2")}}),
         false, true},
        {"refresh answered 200 with an empty token", true,
         FakeReply::envelope(QJsonObject{{QStringLiteral("token"), QString()}}), false, true},
        {"refresh failing on the server", true, FakeReply::failure(500, QStringLiteral("panne")),
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        store_->remove(QStringLiteral("auth_refresh_token"));
        storage_ =
            std::make_shared<CachingTokenStorage>(std::make_unique<SecureTokenStorage>(store_));
        build(loopbackOptions(server_));
        const FakeTokenAuthority::Tokens tokens = signIn();
        if (!c.refreshTokenStored) {
            store_->remove(QStringLiteral("auth_refresh_token"));
        }
        if (c.refreshReply) {
            server_.enqueue("POST", QStringLiteral("/auth/refresh"), *c.refreshReply);
        }
        server_.enqueue("GET", QStringLiteral("/equipements"),
                        FakeReply::failure(401, QStringLiteral("Token expiré")));

        const auto answer = await(api_->get(QStringLiteral("/equipements")));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().statusCode(), 401);
        EXPECT_EQ(answer.error().response->body["message"].string(),
                  QStringLiteral("Token expiré"));
        EXPECT_EQ(server_.requestsTo("POST", QStringLiteral("/auth/refresh")).size(),
                  c.refreshSent ? 1 : 0);
        EXPECT_EQ(server_.requestsTo("GET", QStringLiteral("/equipements")).size(), 1);
        if (c.storageCleared) {
            EXPECT_FALSE(stored("auth_token"));
            EXPECT_FALSE(stored("auth_refresh_token"));
            EXPECT_FALSE(stored("auth_user_session"));
        } else {
            EXPECT_EQ(stored("auth_token"), tokens.access);
            EXPECT_EQ(stored("auth_user_session"), QStringLiteral("{\"id\":1}"));
        }
    }
}

TEST_F(AuthInterceptorTest, OtherErrorsPassWithoutARefresh) {
    signIn();
    for (int status : {403, 500}) {
        SCOPED_TRACE(status);
        server_.enqueue("GET", QStringLiteral("/equipements"),
                        FakeReply::failure(status, QStringLiteral("non")));
        const auto answer = await(api_->get(QStringLiteral("/equipements")));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().statusCode(), status);
    }
    EXPECT_EQ(server_.tokens().refreshCount(), 0);
}

TEST_F(AuthInterceptorTest, ConcurrentUnauthorisedRequestsShareOneRefresh) {
    signIn();
    server_.tokens().expireAccessTokens();
    // A slow refresh, so that every 401 arrives while it is in flight.
    server_.on("POST", QStringLiteral("/auth/refresh"), [this](const RecordedRequest& r) {
        return server_.tokens().refresh(r).after(600ms);
    });

    QCoro::Task<ApiResult<ApiResponse>> a = api_->get(QStringLiteral("/equipements"));
    QCoro::Task<ApiResult<ApiResponse>> b = api_->get(QStringLiteral("/equipements"));
    QCoro::Task<ApiResult<ApiResponse>> c = api_->get(QStringLiteral("/equipements"));
    const auto answers = std::array{await(std::move(a)), await(std::move(b)), await(std::move(c))};

    for (const auto& answer : answers) {
        ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
        EXPECT_EQ(answer->statusCode, 200);
    }
    // With a rotating refresh token a second refresh would have been refused and signed the
    // user out.
    EXPECT_EQ(server_.tokens().refreshCount(), 1);
    EXPECT_TRUE(server_.tokens().acceptsAccess(*stored("auth_token")));
}

TEST_F(AuthInterceptorTest, ARefreshThatNeverAnswersEndsWithTheReceiveTimeOut) {
    build(loopbackOptions(server_, 5s, 800ms));
    const FakeTokenAuthority::Tokens tokens = signIn();
    server_.tokens().expireAccessTokens();
    server_.enqueue("POST", QStringLiteral("/auth/refresh"), FakeReply::neverAnswer());

    QElapsedTimer clock;
    clock.start();
    const auto answer = await(api_->get(QStringLiteral("/equipements")));
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().statusCode(), 401);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(stored("auth_refresh_token"), tokens.refresh);
}

TEST_F(AuthInterceptorTest, ARefusedReplayEmptiesTheStorageAndLaterRequestsCarryNoToken) {
    signIn();
    server_.tokens().expireAccessTokens();
    // The refresh works, but the replay is refused too.
    server_.on("GET", QStringLiteral("/equipements"), [](const RecordedRequest&) {
        return FakeReply::failure(401, QStringLiteral("Compte désactivé"));
    });
    server_.setRequireToken(false);

    const auto answer = await(api_->get(QStringLiteral("/equipements")));
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().statusCode(), 401);
    EXPECT_EQ(server_.requestsTo("GET", QStringLiteral("/equipements")).size(), 2);
    EXPECT_FALSE(stored("auth_token"));
    EXPECT_FALSE(stored("auth_refresh_token"));
    EXPECT_FALSE(stored("auth_user_session"));

    server_.on("GET", QStringLiteral("/equipements"), FakeReply::envelope(QJsonArray{}));
    ASSERT_TRUE(await(api_->get(QStringLiteral("/equipements"))).has_value());
    EXPECT_EQ(authorizationOfLast(), "(none)");
}

TEST_F(AuthInterceptorTest, AReplayThatFailsOnTheNetworkReportsThatFailure) {
    build(loopbackOptions(server_, 5s, 800ms));
    signIn();
    server_.tokens().expireAccessTokens();
    server_.enqueue("GET", QStringLiteral("/equipements"),
                    FakeReply::failure(401, QStringLiteral("expiré")));
    server_.enqueue("GET", QStringLiteral("/equipements"), FakeReply::neverAnswer());

    const auto answer = await(api_->get(QStringLiteral("/equipements")));
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind, ApiErrorKind::receiveTimeout);
    EXPECT_TRUE(stored("auth_token").has_value());
}

}  // namespace

TEST_F(AuthInterceptorTest, TheTokenGoesOnlyToTheApiOriginNeverThroughARedirect) {
    signIn();
    FakeApiServer other{TestCertificates::instance().trusted()};
    ASSERT_TRUE(other.listen());
    other.on("GET", QStringLiteral("/photo.jpg"), FakeReply::raw(200, "img", "image/jpeg"));
    const QString elsewhere = other.baseUrl().toString() + QStringLiteral("/photo.jpg");

    // A full URL to another origin: sent without the token.
    ApiRequest direct;
    direct.method = "GET";
    direct.path = elsewhere;
    direct.expectBytes = true;
    ASSERT_TRUE(await(api_->send(direct)).has_value());
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_FALSE(other.requests().constLast().header("Authorization").has_value());

    // A redirect from the API to another origin is not followed, so the token never leaves.
    server_.on("GET", QStringLiteral("/fichiers/1"),
               FakeReply::empty(302).withHeader("Location", elsewhere.toUtf8()));
    ApiRequest redirected;
    redirected.method = "GET";
    redirected.path = QStringLiteral("/fichiers/1");
    redirected.expectBytes = true;
    (void)await(api_->send(redirected));
    EXPECT_EQ(authorizationOfLast().left(7), QByteArray("Bearer "));
    EXPECT_EQ(other.requests().size(), 1);
    for (const RecordedRequest& got : other.requests()) {
        EXPECT_FALSE(got.header("Authorization").has_value());
    }
}

TEST_F(AuthInterceptorTest, PlainHttpIsRefusedForATokenOrABodyButNotOnThisMachine) {
    signIn();
    struct Case {
        const char* name;
        QString base;
        QString path;
        ApiBody body;
        bool refused;
    };
    const QJsonValue body = QJsonObject{{QStringLiteral("nom"), QStringLiteral("Yao")}};
    const Case cases[] = {
        {"a token to an http API",
         QStringLiteral("http://api.korvane.invalid"),
         QStringLiteral("/equipements"),
         {},
         true},
        {"a body to another http host", server_.baseUrl().toString(),
         QStringLiteral("http://elsewhere.invalid/formulaire"), body, true},
        {"a bare read of another http host",
         server_.baseUrl().toString(),
         QStringLiteral("http://elsewhere.invalid/logo.png"),
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTransportOptions options = loopbackOptions(server_, 300ms, 300ms);
        options.baseUrl = QUrl(c.base);
        build(options);
        ApiRequest request;
        request.method = std::holds_alternative<std::monostate>(c.body) ? "GET" : "POST";
        request.path = c.path;
        request.body = c.body;
        const auto answer = await(api_->send(request));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().message ==
                      QStringLiteral("Adresse non chiffrée refusée (https attendu)"),
                  c.refused)
            << answer.error().message.toStdString();
    }
}

TEST_F(SessionBoundClientTest, NothingOfAnEndedSessionLeavesAndItsLateAnswersGoToNoOne) {
    const FakeReply equipements = FakeReply::envelope(QJsonArray{});
    struct Case {
        const char* name;
        std::function<void()> arrange;  // the server's behaviour for this case
        // The path the server must have received before the session ends; none: it ends first.
        const char* endOnceReceived;
        bool bound;
        QStringList received;
        QStringList logged;
        bool dropped;  // the caller gets sessionEnded, otherwise the answer
    };
    const Case cases[] = {
        {"made after the end", [] {}, nullptr, true, {}, {}, true},
        {"answered after the end",
         [&] { server_.on("GET", QStringLiteral("/equipements"), equipements.after(300ms)); },
         "/equipements",
         true,
         {QStringLiteral("GET /equipements")},
         {QStringLiteral("→ GET /equipements")},
         true},
        {"refused with 401 after the end: no renewal",
         [&] {
             server_.enqueue("GET", QStringLiteral("/equipements"),
                             FakeReply::failure(401, QStringLiteral("expiré")).after(300ms));
         },
         "/equipements",
         true,
         {QStringLiteral("GET /equipements")},
         {QStringLiteral("→ GET /equipements")},
         true},
        {"renewal under way at the end: no replay",
         [&] {
             server_.tokens().expireAccessTokens();
             server_.on("POST", QStringLiteral("/auth/refresh"), [&](const RecordedRequest& r) {
                 return server_.tokens().refresh(r).after(300ms);
             });
         },
         "/auth/refresh",
         true,
         {QStringLiteral("GET /equipements"), QStringLiteral("POST /auth/refresh")},
         {QStringLiteral("→ GET /equipements")},
         true},
        {"a request that concerns no session",
         [] {},
         nullptr,
         false,
         {QStringLiteral("GET /equipements")},
         {QStringLiteral("→ GET /equipements"), QStringLiteral("← GET /equipements → 200")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gate_->begin();
        rebuild();
        signIn();
        server_.on("GET", QStringLiteral("/equipements"), equipements);
        server_.on("POST", QStringLiteral("/auth/refresh"),
                   [&](const RecordedRequest& r) { return server_.tokens().refresh(r); });
        c.arrange();
        server_.clearRequests();
        LogCapture log;

        if (!c.endOnceReceived) {
            gate_->end();
        }
        ApiRequest request;
        request.method = "GET";
        request.path = QStringLiteral("/equipements");
        request.boundToSession = c.bound;
        QCoro::Task<ApiResult<ApiResponse>> call = api_->send(request);
        if (c.endOnceReceived) {
            const QString path = QString::fromLatin1(c.endOnceReceived);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return std::any_of(server_.requests().begin(), server_.requests().end(),
                                   [&](const RecordedRequest& r) { return r.path == path; });
            }));
            gate_->end();
        }
        const ApiResult<ApiResponse> answer = await(std::move(call));
        QTest::qWait(50);  // nothing more follows

        EXPECT_EQ(received(), c.received);
        EXPECT_EQ(log.tagged(QStringLiteral("API")), c.logged);
        if (c.dropped) {
            ASSERT_FALSE(answer.has_value());
            EXPECT_TRUE(answer.error().isSessionEnded());
            EXPECT_EQ(answer.error().message, QStringLiteral("Session terminée"));
        } else {
            EXPECT_TRUE(answer.has_value());
        }
    }
}

TEST_F(SessionBoundClientTest, ARefusedRenewalEndsTheSessionUntilTheNextSignIn) {
    signIn();
    server_.tokens().expireAccessTokens();
    server_.enqueue("POST", QStringLiteral("/auth/refresh"),
                    FakeReply::failure(401, QStringLiteral("expiré")));

    // The call that found it out still gets its own 401.
    const auto refused = await(api_->get(QStringLiteral("/equipements")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().statusCode(), 401);
    EXPECT_FALSE(gate_->isOpen());

    server_.clearRequests();
    const auto after = await(api_->get(QStringLiteral("/equipements")));
    ASSERT_FALSE(after.has_value());
    EXPECT_TRUE(after.error().isSessionEnded());
    EXPECT_TRUE(server_.requests().isEmpty());

    gate_->begin();
    rebuild();
    signIn();
    EXPECT_TRUE(await(api_->get(QStringLiteral("/equipements"))).has_value());
    EXPECT_EQ(server_.requests().size(), 1);
}
