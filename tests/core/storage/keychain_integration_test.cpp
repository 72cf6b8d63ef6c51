// Runs under run_with_keyring.sh: a private D-Bus session with an unlocked gnome-keyring.
#include "core/storage/keychain_secure_store.h"
#include "support/coro.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Two stores built one after the other on the same service name stand for two runs of the
// application: what the first writes, the second must read from the keyring, since they share no
// memory.
TEST(KeychainSecureStoreIntegration, SecretsSurviveANewStoreAndCanBeRemoved) {
    if (qEnvironmentVariable("KORVANE_KEYRING_TEST") != u"1") {
        GTEST_SKIP() << "needs the private keyring of run_with_keyring.sh";
    }
    LogCapture log;
    // A fresh UUID for each run keeps the entry apart from whatever an aborted run left behind, so
    // the first read below can expect nothing.
    const QString service =
        QStringLiteral("korvane-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        KeychainSecureStore store(service, 10s);
        EXPECT_EQ(*await(store.read(QStringLiteral("auth_token"))), std::nullopt);
        ASSERT_TRUE(await(store.write(QStringLiteral("auth_token"), QStringLiteral("access-1")))
                        .has_value());
        EXPECT_TRUE(store.usesKeyring());
    }
    KeychainSecureStore nextRun(service, 10s);
    EXPECT_EQ(*await(nextRun.read(QStringLiteral("auth_token"))), QStringLiteral("access-1"));
    ASSERT_TRUE(await(nextRun.remove(QStringLiteral("auth_token"))).has_value());
    // Removing an entry that is already gone still succeeds, so callers need not check for it
    // first.
    ASSERT_TRUE(await(nextRun.remove(QStringLiteral("auth_token"))).has_value());
    EXPECT_EQ(*await(nextRun.read(QStringLiteral("auth_token"))), std::nullopt);
    EXPECT_TRUE(nextRun.usesKeyring());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
}

}  // namespace
