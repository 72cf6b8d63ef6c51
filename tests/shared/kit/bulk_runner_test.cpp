#include "shared/kit/bulk_runner.h"

#include "scripted_call.h"

#include <gtest/gtest.h>

namespace {

QCoro::Task<void> runInto(BulkRunner* runner, BulkRunner::Operation operation,
                          std::optional<BulkOutcome>* outcome) {
    *outcome = co_await runner->run(std::move(operation));
}

class BulkRunnerTest : public ::testing::Test {
  protected:
    BulkRunner::Operation operation() {
        return [this](ListKey key) {
            return script.call({key});
        };
    }
    ScriptedCall<bool> script;
};

TEST_F(BulkRunnerTest, RunsOneKeyAtATimeInTickOrderAndKeepsOnlyFailuresTicked) {
    ListSelection selection;
    for (ListKey k : {30, 7, 12}) {
        selection.select(k);
    }
    BulkRunner runner(&selection, nullptr);
    std::optional<BulkOutcome> outcome;
    auto task = runInto(&runner, operation(), &outcome);
    ASSERT_EQ(script.count(), 1u);  // the next key waits for this one
    EXPECT_EQ(script.args(0).at(0).toLongLong(), 30);
    EXPECT_TRUE(runner.isRunning());
    script.answer(0, true);
    ASSERT_EQ(script.count(), 2u);
    EXPECT_EQ(script.args(1).at(0).toLongLong(), 7);
    script.answer(1, false);
    script.answer(2, true);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->succeeded, 2);
    EXPECT_EQ(outcome->failed, 1);
    EXPECT_EQ(outcome->failedKeys, (QList<ListKey>{7}));
    EXPECT_EQ(selection.keys(), (QList<ListKey>{7}));
    EXPECT_FALSE(runner.isRunning());
}

TEST_F(BulkRunnerTest, ASecondRunWhileOneGoesTriesNothing) {
    ListSelection selection;
    selection.select(1);
    auto* page = new QObject;
    auto* runner = new BulkRunner(&selection, page);
    runner->run(operation());
    std::optional<BulkOutcome> second;
    auto task = runInto(runner, operation(), &second);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->tried(), 0);
    EXPECT_EQ(script.count(), 1u);
    script.answer(0, true);
    delete page;
}

TEST_F(BulkRunnerTest, NothingMoreIsSentOnceThePageIsGone) {
    ListSelection selection;
    for (ListKey k : {1, 2, 3}) {
        selection.select(k);
    }
    auto* page = new QObject;
    auto* runner = new BulkRunner(&selection, page);
    std::optional<BulkOutcome> outcome;
    auto task = runInto(runner, operation(), &outcome);
    delete page;  // the runner goes with it
    script.answer(0, true);
    EXPECT_EQ(script.count(), 1u);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->interrupted);
    EXPECT_EQ(outcome->succeeded, 1);
}

TEST(BulkTexts, SayAllDoneOrSomeFailed) {
    const BulkTexts texts{
        [](int ok) { return QStringLiteral("%1 supprimé(s)").arg(ok); },
        [](int ok, int ko) {
            return QStringLiteral("%1 suppression(s) réussie(s), %2 échec(s)").arg(ok).arg(ko);
        }};
    struct Case {
        BulkOutcome outcome;
        QString text;
    };
    for (const Case& c :
         {Case{{3, 0, {}, false}, QStringLiteral("3 supprimé(s)")},
          Case{{2, 1, {5}, false}, QStringLiteral("2 suppression(s) réussie(s), 1 échec(s)")},
          Case{{0, 2, {5, 6}, false}, QStringLiteral("0 suppression(s) réussie(s), 2 échec(s)")}}) {
        EXPECT_EQ(texts.message(c.outcome), c.text);
    }
}

}  // namespace
