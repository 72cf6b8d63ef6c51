/*
 * Drives a runner that applies one operation to each selected key, then checks the sentences that
 * sum up the outcome. The operation is scripted: a call stays pending until the test answers it,
 * so the test decides the order of events and can look at the runner in between. Answers feed the
 * outcome's counts and the selection, in which only failed keys stay. The outcome is then handed
 * to BulkTexts, which picks a wording from the counts of done, queued and failed keys.
 */
#include "shared/kit/bulk_runner.h"

#include "scripted_call.h"

#include <gtest/gtest.h>

namespace {

// The three endings a key can have here: done, kept in the offline queue, or refused by the
// server. They lead to different counts, although the last two are both errors.
const Result<void> kBulkStored = ok();
const Result<void> kBulkQueued = fail(OfflineFailure());
const Result<void> kBulkRefused = fail(ServerFailure(QStringLiteral("Refusé")));

// Fills the outcome only when the run is over, so an empty optional means that it is still waiting
// for an answer. The operation is taken by value, so it stays in the coroutine's frame until it is
// moved into the run.
QCoro::Task<void> runInto(BulkRunner* runner, BulkRunner::Operation operation,
                          std::optional<BulkOutcome>* outcome) {
    *outcome = co_await runner->run(std::move(operation));
}

class BulkRunnerTest : public ::testing::Test {
  protected:
    // Records the key as the call's argument and returns a call that stays open until
    // script.answer() is given its index.
    BulkRunner::Operation operation() {
        return [this](ListKey key) {
            return script.call({key});
        };
    }
    ScriptedCall<Result<void>> script;
};

TEST_F(BulkRunnerTest, RunsOneKeyAtATimeInTickOrderAndKeepsOnlyFailuresTicked) {
    ListSelection selection;
    // Ticked out of numeric order, so that a run in sorted order would be noticed.
    for (ListKey k : {30, 7, 12}) {
        selection.select(k);
    }
    BulkRunner runner(&selection, nullptr);
    std::optional<BulkOutcome> outcome;
    auto task = runInto(&runner, operation(), &outcome);
    ASSERT_EQ(script.count(), 1u);  // the next key waits for this one
    EXPECT_EQ(script.args(0).at(0).toLongLong(), 30);
    EXPECT_TRUE(runner.isRunning());
    // Answering resumes the run on the spot: the next call is already recorded on the following
    // line, with no turn of the event loop.
    script.answer(0, kBulkStored);
    ASSERT_EQ(script.count(), 2u);
    EXPECT_EQ(script.args(1).at(0).toLongLong(), 7);
    // The refusal does not stop the run. It leads to the third call, which is why call 2 can be
    // answered right after it.
    script.answer(1, kBulkRefused);
    script.answer(2, kBulkStored);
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
    // The page is the runner's parent and deletes it, hence the plain pointers.
    auto* runner = new BulkRunner(&selection, page);
    // Dropping the task does not stop the run: it has started and waits on its first call.
    runner->run(operation());
    std::optional<BulkOutcome> second;
    auto task = runInto(runner, operation(), &second);
    // The second run ends at once, before the first has had its answer, and the call count below
    // stays at one.
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->tried(), 0);
    EXPECT_EQ(script.count(), 1u);
    // The first run is answered while its runner still exists, so it is over before the page is
    // deleted.
    script.answer(0, kBulkStored);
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
    // The answer comes back to a run whose runner is gone. The key already sent is still counted,
    // 1 succeeded, but keys 2 and 3 are not tried and the outcome is marked as interrupted. The
    // selection outlives the page here.
    script.answer(0, kBulkStored);
    EXPECT_EQ(script.count(), 1u);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->interrupted);
    EXPECT_EQ(outcome->succeeded, 1);
}

// A key kept in the offline queue is counted apart and leaves the selection: trying it again
// would queue it twice.
TEST_F(BulkRunnerTest, QueuedKeysAreCountedApartAndLeaveTheSelection) {
    ListSelection selection;
    for (ListKey k : {4, 5, 6}) {
        selection.select(k);
    }
    BulkRunner runner(&selection, nullptr);
    std::optional<BulkOutcome> outcome;
    auto task = runInto(&runner, operation(), &outcome);
    // Key 4 is queued, 5 stored and 6 refused, so each count is 1 and they add up to three tried
    // keys.
    script.answer(0, kBulkQueued);
    script.answer(1, kBulkStored);
    script.answer(2, kBulkRefused);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->succeeded, 1);
    EXPECT_EQ(outcome->queued, 1);
    EXPECT_EQ(outcome->failed, 1);
    EXPECT_EQ(outcome->tried(), 3);
    EXPECT_EQ(outcome->failedKeys, (QList<ListKey>{6}));
    EXPECT_EQ(selection.keys(), (QList<ListKey>{6}));
}

TEST(BulkTexts, SayAllDoneOrSomeFailed) {
    // The first function words a run without failures, the second one with some; the arguments are
    // the keys done, then the keys failed.
    const BulkTexts texts{
        [](int ok) { return QStringLiteral("%1 supprimé(s)").arg(ok); },
        [](int ok, int ko) {
            return QStringLiteral("%1 suppression(s) réussie(s), %2 échec(s)").arg(ok).arg(ko);
        }};
    struct Case {
        BulkOutcome outcome;
        QString text;
    };
    // The failure wording is chosen as soon as one key failed, even when none succeeded: 0 and 2
    // give "0 suppression(s) réussie(s), 2 échec(s)".
    for (const Case& c :
         {Case{{3, 0, {}, false}, QStringLiteral("3 supprimé(s)")},
          Case{{2, 1, {5}, false}, QStringLiteral("2 suppression(s) réussie(s), 1 échec(s)")},
          Case{{0, 2, {5, 6}, false}, QStringLiteral("0 suppression(s) réussie(s), 2 échec(s)")}}) {
        EXPECT_EQ(texts.message(c.outcome), c.text);
    }
}

TEST(BulkTexts, CountedTextsFillTheirPlaces) {
    // The same two wordings, given as templates: %1 takes the keys done and %2 the keys failed.
    const BulkTexts texts = BulkTexts::counted(QStringLiteral("%1 maintenance(s) supprimée(s)"),
                                               QStringLiteral("%1 supprimées, %2 en échec"));
    EXPECT_EQ(texts.message({3, 0, {}, false}), QStringLiteral("3 maintenance(s) supprimée(s)"));
    EXPECT_EQ(texts.message({2, 1, {5}, false}), QStringLiteral("2 supprimées, 1 en échec"));
}

TEST(BulkTexts, SayQueuedKeysInTheFeaturesWordsOrAsDone) {
    BulkTexts texts{[](int ok) { return QStringLiteral("%1 supprimé(s)").arg(ok); },
                    [](int ok, int ko) {
                        return QStringLiteral("%1 supprimés, %2 en échec").arg(ok).arg(ko);
                    }};
    // 2 done and 1 queued are said as 2 + 1 = 3 done. The failed key added later is still told
    // apart from them.
    BulkOutcome outcome;
    outcome.succeeded = 2;
    outcome.queued = 1;
    // Without words of their own, queued keys are said as done.
    EXPECT_EQ(texts.message(outcome), QStringLiteral("3 supprimé(s)"));
    outcome.failed = 1;
    EXPECT_EQ(texts.message(outcome), QStringLiteral("3 supprimés, 1 en échec"));

    // Once this is set, the queued key is no longer added to the done ones, so their count falls
    // from 3 back to 2.
    texts.someQueued = [](int ok, int queued, int ko) {
        return QStringLiteral("%1 supprimés, %2 mis en file d'attente, %3 en échec")
            .arg(ok)
            .arg(queued)
            .arg(ko);
    };
    EXPECT_EQ(texts.message(outcome),
              QStringLiteral("2 supprimés, 1 mis en file d'attente, 1 en échec"));
    // With nothing queued the text returns to the two-count wording, so it never mentions an empty
    // queue.
    outcome.queued = 0;
    EXPECT_EQ(texts.message(outcome), QStringLiteral("2 supprimés, 1 en échec"));
}

// Queued keys said apart: with the queue's words, each part only when it counts something; or
// after the counts, in a sentence of the feature's, alone when nothing else was tried.
TEST(BulkTexts, CountedTextsSayTheQueuedKeysApart) {
    // The third template words the done keys when they share the sentence with queued ones. That
    // is why 2 done and 1 queued read "2 supprimés, 1 mis en file d'attente" and not the longer
    // "ticket(s)" form.
    const BulkTexts withQueue = BulkTexts::countedWithQueue(
        QStringLiteral("%1 ticket(s) supprimé(s)"), QStringLiteral("%1 supprimés, %2 en échec"),
        QStringLiteral("%1 supprimés"));
    // Here the counts are worded as if there were no queue, then the queued sentence follows after
    // " ; ".
    const BulkTexts thenQueued = BulkTexts::countedThenQueued(
        QStringLiteral("%1 maintenance(s) supprimée(s)"),
        QStringLiteral("%1 supprimées, %2 en échec"), QStringLiteral("%1 en attente."));
    struct Case {
        const BulkTexts* texts;
        int ok, queued, ko;
        const char* text;
    };
    // The two styles part on zeros. For 0 done, 1 queued and 2 failed, the first leaves the done
    // part out, while the second keeps "0 supprimées, 2 en échec" before its queued sentence. With
    // 2 queued and nothing else, both say only the queued part.
    const Case cases[] = {
        {&withQueue, 3, 0, 0, "3 ticket(s) supprimé(s)"},
        {&withQueue, 2, 0, 1, "2 supprimés, 1 en échec"},
        {&withQueue, 0, 2, 0, "2 mis en file d'attente"},
        {&withQueue, 2, 1, 0, "2 supprimés, 1 mis en file d'attente"},
        {&withQueue, 0, 1, 2, "1 mis en file d'attente, 2 en échec"},
        {&withQueue, 1, 1, 1, "1 supprimés, 1 mis en file d'attente, 1 en échec"},
        {&thenQueued, 3, 0, 0, "3 maintenance(s) supprimée(s)"},
        {&thenQueued, 2, 0, 1, "2 supprimées, 1 en échec"},
        {&thenQueued, 0, 2, 0, "2 en attente."},
        {&thenQueued, 2, 1, 0, "2 maintenance(s) supprimée(s) ; 1 en attente."},
        {&thenQueued, 0, 1, 2, "0 supprimées, 2 en échec ; 1 en attente."},
    };
    for (const Case& c : cases) {
        BulkOutcome outcome;
        outcome.succeeded = c.ok;
        outcome.queued = c.queued;
        outcome.failed = c.ko;
        // The expected texts are plain char strings with accents, so they are decoded as UTF-8
        // before comparing.
        EXPECT_EQ(c.texts->message(outcome), QString::fromUtf8(c.text)) << c.text;
    }
}

}  // namespace
