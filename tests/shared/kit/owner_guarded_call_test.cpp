/*
 * Checks that a callable made from an owner's pointer and a member coroutine runs that member
 * while the owner lives, and gives a failure without running it once the owner is deleted.
 */
#include "shared/kit/owner_guarded_call.h"

#include "support/coro.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An owner whose write records what it was handed in a list that outlives it.
class Writer : public QObject {
  public:
    explicit Writer(QStringList& written) : written_(written) {}
    QCoro::Task<Result<int>> write(QString text) {
        written_.append(text);
        co_return static_cast<int>(text.size());
    }

  private:
    QStringList& written_;
};

}  // namespace

TEST(OwnerGuardedCall, ReachesTheOwnerWhileItLivesAndSendsNothingOnceItIsGone) {
    // Declared before the writer, which holds it by reference, so it can still be read after the
    // writer is deleted.
    QStringList written;
    auto writer = std::make_unique<Writer>(written);
    const std::function<QCoro::Task<Result<int>>(QString)> call =
        ownerGuardedCall(writer.get(), &Writer::write);

    const Result<int> first = await(call(QStringLiteral("abc")));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, 3);
    EXPECT_EQ(written, QStringList{QStringLiteral("abc")});

    writer.reset();
    // A second entry in the list would mean the member had run on a deleted object.
    const Result<int> afterwards = await(call(QStringLiteral("late")));
    EXPECT_FALSE(afterwards.has_value());
    EXPECT_EQ(written, QStringList{QStringLiteral("abc")});
}
