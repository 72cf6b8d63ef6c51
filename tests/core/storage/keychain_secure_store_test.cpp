#include "core/storage/keychain_secure_store.h"
#include "support/coro.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

bool anyFileUnderHomeContains(const QByteArray& needle) {
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) {
            return true;
        }
    }
    return false;
}

TEST(KeychainSecureStore, WithoutAKeyringTheSessionLivesForThisRunOnly) {
    // No session bus: whatever the machine has, this test never reaches a real keyring.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus");
    LogCapture log;
    const QString secret = QStringLiteral("access-token-3f9a");
    {
        KeychainSecureStore store(QStringLiteral("korvane-test"), 2s);
        ASSERT_TRUE(await(store.write(QStringLiteral("auth_token"), secret)).has_value());
        EXPECT_FALSE(store.usesKeyring());
        EXPECT_EQ(*await(store.read(QStringLiteral("auth_token"))), secret);
        EXPECT_EQ(*await(store.read(QStringLiteral("auth_refresh_token"))), std::nullopt);
        ASSERT_TRUE(await(store.remove(QStringLiteral("auth_token"))).has_value());
        EXPECT_EQ(*await(store.read(QStringLiteral("auth_token"))), std::nullopt);
        ASSERT_TRUE(await(store.write(QStringLiteral("auth_token"), secret)).has_value());
    }
    EXPECT_EQ(log.tagged(QStringLiteral("AUTH")).size(), 1);
    EXPECT_TRUE(log.lines().constFirst().contains(QStringLiteral("[WARNING]")));

    // The next run finds nothing, and nothing was written to a file instead.
    KeychainSecureStore nextRun(QStringLiteral("korvane-test"), 2s);
    EXPECT_EQ(*await(nextRun.read(QStringLiteral("auth_token"))), std::nullopt);
    EXPECT_FALSE(anyFileUnderHomeContains(secret.toUtf8()));
}

}  // namespace
