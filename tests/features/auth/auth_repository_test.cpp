/*
 * Runs the authentication repository against a scripted local HTTP server and checks three things
 * a caller can observe: the returned result, what is left in the storage, and the lines logged
 * under the AUTH tag. A test usually seeds the storage or signs in first, scripts the server's
 * reply, then awaits the repository call, so a reply must be queued before the call that consumes
 * it. Repositories come from a container built over the fixture's store, and building a second
 * container stands in for a restart of the application. The connectivity flag decides whether
 * restoring a session contacts the server, and several tests switch it off and on again to load a
 * session without spending a scripted reply.
 */
#include "core/network/http_api_client.h"
#include "features/auth/auth_fixture.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Adds nothing to the fixture; the derived type gives these tests a suite name of their own.
class AuthRepositoryTest : public AuthFixture {};

// Builds the user part of an answer, without tokens or permissions. Tests that need those insert
// them, so an absent key stays distinguishable from an empty value.
QJsonObject userJson(int id, const QString& role) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("email"), QStringLiteral("awa.kouassi@korvane.example")},
                       {QStringLiteral("nom"), QStringLiteral("Kouassi")},
                       {QStringLiteral("prenom"), QStringLiteral("Awa")},
                       {QStringLiteral("role_code"), role}};
}

// Shared by the two ways a refresh ends in an auth failure here: the server refuses the refresh
// token, or there is none to send.
const QString kExpired = QStringLiteral("Session expirée. Veuillez vous reconnecter.");

// Each row signs in over an already stored session, which shows both how a refusal is translated
// and whether it costs the user that earlier session. Of these refusals, the 401 alone empties the
// storage.
TEST_F(AuthRepositoryTest, ServerRefusalsBecomeTheUsersFailures) {
    struct Case {
        const char* name;
        FakeReply reply;
        FailureKind kind;
        QString message;
        // Stays empty except for the 422 that carries an errors object; a 422 without one is still
        // a validation failure.
        FieldErrors fields;
        // When false, the row demands that the earlier access token is still in place, not merely
        // that something remains stored.
        bool clearsStorage;
    };
    // Mixes the two shapes a field's errors can take. The array under email gives a list of two
    // texts, while the single string under password becomes a list of one, so readers of the
    // failure handle lists in both cases.
    const QJsonObject fieldErrors{
        {QStringLiteral("email"),
         QJsonArray{QStringLiteral("Email inconnu"), QStringLiteral("Compte bloqué")}},
        {QStringLiteral("password"), QStringLiteral("Trop court")}};
    // Server texts are trimmed, so " Identifiants invalides " is expected without its outer
    // spaces, and a missing text or a body that is not JSON falls back to "Erreur serveur". The
    // 429 row discards "Slow down" for a fixed sentence. A 200 status is not enough for success:
    // the flag must be a JSON boolean, so the text "true" is refused even with a user in data.
    const Case cases[] = {
        {"401 with the server's text",
         FakeReply::failure(401, QStringLiteral(" Identifiants invalides ")),
         FailureKind::auth,
         QStringLiteral("Identifiants invalides"),
         {},
         true},
        {"403",
         FakeReply::failure(403, QStringLiteral("Compte désactivé")),
         FailureKind::auth,
         QStringLiteral("Compte désactivé"),
         {},
         false},
        {"403 without a text",
         FakeReply::json(403, QJsonObject{}),
         FailureKind::auth,
         QStringLiteral("Erreur serveur"),
         {},
         false},
        {"422 with field lists and single texts",
         FakeReply::failure(422, QStringLiteral("Données invalides"), fieldErrors),
         FailureKind::validation, QStringLiteral("Données invalides"),
         FieldErrors{{QStringLiteral("email"),
                      {QStringLiteral("Email inconnu"), QStringLiteral("Compte bloqué")}},
                     {QStringLiteral("password"), {QStringLiteral("Trop court")}}},
         false},
        {"422 without errors",
         FakeReply::failure(422, QStringLiteral("Données invalides")),
         FailureKind::validation,
         QStringLiteral("Données invalides"),
         {},
         false},
        {"429 has a fixed text",
         FakeReply::failure(429, QStringLiteral("Slow down")),
         FailureKind::auth,
         QStringLiteral("Trop de tentatives. Veuillez réessayer plus tard."),
         {},
         false},
        {"500",
         FakeReply::failure(500, QStringLiteral("Base indisponible")),
         FailureKind::server,
         QStringLiteral("Base indisponible"),
         {},
         false},
        {"500 whose body is not JSON",
         FakeReply::raw(500, "<html>oops</html>", "text/html"),
         FailureKind::server,
         QStringLiteral("Erreur serveur"),
         {},
         false},
        {"200 with success false",
         FakeReply::json(200, QJsonObject{{QStringLiteral("success"), false},
                                          {QStringLiteral("message"),
                                           QStringLiteral("  Compte en attente  ")}}),
         FailureKind::server,
         QStringLiteral("Compte en attente"),
         {},
         false},
        {"200 with success false and no text",
         FakeReply::json(200, QJsonObject{{QStringLiteral("success"), false}}),
         FailureKind::server,
         QStringLiteral("Erreur serveur"),
         {},
         false},
        {"success given as text",
         FakeReply::json(200, QJsonObject{{QStringLiteral("success"), QStringLiteral("true")},
                                          {QStringLiteral("data"), userJson(1, "admin_national")}}),
         FailureKind::server,
         QStringLiteral("Erreur serveur"),
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again for each row because the 401 row empties the storage; without this the 403
        // row after it would find no token to compare.
        storeSession(session());
        server().enqueue("POST", QStringLiteral("/auth/login"), c.reply);
        const Result<UserSession> answer = await(repository()->login(
            QStringLiteral("admin@korvane.example"), QStringLiteral("secret1")));
        // A fatal assertion, since the lines below read the error, which exists only when there is
        // no value. It leaves the whole test, so later rows do not run after a failure here.
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind(), c.kind);
        EXPECT_EQ(answer.error().message(), c.message);
        EXPECT_EQ(answer.error().fieldErrors(), c.fields);
        // The emptying is polled for up to 2000 ms, so the test does not require it to be finished
        // when the login answer arrives. The opposite case is checked at once.
        if (c.clearsStorage) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return storageEmpty(); }, 2000));
        } else {
            EXPECT_EQ(stored("auth_token"), QStringLiteral("access-stored"));
        }
    }
}

// Separates two malformed successes. An envelope whose user cannot be used gets the "invalid
// response" text, while a body that is not even an object gets the general connection text. Both
// are server failures, but each has its own log line, which tells a maintainer which stage
// rejected the answer.
TEST_F(AuthRepositoryTest, AnswersThatDoNotFitAreLoggedAndGiveTheirOwnTexts) {
    struct Case {
        const char* name;
        FakeReply reply;
        QString message;
        QString logLine;
    };
    const Case cases[] = {
        {"a user without id",
         FakeReply::envelope(
             QJsonObject{{QStringLiteral("user"),
                          QJsonObject{{QStringLiteral("email"), QStringLiteral("a@b.fr")}}},
                         {QStringLiteral("token"), QStringLiteral("t")}}),
         QStringLiteral("Réponse du serveur invalide. Veuillez réessayer."),
         QStringLiteral("Réponse de login au format inattendu")},
        {"a body that is not an object", FakeReply::json(200, QJsonArray{1, 2}),
         QStringLiteral("Erreur de connexion. Veuillez réessayer."),
         QStringLiteral("Erreur inattendue pendant le login")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the call and scoped to one row, so the line logged by the login falls
        // within its lifetime.
        LogCapture log;
        server().enqueue("POST", QStringLiteral("/auth/login"), c.reply);
        const Result<UserSession> answer = await(repository()->login(
            QStringLiteral("admin@korvane.example"), QStringLiteral("secret1")));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind(), FailureKind::server);
        EXPECT_EQ(answer.error().message(), c.message);
        // Compares the complete list, so a second AUTH line would fail the test just as a missing
        // one would.
        EXPECT_EQ(log.tagged(QStringLiteral("AUTH")), QStringList{c.logLine});
        // No session was seeded here, so anything found would have been written from the rejected
        // answer.
        EXPECT_TRUE(storageEmpty());
    }
}

// Provokes transport failures for real instead of building error objects, so the path from the
// socket to the user's sentence is covered. They all arrive as server failures and differ in their
// text.
TEST_F(AuthRepositoryTest, ClientErrorKindsGiveTheirTexts) {
    struct Case {
        const char* name;
        // Options and script are callables so that building the table has no side effects. The
        // loop runs them row by row, script first; otherwise the handshake stall would already
        // affect the rows around it.
        std::function<HttpTransportOptions()> options;
        std::function<void()> script;
        QString message;
    };
    // The two timeout rows swap the same limits, 300ms with 5s and 5s with 300ms. The phase under
    // test gets the short limit and the other gets 5 s, so that the wrong timeout cannot fire
    // first and produce the other text.
    const Case cases[] = {
        {"server unreachable", [this] { return serverDown(); }, [] {},
         QStringLiteral("Impossible de joindre le serveur KORVANE. Vérifiez que le serveur est "
                        "démarré et accessible.")},
        {"no TLS handshake in time", [this] { return loopbackOptions(server(), 300ms, 5s); },
         [this] { server().setStallHandshakes(true); },
         QStringLiteral("Le serveur ne répond pas (délai d'attente dépassé). Vérifiez que le "
                        "serveur KORVANE est bien démarré.")},
        {"no answer in time", [this] { return loopbackOptions(server(), 5s, 300ms); },
         [this] {
             // Undoes the stall left by the previous row. The handshake has to complete here,
             // because the row is about a request that is accepted and then never answered.
             server().setStallHandshakes(false);
             server().enqueue("POST", QStringLiteral("/auth/login"), FakeReply::neverAnswer());
         },
         QStringLiteral("Temps d'attente de la réponse dépassé. Vérifiez votre connexion ou "
                        "réessayez.")},
        {"a certificate neither trusted nor pinned",
         [this] {
             // Both lists passed to the pinning are built from the same certificate, which must
             // differ from the one the server presents. If they matched, the handshake would
             // succeed and the row would lose its failure.
             HttpTransportOptions options = loopbackOptions(server());
             options.pinning = std::make_shared<CertificatePinning>(
                 QList<QSslCertificate>{TestCertificates::instance().unpinned().certificate},
                 QList<QByteArray>{TestCertificates::instance().unpinned().sha256});
             return options;
         },
         [] {},
         QStringLiteral("Le certificat de sécurité du serveur n'est pas valide. La validation "
                        "stricte des certificats est activée par défaut ; les certificats "
                        "auto-signés ne sont acceptés qu'en développement.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        // The transport options are fixed when a container is built, so each row needs its own.
        auto container = makeContainer(c.options());
        const Result<UserSession> answer =
            await(container->read(authRepositoryProvider)
                      ->login(QStringLiteral("admin@korvane.example"), QStringLiteral("secret1")));
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind(), FailureKind::server);
        EXPECT_EQ(answer.error().message(), c.message);
    }
}

// Feeds error objects straight to the translation, without any request. An unknown error with a
// message has it appended to a fixed prefix; with an empty message it becomes a different
// sentence, so no text ends in a dangling colon.
TEST_F(AuthRepositoryTest, CancelledAndOtherClientErrorsGiveTheirTexts) {
    struct Case {
        ApiErrorKind kind;
        QString message;
        QString expected;
    };
    const Case cases[] = {
        {ApiErrorKind::cancel, QString(), QStringLiteral("Requête annulée")},
        {ApiErrorKind::unknown, QStringLiteral("Jeton d'accès illisible"),
         QStringLiteral("Erreur de connexion au serveur KORVANE : Jeton d'accès illisible")},
        {ApiErrorKind::unknown, QString(), QStringLiteral("Erreur réseau inattendue")},
    };
    // Needed because the translation is called on the implementation type. The cast has no
    // run-time check, so it relies on the fixture's provider really supplying an
    // AuthRepositoryImpl.
    auto impl = std::static_pointer_cast<AuthRepositoryImpl>(repository());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        ApiError error;
        error.kind = c.kind;
        error.message = c.message;
        const Failure failure = impl->handleClientError(error);
        EXPECT_EQ(failure.kind(), FailureKind::server);
        EXPECT_EQ(failure.code(), FailureCode::server);
        EXPECT_EQ(failure.message(), c.expected);
    }
}

// Unlike restoring a session, signing in ignores the connectivity flag: with the flag off, one
// login request must still reach the server.
TEST_F(AuthRepositoryTest, ASignInIsAttemptedWhateverThePlatformSaysOfTheNetwork) {
    // The platform's report never changed after a start without network: the server answers.
    FakeSeedData::install(server());
    connectivity_->setOnline(false);
    const Result<UserSession> answer = await(repository()->login(
        QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    // The streamed error text is evaluated only when the assertion fails, so reading the error
    // here does not touch a successful result.
    ASSERT_TRUE(answer.has_value()) << answer.error().message().toStdString();
    EXPECT_EQ(server().requestsTo("POST", QStringLiteral("/auth/login")).size(), 1);

    // Really without network: the outcome says why.
    auto down = makeContainer(serverDown());
    const Result<UserSession> failed =
        await(down->read(authRepositoryProvider)
                  ->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    ASSERT_FALSE(failed.has_value());
    // Compares just the start of the sentence; the complete text is pinned down by the table of
    // client errors.
    EXPECT_TRUE(failed.error().message().startsWith(QStringLiteral("Impossible de joindre")))
        << failed.error().message().toStdString();
}

// Checks that a sign-in is written in three places that must agree: the access token, the refresh
// token and the full session record.
TEST_F(AuthRepositoryTest, ASignInIsKeptInTheStorageAndSurvivesARestart) {
    FakeSeedData::install(server());
    const Result<UserSession> signedIn = await(repository()->login(
        QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(stored("auth_token"), signedIn->token);
    EXPECT_EQ(stored("auth_refresh_token"), signedIn->refreshToken);
    EXPECT_EQ(storedSession(), *signedIn);

    // The next run restores it, permissions read again from the server.
    auto next = makeContainer();
    // The new container's repository has never seen the login, so what it returns must come from
    // the storage. The single verification request counted below shows that the permissions were
    // asked for again.
    const std::optional<UserSession> restored =
        await(next->read(authRepositoryProvider)->getCurrentUser());
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->id, 1);
    EXPECT_EQ(restored->token, signedIn->token);
    EXPECT_EQ(server().requestsTo("GET", QStringLiteral("/auth/verify")).size(), 1);
}

// With the flag off, the stored record is returned unchanged and the verification is skipped
// altogether, rather than tried and allowed to fail.
TEST_F(AuthRepositoryTest, RestoreWithoutNetworkUsesTheStoredSessionWithoutARequest) {
    const UserSession kept = session();
    storeSession(kept);
    connectivity_->setOnline(false);
    const std::optional<UserSession> restored = await(repository()->getCurrentUser());
    EXPECT_EQ(restored, kept);
    EXPECT_TRUE(server().requests().isEmpty());
}

// The scripted answer carries a permission of its own, so using it, even late, would make the
// restored or stored session differ from the original.
TEST_F(AuthRepositoryTest, AVerificationSlowerThanTheLimitKeepsTheStoredSessionAndLogsOneLine) {
    const UserSession kept = session();
    storeSession(kept);
    server().enqueue("GET", QStringLiteral("/auth/verify"),
                     FakeReply::envelope(QJsonObject{{QStringLiteral("permissions"),
                                                      QJsonArray{QStringLiteral("tout")}}})
                         .after(3s));
    // The second argument limits the wait for the verification to 300 ms, far below the 3 s the
    // server takes to answer.
    auto container = makeContainer({}, 300ms);
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    const std::optional<UserSession> restored =
        await(container->read(authRepositoryProvider)->getCurrentUser());
    // The bound lies between the 300 ms limit and the 3 s delay: a restore that waited for the
    // answer would exceed it, while a slow machine still has about 1.7 s to spare.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(restored, kept);
    EXPECT_EQ(log.tagged(QStringLiteral("AUTH")),
              QStringList{QStringLiteral(
                  "Rafraîchissement des permissions impossible, session locale conservée")});
    EXPECT_EQ(storedSession(), kept);
}

// An empty list and a missing list both mean "keep what is stored"; only a list with content
// replaces the permissions. An answer without permissions therefore cannot strip the user of
// existing rights.
TEST_F(AuthRepositoryTest, TheVerificationAnswerDecidesWhetherPermissionsAreRenewed) {
    struct Case {
        const char* name;
        QJsonValue permissions;
        QStringList expected;
    };
    const Case cases[] = {
        {"new permissions",
         QJsonArray{QStringLiteral("a.lire"), QStringLiteral("b.ecrire")},
         {QStringLiteral("a.lire"), QStringLiteral("b.ecrire")}},
        {"an empty list", QJsonArray{}, {QStringLiteral("equipements.lire")}},
        {"no permissions at all",
         QJsonValue(QJsonValue::Undefined),
         {QStringLiteral("equipements.lire")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserSession kept = session();
        storeSession(kept);
        // The client renewed the access token since the session record was written.
        store_->setValue(QStringLiteral("auth_token"), QStringLiteral("access-renewed"));
        QJsonObject answer = userJson(7, QStringLiteral("admin_national"));
        // Undefined in the table means that the key is left out of the answer, which is a
        // different case from sending an empty array.
        if (!c.permissions.isUndefined()) {
            answer.insert(QStringLiteral("permissions"), c.permissions);
        }
        server().enqueue("GET", QStringLiteral("/auth/verify"), FakeReply::envelope(answer));
        // A new container per row makes the session come from the storage just written, not from a
        // repository that already restored the previous row's.
        auto container = makeContainer();
        const std::optional<UserSession> restored =
            await(container->read(authRepositoryProvider)->getCurrentUser());
        ASSERT_TRUE(restored.has_value());
        EXPECT_EQ(restored->permissions, c.expected);
        // Derived from the table: ["a.lire", "b.ecrire"] differs from the stored
        // ["equipements.lire"] and counts as renewed, while the other two rows expect the stored
        // list and do not.
        const bool renewed = c.expected != kept.permissions;
        // A renewed session must take "access-renewed" from the token entry, because the record
        // still holds the older token and writing that back would undo the client's renewal.
        // Without new permissions the record is returned and left exactly as it was.
        EXPECT_EQ(restored->token, renewed ? QStringLiteral("access-renewed") : kept.token);
        EXPECT_EQ(storedSession(), renewed ? *restored : kept);
    }
}

TEST_F(AuthRepositoryTest, AStoredSessionThatCannotBeReadIsClearedAndLogged) {
    // Four ways to be unreadable: plain text, valid JSON of the wrong type, an object cut off
    // before its closing brace, and an empty text.
    const char* const texts[] = {"pas du JSON", "[1, 2]", R"({"email":"a@b.fr"})", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        storeSession(session());
        store_->setValue(QStringLiteral("auth_user_session"), QString::fromUtf8(text));
        auto container = makeContainer();
        LogCapture log;
        const std::optional<UserSession> restored =
            await(container->read(authRepositoryProvider)->getCurrentUser());
        EXPECT_FALSE(restored.has_value());
        // The token entries were intact and only the record was damaged, yet they must go too, so
        // that no token outlives the session it belonged to.
        EXPECT_TRUE(storageEmpty());
        EXPECT_EQ(log.tagged(QStringLiteral("AUTH")),
                  QStringList{QStringLiteral("Session corrompue, nettoyage de la session locale")});
    }
    // Checked after the loop for the four rows together: an unreadable record is dropped before
    // any verification is sent.
    EXPECT_TRUE(server().requests().isEmpty());
}

TEST_F(AuthRepositoryTest, ARefusedRefreshEndsTheSession) {
    // The shared refresher empties the storage on both answers.
    for (const int status : {401, 400}) {
        SCOPED_TRACE(status);
        storeSession(session());
        auto container = makeContainer();
        // The local name hides the fixture's function, so the calls in this row go to one
        // repository instance from its own container.
        auto repository = container->read(authRepositoryProvider);
        // Restoring while offline loads the session without a verification request. The flag goes
        // back on before the refresh, so the first request is the one being tested.
        connectivity_->setOnline(false);
        ASSERT_TRUE(await(repository->getCurrentUser()).has_value());
        connectivity_->setOnline(true);
        server().enqueue("POST", QStringLiteral("/auth/refresh"),
                         FakeReply::failure(status, QStringLiteral("Refresh invalide")));
        const Result<UserSession> answer = await(repository->refreshToken());
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind(), FailureKind::auth);
        EXPECT_EQ(answer.error().message(), kExpired);
        EXPECT_TRUE(storageEmpty());
        // Asks the same repository again: the session must be gone from its memory as well as from
        // the storage.
        EXPECT_FALSE(await(repository->getCurrentUser()).has_value());
    }
}

TEST_F(AuthRepositoryTest, WithoutARefreshTokenNothingIsSent) {
    UserSession kept = session();
    kept.refreshToken.reset();
    storeSession(kept);
    // A restore made offline sends nothing, so any request recorded below could only come from the
    // refresh itself.
    connectivity_->setOnline(false);
    const Result<UserSession> answer = await(repository()->refreshToken());
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().kind(), FailureKind::auth);
    EXPECT_EQ(answer.error().message(), kExpired);
    EXPECT_TRUE(server().requests().isEmpty());
}

// A success without a usable token is a server failure, not an auth failure, so the user stays
// signed in. The second answer reuses the same repository and works only because the first left
// the session alone.
TEST_F(AuthRepositoryTest, ARefreshAnsweredWithoutATokenKeepsTheCurrentSession) {
    const UserSession kept = session();
    storeSession(kept);
    connectivity_->setOnline(false);
    ASSERT_TRUE(await(repository()->getCurrentUser()).has_value());
    connectivity_->setOnline(true);
    // One answer lacks the token key but brings a new refresh token, which must not be stored on
    // its own; the other has the key with an empty text.
    const QJsonObject answers[] = {
        QJsonObject{{QStringLiteral("refresh_token"), QStringLiteral("refresh-new")}},
        QJsonObject{{QStringLiteral("token"), QString()}},
    };
    for (const QJsonObject& data : answers) {
        server().enqueue("POST", QStringLiteral("/auth/refresh"), FakeReply::envelope(data));
        LogCapture log;
        const Result<UserSession> answer = await(repository()->refreshToken());
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().kind(), FailureKind::server);
        EXPECT_EQ(
            answer.error().message(),
            QStringLiteral("Erreur lors du rafraîchissement de la session. Veuillez réessayer."));
        EXPECT_EQ(log.tagged(QStringLiteral("AUTH")).size(), 1);
        EXPECT_EQ(await(repository()->getCurrentUser()), kept);
        EXPECT_EQ(stored("auth_token"), kept.token);
        EXPECT_EQ(storedSession(), kept);
    }
}

TEST_F(AuthRepositoryTest, ARefreshRenewsTheTokensOfTheCurrentSession) {
    FakeSeedData::install(server());
    const Result<UserSession> signedIn = await(repository()->login(
        QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    ASSERT_TRUE(signedIn.has_value());
    const Result<UserSession> renewed = await(repository()->refreshToken());
    ASSERT_TRUE(renewed.has_value()) << renewed.error().message().toStdString();
    // Both tokens must change while the user stays the same. The new pair then has to appear in
    // the two token entries and in the session record, or a restart would use a spent refresh
    // token.
    EXPECT_NE(renewed->token, signedIn->token);
    EXPECT_NE(renewed->refreshToken, signedIn->refreshToken);
    EXPECT_EQ(renewed->id, signedIn->id);
    EXPECT_EQ(stored("auth_token"), renewed->token);
    EXPECT_EQ(stored("auth_refresh_token"), renewed->refreshToken);
    EXPECT_EQ(storedSession(), *renewed);
}

TEST_F(AuthRepositoryTest, TheRepositorysRefreshAndTheClientsShareOneRefresh) {
    server().setRequireToken(true);
    server().on("GET", QStringLiteral("/equipements"), FakeReply::envelope(QJsonArray{}));
    // A slow refresh, so that the feature call's 401 arrives while it runs.
    server().on("POST", QStringLiteral("/auth/refresh"), [this](const RecordedRequest& r) {
        return server().tokens().refresh(r).after(300ms);
    });
    // The tokens come from the server's own authority, since the server now requires a valid one
    // and would not know those of a default session.
    const FakeTokenAuthority::Tokens tokens = server().tokens().issue();
    UserSession signedIn = session(7, QStringLiteral("admin_national"), tokens.access);
    signedIn.refreshToken = tokens.refresh;
    storeSession(signedIn);
    connectivity_->setOnline(false);
    ASSERT_TRUE(await(repository()->getCurrentUser()).has_value());
    connectivity_->setOnline(true);
    // Done once the session is loaded: from here on the access token earns a 401, while the
    // refresh token can still be exchanged.
    server().tokens().expireAccessTokens();

    // The timer's renewal and a 401 on a feature call at the same moment, with a rotating refresh
    // token: a second refresh would spend a used token and sign the user out.
    auto api = container().read(apiClientProvider);
    // Started but not awaited, so that it is in flight together with the refresh on the next line.
    // Awaiting it here would run the two one after the other and never make them meet.
    auto call = api->get(QStringLiteral("/equipements"));
    const Result<UserSession> renewed = await(repository()->refreshToken());
    const auto answer = await(std::move(call));
    ASSERT_TRUE(renewed.has_value()) << renewed.error().message().toStdString();
    ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    // The central check. Two independent refreshes would count 2, even if both calls happened to
    // succeed.
    EXPECT_EQ(server().tokens().refreshCount(), 1);
    EXPECT_EQ(stored("auth_token"), renewed->token);
    EXPECT_EQ(stored("auth_refresh_token"), renewed->refreshToken);
}

// Signing out is a local matter first: an unreachable server neither turns it into a failure nor
// leaves anything behind in the storage or in the repository.
TEST_F(AuthRepositoryTest, SignOutWithTheServerDownStillEndsTheSession) {
    storeSession(session());
    auto container = makeContainer(serverDown());
    auto repository = container->read(authRepositoryProvider);
    connectivity_->setOnline(false);
    ASSERT_TRUE(await(repository->getCurrentUser()).has_value());
    connectivity_->setOnline(true);

    const Result<void> answer = await(repository->logout());
    EXPECT_TRUE(answer.has_value());
    EXPECT_TRUE(storageEmpty());
    EXPECT_FALSE(await(repository->getCurrentUser()).has_value());
}

// Follows one account through the second step. The login already succeeds and stores its token
// although the code is still owed, so a caller must look at the two flags and not just at success.
TEST_F(AuthRepositoryTest, AnMfaStepKeepsItsTokenForTheResendCall) {
    FakeSeedData::install(server());
    const Result<UserSession> first = await(repository()->login(
        QStringLiteral("chef@korvane.example"), QStringLiteral("Korvane2025!")));
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->mfaRequired);
    EXPECT_FALSE(first->mfaVerified);
    EXPECT_EQ(stored("auth_token"), first->token);

    // The stored MFA token goes out, not the one given.
    ASSERT_TRUE(await(repository()->resendMfaCode(QStringLiteral("autre"))).has_value());
    const QList<RecordedRequest> resent =
        server().requestsTo("POST", QStringLiteral("/auth/mfa/resend"));
    // Must be fatal, because the next line indexes the list. The empty default for a missing
    // header makes that comparison fail instead of reading an absent value.
    ASSERT_EQ(resent.size(), 1);
    EXPECT_EQ(resent[0].header("Authorization").value_or(QByteArray()),
              QByteArrayLiteral("Bearer ") + first->token.toUtf8());

    // A wrong code must leave the step open: the verification after it uses the same token and
    // succeeds.
    const Result<UserSession> wrong =
        await(repository()->verifyMfa(QStringLiteral("000000"), first->token));
    ASSERT_FALSE(wrong.has_value());
    EXPECT_EQ(wrong.error().message(), QStringLiteral("Code invalide"));

    const Result<UserSession> verified =
        await(repository()->verifyMfa(QStringLiteral("123456"), first->token));
    ASSERT_TRUE(verified.has_value());
    EXPECT_TRUE(verified->mfaVerified);
    // The token entry and the record must both hold what the verification returned, since the
    // entry held the first step's token until now.
    EXPECT_EQ(stored("auth_token"), verified->token);
    EXPECT_EQ(storedSession(), *verified);
}

TEST_F(AuthRepositoryTest, AChangedPasswordClearsTheFlagAndKeepsRenewedTokens) {
    FakeSeedData::install(server());
    const Result<UserSession> signedIn = await(repository()->login(
        QStringLiteral("agent@korvane.example"), QStringLiteral("Temporaire1")));
    ASSERT_TRUE(signedIn.has_value());
    ASSERT_TRUE(signedIn->changerMdp);

    // A refused change comes first, and the later call still gives "Temporaire1" as the current
    // password, so the refusal must have changed nothing.
    const Result<void> refused = await(
        repository()->changePassword(QStringLiteral("mauvais1"), QStringLiteral("Nouveau2025")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message(), QStringLiteral("Mot de passe actuel incorrect"));

    // The client renews the access token on its own; the session written next must keep it.
    server().tokens().expireAccessTokens();
    const Result<void> changed = await(
        repository()->changePassword(QStringLiteral("Temporaire1"), QStringLiteral("Nouveau2025")));
    ASSERT_TRUE(changed.has_value()) << changed.error().message().toStdString();
    const std::optional<UserSession> now = await(repository()->getCurrentUser());
    ASSERT_TRUE(now.has_value());
    EXPECT_FALSE(now->changerMdp);
    // Clearing the flag rewrites the session. Had it been rewritten from the copy made at sign-in,
    // the old token would be back; it must differ from that one and match the token entry.
    EXPECT_NE(now->token, signedIn->token);
    EXPECT_EQ(now->token, stored("auth_token"));
    EXPECT_EQ(storedSession(), *now);
}

// Covers the merge of the server's fields into the session. "3" is read as the number 3 and the
// number 12 as the text "12"; an unparsable region and a null telephone keep the earlier values,
// whereas an empty avatar clears it.
TEST_F(AuthRepositoryTest, ReadingTheUserAgainTakesTheServersData) {
    QJsonObject answer = userJson(7, QStringLiteral("chef_service"));
    answer.insert(QStringLiteral("role_id"), QStringLiteral("3"));
    answer.insert(QStringLiteral("region_id"), QStringLiteral("pas un nombre"));
    answer.insert(QStringLiteral("structure_id"), 12);
    answer.insert(QStringLiteral("telephone"), QJsonValue::Null);
    answer.insert(QStringLiteral("avatar"), QString());
    answer.insert(QStringLiteral("permissions"), QJsonArray{QStringLiteral("x.lire")});
    server().enqueue("GET", QStringLiteral("/auth/verify"), FakeReply::envelope(answer));
    // These three fields get values beforehand so that keeping and clearing can be told apart; on
    // fields already empty both would look the same.
    UserSession before = session();
    before.avatar = QStringLiteral("/avatars/7.png");
    before.regionId = 4;
    before.telephone = QStringLiteral("+225 01");
    storeSession(before);
    auto container = makeContainer();
    auto repository = container->read(authRepositoryProvider);
    // The verification answer is queued once, so the restore has to happen offline or it would
    // consume the reply meant for the call under test.
    connectivity_->setOnline(false);
    ASSERT_TRUE(await(repository->getCurrentUser()).has_value());
    connectivity_->setOnline(true);

    const Result<UserSession> updated = await(repository->refreshCurrentUser());
    ASSERT_TRUE(updated.has_value()) << updated.error().message().toStdString();
    EXPECT_EQ(updated->role, QStringLiteral("chef_service"));
    EXPECT_EQ(updated->roleId, 3);
    EXPECT_EQ(updated->regionId, 4);
    EXPECT_EQ(updated->structureId, QStringLiteral("12"));
    EXPECT_EQ(updated->telephone, QStringLiteral("+225 01"));
    EXPECT_FALSE(updated->avatar.has_value());
    EXPECT_EQ(updated->permissions, QStringList{QStringLiteral("x.lire")});
    EXPECT_EQ(updated->token, before.token);
    EXPECT_EQ(storedSession(), *updated);
}

}  // namespace

namespace {

// Guards the order in which a sign-out and a pending read finish: an answer that arrives for an
// ended session must not write that session back.
TEST_F(AuthRepositoryTest, ASignOutDuringAReadOfTheUserIsNotUndoneByItsAnswer) {
    storeSession(session());
    connectivity_->setOnline(false);
    ASSERT_TRUE(await(repository()->getCurrentUser()).has_value());
    connectivity_->setOnline(true);
    server().enqueue("GET", QStringLiteral("/auth/verify"),
                     FakeReply::envelope(userJson(7, QStringLiteral("chef_service"))).after(300ms));

    // Left pending on purpose. The answer is held for 300 ms so that the sign-out can finish
    // first, and the read is awaited only afterwards.
    auto reading = repository()->refreshCurrentUser();
    ASSERT_TRUE(await(repository()->logout()).has_value());
    const Result<UserSession> answer = await(std::move(reading));
    ASSERT_FALSE(answer.has_value());
    // The late answer was a valid success, yet the caller gets an auth failure, because there is
    // no longer a session to update.
    EXPECT_EQ(answer.error().kind(), FailureKind::auth);
    EXPECT_TRUE(storageEmpty());
    EXPECT_FALSE(await(repository()->getCurrentUser()).has_value());
}

}  // namespace
