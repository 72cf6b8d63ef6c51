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
        // This run's copy goes; the keyring could not be asked, so the deletion is not claimed.
        EXPECT_FALSE(await(store.remove(QStringLiteral("auth_token"))).has_value());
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

TEST(KeychainSecureStore, ADeletionTheKeyringCouldNotTakeIsReportedEvenBeforeItEverAnswered) {
    // An unreachable keyring may still hold the session of an earlier run: a deletion it did not
    // take is never reported done, whether or not this run has already fallen back to memory.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus");
    struct Case {
        const char* name;
        bool usedFirst;  // a read first, which finds the keyring missing
    };
    const Case cases[] = {{"first thing of the run", false}, {"after a fall-back", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeychainSecureStore store(QStringLiteral("korvane-test"), 2s);
        if (c.usedFirst) {
            EXPECT_EQ(*await(store.read(QStringLiteral("auth_user_session"))), std::nullopt);
        }
        const Result<void> removed = await(store.remove(QStringLiteral("auth_user_session")));
        ASSERT_FALSE(removed.has_value());
        EXPECT_EQ(removed.error().message(),
                  QStringLiteral("Suppression refusée par le trousseau"));
        EXPECT_FALSE(store.usesKeyring());
    }
}

// The keyring's libraries come with the keyring module, loaded by the first operation. Without
// the module the store behaves as without a keyring, the warning naming the module, and a
// deletion answers the module's failure: nothing could be deleted.
TEST(KeychainSecureStore, WithoutItsModuleTheSessionLivesForThisRunOnly) {
    LogCapture log;
    KeychainSecureStore store(QStringLiteral("korvane-test"), 2s,
                              OnDemandModule(QStringLiteral("/nonexistent/libkorvane_keyring.so")));
    ASSERT_TRUE(
        await(store.write(QStringLiteral("auth_token"), QStringLiteral("t-1"))).has_value());
    EXPECT_FALSE(store.usesKeyring());
    EXPECT_EQ(*await(store.read(QStringLiteral("auth_token"))), QStringLiteral("t-1"));
    const Result<void> removed = await(store.remove(QStringLiteral("auth_token")));
    ASSERT_FALSE(removed.has_value());
    EXPECT_TRUE(removed.error().message().startsWith(
        QStringLiteral("Module libkorvane_keyring.so indisponible")))
        << removed.error().message().toStdString();
    EXPECT_EQ(*await(store.read(QStringLiteral("auth_token"))), std::nullopt);
    const QStringList warnings = log.tagged(QStringLiteral("AUTH"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("libkorvane_keyring.so")))
        << warnings[0].toStdString();
}

TEST(KeychainSecureStore, TheKeyringModuleIsMappedOnlyByTheFirstOperation) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus");
    const auto mapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqt6keychain");
    };
    KeychainSecureStore store(QStringLiteral("korvane-test"), 2s);
    EXPECT_FALSE(mapped());
    (void)await(store.read(QStringLiteral("auth_token")));
    EXPECT_TRUE(mapped());
}

}  // namespace
