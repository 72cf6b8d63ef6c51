/*
 * Runs the built korvane_fake_server program as a child process and checks it from outside, by its
 * files, its output and its exit code. The first test waits for the URL file, puts the URL and the
 * bundle path in the environment, signs in and lists users with the real client, then ends the
 * server with terminate(). The second runs the program with --routes and checks the printed table.
 * Both need the program to sit in the same directory as the test executable.
 */
#include "core/network/api_config.h"
#include "core/network/api_envelope.h"
#include "core/network/network_providers.h"
#include "core/providers/provider_container.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/token_storage_providers.h"
#include "features/auth/data/user_session_model.h"
#include "support/coro.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program that scripts/run starts, reached the way the application reaches it: through the
// two environment variables and the real providers.
TEST(FakeServerProgram, TheApplicationSignsInAndReadsUsersThroughTheEnvironmentOverrides) {
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("bundle.pem"));
    const QString urlFile = dir.filePath(QStringLiteral("url"));
    QProcess server;
    server.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvane_fake_server"),
                 {QStringLiteral("--bundle"), bundle, QStringLiteral("--url-file"), urlFile});
    ASSERT_TRUE(server.waitForStarted());
    // The program writes this file after it has begun to listen and after the bundle, so content
    // here means both are ready. QFile::size() is 0 while the file does not exist, which keeps the
    // wait going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(urlFile).size() > 0; }, 10000));
    QFile url(urlFile);
    ASSERT_TRUE(url.open(QIODevice::ReadOnly));
    // The program ends the URL with a newline, which must not reach the variable.
    qputenv("KORVANE_API_BASE_URL", url.readAll().trimmed());
    qputenv("KORVANE_API_CA_BUNDLE", QFile::encodeName(bundle));

    ProviderContainer container;
    container.overrideWithValue<SecureStore>(secureStoreProvider,
                                             std::make_shared<InMemorySecureStore>());
    EXPECT_EQ(ApiConfig::current().trustedCertificates.size(), 2);
    const auto api = container.read(apiClientProvider);

    const auto login = await(api->post(
        QStringLiteral("/auth/login"),
        QJsonValue(QJsonObject{{QStringLiteral("email"), QStringLiteral("admin@korvane.example")},
                               {QStringLiteral("password"), QStringLiteral("Korvane2025!")}})));
    ASSERT_TRUE(login.has_value()) << login.error().toString().toStdString();
    const auto session =
        UserSessionModel::fromJson(AuthAnswer(ApiEnvelope::read(login->body)->data));
    ASSERT_TRUE(session.has_value());
    EXPECT_TRUE(session->isValid());
    EXPECT_EQ(session->role, QStringLiteral("admin_national"));

    const auto storage = container.read(tokenStorageProvider);
    // The login was posted straight through the client, so the test stores the tokens itself
    // before it asks for the users.
    ASSERT_TRUE(await(storage->writeAccessToken(session->token)).has_value());
    ASSERT_TRUE(await(storage->writeRefreshToken(*session->refreshToken)).has_value());
    // With 2 rows per page, data holds 2 entries while the pagination total still counts the 12
    // seeded users.
    const auto users = await(
        api->get(QStringLiteral("/users"), {{QStringLiteral("page"), QStringLiteral("1")},
                                            {QStringLiteral("per_page"), QStringLiteral("2")}}));
    ASSERT_TRUE(users.has_value()) << users.error().toString().toStdString();
    const auto envelope = ApiEnvelope::read(users->body);
    ASSERT_TRUE(envelope && envelope->success);
    EXPECT_EQ(envelope->data.size(), 2);
    EXPECT_EQ(envelope->pagination->total, 12);

    // On Unix terminate() sends SIGTERM; the program's handler turns it into
    // QCoreApplication::quit(), so it ends normally with code 0. Without the handler the signal
    // would kill it and exitStatus() would be CrashExit.
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(5000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
}

// The route table a feature author reads to see what the seeded world answers.
TEST(FakeServerProgram, RoutesPrintsEachSeededRouteOnceSortedByPatternAndExits) {
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korvane_fake_server"),
                  {QStringLiteral("--routes")});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(program.readAllStandardOutput()).split(u'\n')) {
        if (!line.isEmpty()) {
            rows.append(line.split(u' ', Qt::SkipEmptyParts));
        }
    }
    ASSERT_FALSE(rows.isEmpty());
    QStringList keys;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 4) << row.join(u' ').toStdString();
        // The pattern comes first in the key, so the sort goes by pattern and then by method:
        // "/users/:id GET" comes before "/users/export GET", as ':' sorts before 'e'.
        keys.append(row[1] + u' ' + row[0]);
    }
    QStringList sorted = keys;
    sorted.sort();
    EXPECT_EQ(keys, sorted);
    // removeDuplicates() returns how many entries it dropped and changes keys, so it runs after
    // the order has been compared.
    EXPECT_EQ(keys.removeDuplicates(), 0);
    for (const QStringList& expected :
         {QStringList{"POST", "/auth/login", "-", "auth"},
          QStringList{"GET", "/health", "-", "shell"},
          QStringList{"GET", "/users/:id", "-", "users"},
          QStringList{"GET", "/users/export", "-", "users"},
          QStringList{"GET", "/uploads/:folder/:name", "-", "uploads"}}) {
        EXPECT_TRUE(rows.contains(expected)) << expected.join(u' ').toStdString();
    }
}

}  // namespace
