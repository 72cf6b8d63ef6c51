/*
 * Checks that the token cache spares the secure store repeated reads without ever giving back an
 * outdated value. The cache sits on the real token storage, which in turn sits on an in-memory
 * store that counts reads, lists deletions, and can be made slow or failing. The test keeps its
 * own handle on that store, so it can compare what the cache answers with what was really saved. A
 * small table of entries runs the same checks over the three stored values.
 */
#include "core/storage/caching_token_storage.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/secure_token_storage.h"
#include "support/coro.h"
#include "support/qt_printers.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A secure store that counts its reads, records its deletions, and can fail or be slow.
class CountingStore : public InMemorySecureStore {
  public:
    QCoro::Task<Result<std::optional<QString>>> read(QString key) override {
        // Counted before anything can fail, so attempts that end in an error are included.
        reads[key] += 1;
        // Taken before the delay, so a slow read returns what the store held when it began, even
        // if a write lands in the meantime. The overtaking test depends on this.
        const std::optional<QString> before = value(key);
        if (readDelay.count() > 0) {
            co_await QCoro::sleepFor(readDelay);
        }
        if (failReads) {
            co_return fail(
                Failure(FailureKind::server, FailureCode::unknown, QStringLiteral("verrouillé")));
        }
        co_return before;
    }
    QCoro::Task<Result<void>> write(QString key, QString v) override {
        // A refused write leaves the store as it was, which lets a test tell the cached value from
        // the saved one.
        if (failWrites) {
            co_return fail(
                Failure(FailureKind::server, FailureCode::unknown, QStringLiteral("verrouillé")));
        }
        co_return co_await InMemorySecureStore::write(std::move(key), std::move(v));
    }
    QCoro::Task<Result<void>> remove(QString key) override {
        // Recorded before the key is moved away on the next line.
        removed.append(key);
        co_return co_await InMemorySecureStore::remove(std::move(key));
    }

    QHash<QString, int> reads;
    QStringList removed;
    std::chrono::milliseconds readDelay{0};
    bool failReads = false;
    bool failWrites = false;
};

class CachingTokenStorageTest : public ::testing::Test {
  protected:
    // Declared first, as the storage below is built from it. Sharing it lets a test change the
    // store behind the cache.
    std::shared_ptr<CountingStore> store_ = std::make_shared<CountingStore>();
    CachingTokenStorage storage_{std::make_unique<SecureTokenStorage>(store_)};
};

// Ties a key of the store to the calls that read and write it, so one loop can cover each kind of
// entry.
struct Entry {
    const char* key;
    std::function<QCoro::Task<Result<std::optional<QString>>>(TokenStorage&)> read;
    std::function<QCoro::Task<Result<void>>(TokenStorage&, QString)> write;
};

const Entry kEntries[] = {
    {"auth_token", [](TokenStorage& s) { return s.readAccessToken(); },
     [](TokenStorage& s, QString v) {
         return s.writeAccessToken(std::move(v));
     }},
    {"auth_refresh_token", [](TokenStorage& s) { return s.readRefreshToken(); },
     [](TokenStorage& s, QString v) {
         return s.writeRefreshToken(std::move(v));
     }},
    {"auth_user_session", [](TokenStorage& s) { return s.readSession(); },
     [](TokenStorage& s, QString v) {
         return s.writeSession(std::move(v));
     }},
};

TEST_F(CachingTokenStorageTest, EachEntryIsReadFromTheStoreAtMostOnce) {
    // Only the first key gets a value; the other two stay absent, which checks that the cache also
    // remembers a missing entry.
    store_->setValue(QStringLiteral("auth_token"), QStringLiteral("access-1"));
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.key);
        const QString key = QString::fromLatin1(entry.key);
        // Looks straight into the store without going through read, so it does not disturb the
        // count.
        const auto expected = store_->value(key);
        EXPECT_EQ(*await(entry.read(storage_)), expected);
        EXPECT_EQ(*await(entry.read(storage_)), expected);  // absent entries too
        EXPECT_EQ(store_->reads.value(key), 1);
    }
}

TEST_F(CachingTokenStorageTest, AWrittenValueIsReadBackWithoutTheStore) {
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.key);
        const QString key = QString::fromLatin1(entry.key);
        ASSERT_TRUE(await(entry.write(storage_, QStringLiteral("v-") + key)).has_value());
        EXPECT_EQ(*await(entry.read(storage_)), QStringLiteral("v-") + key);
        // The write itself filled the cache, so not even the first read reaches the store. The
        // next check shows that the value was saved as well.
        EXPECT_EQ(store_->reads.value(key), 0);
        EXPECT_EQ(store_->value(key), QStringLiteral("v-") + key);
    }
}

TEST_F(CachingTokenStorageTest, ClearEmptiesEveryEntryAndDeletesThemInOrder) {
    for (const Entry& entry : kEntries) {
        store_->setValue(QString::fromLatin1(entry.key), QStringLiteral("x"));
    }
    ASSERT_TRUE(await(storage_.clear()).has_value());
    EXPECT_EQ(store_->removed,
              (QStringList{QStringLiteral("auth_token"), QStringLiteral("auth_refresh_token"),
                           QStringLiteral("auth_user_session")}));
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(*await(entry.read(storage_)), std::nullopt);
        EXPECT_FALSE(store_->value(QString::fromLatin1(entry.key)).has_value());
    }
    // After clearing, the cache knows that the entries are absent, so the three reads above were
    // answered without the store.
    EXPECT_TRUE(store_->reads.isEmpty());
}

TEST_F(CachingTokenStorageTest, AFailedWriteReachesTheCallerAndIsStillReadThisRun) {
    store_->failWrites = true;
    EXPECT_FALSE(await(storage_.writeAccessToken(QStringLiteral("access-2"))).has_value());
    // The value survives in the cache although the store refused it. It lasts only as long as this
    // storage object, as the store still has nothing.
    EXPECT_EQ(*await(storage_.readAccessToken()), QStringLiteral("access-2"));
    EXPECT_FALSE(store_->value(QStringLiteral("auth_token")).has_value());
}

TEST_F(CachingTokenStorageTest, AFailedReadReachesTheCallerAndIsTriedAgain) {
    store_->setValue(QStringLiteral("auth_token"), QStringLiteral("access-1"));
    store_->failReads = true;
    EXPECT_FALSE(await(storage_.readAccessToken()).has_value());
    store_->failReads = false;
    EXPECT_EQ(*await(storage_.readAccessToken()), QStringLiteral("access-1"));
    // One failed read and one good one: an error is not remembered, otherwise the second call
    // would not have reached the store.
    EXPECT_EQ(store_->reads.value(QStringLiteral("auth_token")), 2);
}

TEST_F(CachingTokenStorageTest, AReadOvertakenByAWriteDoesNotBringTheOldValueBack) {
    store_->setValue(QStringLiteral("auth_token"), QStringLiteral("old"));
    store_->readDelay = 100ms;
    // A QCoro task starts running when it is called, so this read has already picked up "old" and
    // is sleeping when the write begins.
    QCoro::Task<Result<std::optional<QString>>> slowRead = storage_.readAccessToken();
    ASSERT_TRUE(await(storage_.writeAccessToken(QStringLiteral("new"))).has_value());
    // The store hands back "old" after its 100 ms, but the write finished first, so the caller
    // must get "new".
    EXPECT_EQ(*await(std::move(slowRead)), QStringLiteral("new"));
    // Asked once more to show that the late answer did not replace the cached value either.
    EXPECT_EQ(*await(storage_.readAccessToken()), QStringLiteral("new"));
}

}  // namespace
