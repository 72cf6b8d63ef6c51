/*
 * Tests the one-time move of a session from the plain preferences file to the secure store. The
 * fixture builds the real chain, a caching token storage over a secure one over an in-memory
 * store, and runs the migration from a temporary INI file into it. Tests then look at both ends:
 * the store directly, below the cache, and the preferences, where the old keys must be gone and
 * the auth_storage_migrated_v2 flag set. The flag may be set only after a successful move, because
 * once it is true the old keys are not looked at again.
 */
#include "core/storage/legacy_session_migration.h"
#include "core/storage/caching_token_storage.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/secure_token_storage.h"
#include "core/storage/settings_preferences.h"
#include "support/coro.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The real preferences file, with a record of which keys were read.
class RecordingPreferences : public Preferences {
  public:
    explicit RecordingPreferences(const QString& path) : file_(path) {}

    // The key is noted before the file is asked, so a lookup that finds nothing counts too. Writes
    // and removals pass through unrecorded.
    QCoro::Task<std::optional<QString>> getString(QString key) override {
        reads.append(key);
        co_return co_await file_.getString(std::move(key));
    }
    QCoro::Task<std::optional<bool>> getBool(QString key) override {
        reads.append(key);
        co_return co_await file_.getBool(std::move(key));
    }
    QCoro::Task<Result<void>> setString(QString key, QString value) override {
        return file_.setString(std::move(key), std::move(value));
    }
    QCoro::Task<Result<void>> setBool(QString key, bool value) override {
        return file_.setBool(std::move(key), value);
    }
    QCoro::Task<Result<void>> remove(QString key) override { return file_.remove(std::move(key)); }

    // Keys in the order they were asked for, repeats included. The fixture's preference() and
    // flag() read through this object and add to the list as well, so compare it before calling
    // them.
    QStringList reads;

  private:
    SettingsPreferences file_;
};

// Only write() is replaced, so reads behave as on an empty store while each attempt to save a
// token comes back as a failure.
class FailingStore : public InMemorySecureStore {
  public:
    QCoro::Task<Result<void>> write(QString, QString) override {
        co_return fail(
            Failure(FailureKind::server, FailureCode::unknown, QStringLiteral("verrouillé")));
    }
};

class LegacySessionMigrationTest : public ::testing::Test {
  protected:
    // The ASSERT returns from this helper alone, not from the test that called it: the failure is
    // recorded but the test goes on.
    void givenPreferences(const QList<QPair<const char*, QString>>& values) {
        for (const auto& [key, value] : values) {
            ASSERT_TRUE(
                await(preferences_->setString(QString::fromLatin1(key), value)).has_value());
        }
    }
    std::optional<QString> preference(const char* key) {
        return await(preferences_->getString(QString::fromLatin1(key)));
    }
    std::optional<bool> flag() {
        return await(preferences_->getBool(QStringLiteral("auth_storage_migrated_v2")));
    }
    Result<void> migrate() { return await(migrateLegacySessionIfNeeded(preferences_, storage_)); }

    // Declared first because preferences_ takes its path from it during construction, and members
    // are built in order of declaration. It is also destroyed last, after the object using the
    // file.
    QTemporaryDir dir_;
    std::shared_ptr<RecordingPreferences> preferences_ =
        std::make_shared<RecordingPreferences>(dir_.filePath(QStringLiteral("preferences.ini")));
    // Shared with the token storage below, so a test can read what really reached the store
    // without going through the cache.
    std::shared_ptr<InMemorySecureStore> store_ = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<TokenStorage> storage_ =
        std::make_shared<CachingTokenStorage>(std::make_unique<SecureTokenStorage>(store_));
};

TEST_F(LegacySessionMigrationTest, ALegacySessionMovesToTheSecureStore) {
    givenPreferences({{"auth_token", QStringLiteral("access-1")},
                      {"auth_refresh_token", QStringLiteral("refresh-1")},
                      {"auth_user_session", QStringLiteral("{\"id\":4}")}});
    ASSERT_TRUE(migrate().has_value());
    EXPECT_EQ(store_->value(QStringLiteral("auth_token")), QStringLiteral("access-1"));
    EXPECT_EQ(store_->value(QStringLiteral("auth_refresh_token")), QStringLiteral("refresh-1"));
    EXPECT_EQ(store_->value(QStringLiteral("auth_user_session")), QStringLiteral("{\"id\":4}"));
    for (const char* key : {"auth_token", "auth_refresh_token", "auth_user_session"}) {
        EXPECT_FALSE(preference(key).has_value()) << key;
    }
    EXPECT_EQ(flag(), true);
}

// The access token decides. Without one, or with an empty one, nothing is moved and the leftovers
// are simply deleted; with one, an empty session text is left out rather than stored. In each case
// the old keys go and the flag is set, so the clean-up is not repeated.
TEST_F(LegacySessionMigrationTest, PartialOrEmptyLegacySessionsNeverStayInThePreferences) {
    struct Case {
        const char* name;
        QList<QPair<const char*, QString>> legacy;
        std::optional<QString> movedAccessToken;
        std::optional<QString> movedSession;
    };
    const Case cases[] = {
        {"a session without an access token",
         {{"auth_user_session", QStringLiteral("{\"token\":\"t\"}")},
          {"auth_refresh_token", QStringLiteral("refresh-1")}},
         std::nullopt,
         std::nullopt},
        {"an empty access token",
         {{"auth_token", QString()}, {"auth_user_session", QStringLiteral("{}")}},
         std::nullopt,
         std::nullopt},
        {"an access token alone",
         {{"auth_token", QStringLiteral("access-1")}, {"auth_user_session", QString()}},
         QStringLiteral("access-1"),
         std::nullopt},
        {"nothing at all", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, preferences and store in place of the fixture's, so
        // neither the flag nor a token of the previous case can decide this one.
        QTemporaryDir dir;
        preferences_ =
            std::make_shared<RecordingPreferences>(dir.filePath(QStringLiteral("preferences.ini")));
        store_ = std::make_shared<InMemorySecureStore>();
        storage_ =
            std::make_shared<CachingTokenStorage>(std::make_unique<SecureTokenStorage>(store_));
        givenPreferences(c.legacy);
        ASSERT_TRUE(migrate().has_value());
        EXPECT_EQ(store_->value(QStringLiteral("auth_token")), c.movedAccessToken);
        EXPECT_EQ(store_->value(QStringLiteral("auth_user_session")), c.movedSession);
        // Holds for the first case too, where a refresh token exists: without an access token it
        // is dropped, not moved.
        EXPECT_FALSE(store_->value(QStringLiteral("auth_refresh_token")).has_value());
        for (const char* key : {"auth_token", "auth_refresh_token", "auth_user_session"}) {
            EXPECT_FALSE(preference(key).has_value()) << key;
        }
        EXPECT_EQ(flag(), true);
    }
}

TEST_F(LegacySessionMigrationTest, OnceDoneOnlyTheFlagIsRead) {
    ASSERT_TRUE(
        await(preferences_->setBool(QStringLiteral("auth_storage_migrated_v2"), true)).has_value());
    // A token put there after the flag must be ignored: the store stays empty below.
    givenPreferences({{"auth_token", QStringLiteral("written-after")}});
    // From here the list holds only what the migration itself asks for.
    preferences_->reads.clear();
    ASSERT_TRUE(migrate().has_value());
    EXPECT_EQ(preferences_->reads, QStringList{QStringLiteral("auth_storage_migrated_v2")});
    EXPECT_FALSE(store_->value(QStringLiteral("auth_token")).has_value());
}

TEST_F(LegacySessionMigrationTest, AFailedMoveKeepsEverythingAndIsTriedAgain) {
    givenPreferences({{"auth_token", QStringLiteral("access-1")},
                      {"auth_user_session", QStringLiteral("{\"id\":4}")}});
    // The first attempt goes through a separate token storage ending in the failing store, but
    // over the same preferences file, so its effects there are what the second attempt finds.
    auto failing = std::make_shared<FailingStore>();
    EXPECT_FALSE(await(migrateLegacySessionIfNeeded(
                           preferences_, std::make_shared<CachingTokenStorage>(
                                             std::make_unique<SecureTokenStorage>(failing))))
                     .has_value());
    // An absent flag is what makes the next run try again, and the token still in the preferences
    // is what it will move.
    EXPECT_FALSE(flag().has_value());
    EXPECT_EQ(preference("auth_token"), QStringLiteral("access-1"));

    // This one uses the fixture's working store, as if the keyring had been unlocked between two
    // runs.
    ASSERT_TRUE(migrate().has_value());
    EXPECT_EQ(store_->value(QStringLiteral("auth_token")), QStringLiteral("access-1"));
    EXPECT_FALSE(preference("auth_token").has_value());
    EXPECT_EQ(flag(), true);
}

}  // namespace
