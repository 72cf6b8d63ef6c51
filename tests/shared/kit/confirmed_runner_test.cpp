/*
 * Runs ConfirmedRunner through run, runBulk and runSelected, and checks askConfirmation with its
 * real buttons. The fixture supplies a shown host widget and short dialog holds. A test sets a
 * scripted confirm seam on the runner, passes an action that records its calls, then compares the
 * outcome with what was asked and sent. Tests that look at the save dialog keep the task
 * unawaited, find the dialog among the host's children, and collect the outcome last.
 */
#include "shared/kit/confirmed_runner.h"

#include "support/coro.h"

#include <QCoroTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A coroutine that never suspends, so the seam can hand back a task whose answer is already known.
QCoro::Task<bool> answer(bool yes) {
    co_return yes;
}

// The seam as a test answers it: records the question, answers `yes`.
ConfirmSeam scripted(bool yes, std::vector<ConfirmQuestion>* asked) {
    // The closure copies `yes` but keeps a bare pointer to the vector, so the vector must outlive
    // the last question asked through this seam.
    return [yes, asked](QWidget*, ConfirmQuestion q) {
        asked->push_back(q);
        return answer(yes);
    };
}

// The count tells an action that ran from one that was skipped. `result` is taken by value, so the
// coroutine's frame holds its own copy.
QCoro::Task<Result<void>> countedAction(int* runs, Result<void> result) {
    ++*runs;
    co_return result;
}

// Suspends for `ms` milliseconds, so the caller gets its task back while the action is still
// running. The timer lives in the coroutine's frame and lasts until the task ends.
QCoro::Task<bool> succeedAfter(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
    co_return true;
}

// Holds of 10 ms keep the tests from waiting on the finished dialog; the other timings keep their
// defaults.
SaveProgressTimings quick() {
    SaveProgressTimings t;
    t.successHold = std::chrono::milliseconds(10);
    t.failureHold = std::chrono::milliseconds(10);
    return t;
}

class ConfirmedRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_ = std::make_unique<QWidget>();
        host_->resize(400, 300);
        host_->show();
        runner_.setTimings(quick());
    }
    // A pointer rather than a plain member, so that a test can destroy the host while a question
    // is open.
    std::unique_ptr<QWidget> host_;
    ConfirmedRunner runner_;
    std::vector<ConfirmQuestion> asked_;
};

TEST_F(ConfirmedRunnerTest, RunsOnlyAfterAYesAndAnswersTheOutcome) {
    const ConfirmQuestion question{QStringLiteral("Supprimer le site"),
                                   QStringLiteral("Supprimer « Nord » ?"),
                                   QStringLiteral("Supprimer"),
                                   true,
                                   {}};
    // One row per outcome. The declined row carries a result that would succeed, so only the
    // answer "no" can explain its 0 runs.
    struct Case {
        bool yes;
        Result<void> result;
        ConfirmedOutcome outcome;
        int runs;
    };
    const Result<void> stored = ok();
    const Result<void> queued = fail(OfflineFailure());
    const Result<void> refused = fail(ServerFailure(QStringLiteral("Refusé")));
    for (const Case& c : {Case{false, stored, ConfirmedOutcome::declined, 0},
                          Case{true, stored, ConfirmedOutcome::succeeded, 1},
                          Case{true, queued, ConfirmedOutcome::queued, 1},
                          Case{true, refused, ConfirmedOutcome::failed, 1}}) {
        // Questions add up in the fixture's vector; without this the second case would find 2 of
        // them instead of 1.
        asked_.clear();
        runner_.setConfirm(scripted(c.yes, &asked_));
        int runs = 0;
        const Result<void> result = c.result;
        // The action refers to the local `runs`, which is sound because await finishes the task
        // within this same pass of the loop.
        const ConfirmedOutcome outcome = await(runner_.run(
            host_.get(), question, [&runs, result] { return countedAction(&runs, result); },
            QStringLiteral("Site supprimé")));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(runs, c.runs);
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_EQ(asked_[0], question);
    }
}

TEST_F(ConfirmedRunnerTest, TheSaveDialogShowsTheFeaturesTitles) {
    runner_.setConfirm(scripted(true, &asked_));
    SaveProgressOptions options;
    options.progressTitle = QStringLiteral("Archivage en cours…");
    // The scripted yes comes at once and the action then takes 200 ms, so run returns with its
    // dialog already up and the search below needs no wait.
    auto task = runner_.run(
        host_.get(), {}, [] { return succeedAfter(200); }, QStringLiteral("Archivé"), options);
    auto* dialog = host_->findChild<SaveProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Archivage en cours…"));
    // This action yields a plain bool instead of a Result, and true counts as succeeded.
    EXPECT_EQ(await(std::move(task)), ConfirmedOutcome::succeeded);
}

// Key 7 is refused, key 8 kept in the offline queue, the others deleted.
QCoro::Task<Result<void>> deleteKey(ListKey key, QList<ListKey>* sent) {
    // Recorded before the outcome is chosen, so `sent` lists the attempts, refused and queued ones
    // included.
    sent->append(key);
    if (key == 7) {
        co_return fail(ServerFailure(QStringLiteral("Refusé")));
    }
    if (key == 8) {
        co_return fail(OfflineFailure());
    }
    co_return ok();
}

// Of keys 3, 7 and 9 only 7 is refused, which gives 2 successes and 1 failure; that single failure
// is enough to end the dialog in its failure phase.
TEST_F(ConfirmedRunnerTest, ABulkRunReportsTheFeaturesCountsInTheDialog) {
    runner_.setConfirm(scripted(true, &asked_));
    ListSelection selection;
    for (ListKey k : {3, 7, 9}) {
        selection.select(k);
    }
    BulkRunner bulk(&selection, nullptr);
    QList<ListKey> sent;
    const BulkTexts texts{[](int n) { return QStringLiteral("%1 supprimé(s)").arg(n); },
                          [](int ok, int ko) {
                              return QStringLiteral("%1 réussie(s), %2 échec(s)").arg(ok).arg(ko);
                          }};
    auto task = runner_.runBulk(
        host_.get(), {}, &bulk, [&sent](ListKey k) { return deleteKey(k, &sent); }, texts);
    auto* dialog = host_->findChild<SaveProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialog && dialog->phase() == SaveProgressDialog::Phase::failure; }, 3000));
    EXPECT_EQ(dialog->message(), QStringLiteral("2 réussie(s), 1 échec(s)"));
    const BulkOutcome outcome = await(std::move(task));
    EXPECT_EQ(sent, (QList<ListKey>{3, 7, 9}));
    EXPECT_EQ(outcome.succeeded, 2);
    // The deleted keys leave the selection and the refused one stays in it.
    EXPECT_EQ(selection.keys(), (QList<ListKey>{7}));
}

// Keys kept in the offline queue, none refused: the dialog ends as queued, in the feature's words,
// and the queued keys leave the selection.
TEST_F(ConfirmedRunnerTest, ABulkRunWithQueuedKeysEndsAsQueued) {
    runner_.setConfirm(scripted(true, &asked_));
    ListSelection selection;
    for (ListKey k : {3, 8}) {
        selection.select(k);
    }
    BulkRunner bulk(&selection, nullptr);
    QList<ListKey> sent;
    BulkTexts texts{[](int n) { return QStringLiteral("%1 supprimé(s)").arg(n); },
                    [](int ok, int ko) {
                        return QStringLiteral("%1 réussie(s), %2 échec(s)").arg(ok).arg(ko);
                    }};
    // Words for a run with queued keys: with 3 deleted and 8 queued, `ok` is 1 and `queued` is 1.
    // The third count is not used in this text.
    texts.someQueued = [](int ok, int queued, int) {
        return QStringLiteral("%1 supprimés, %2 mis en file d'attente").arg(ok).arg(queued);
    };
    auto task = runner_.runBulk(
        host_.get(), {}, &bulk, [&sent](ListKey k) { return deleteKey(k, &sent); }, texts);
    auto* dialog = host_->findChild<SaveProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialog && dialog->phase() == SaveProgressDialog::Phase::queued; }, 3000));
    EXPECT_EQ(dialog->message(), QStringLiteral("1 supprimés, 1 mis en file d'attente"));
    const BulkOutcome outcome = await(std::move(task));
    EXPECT_EQ(outcome.succeeded, 1);
    // A queued key has its own count, apart from both the successes and the failures.
    EXPECT_EQ(outcome.queued, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_TRUE(selection.isEmpty());
}

// After a "no" the outcome counts no attempt, no key reaches the action, and the selection stays
// as it was.
TEST_F(ConfirmedRunnerTest, ADeclinedBulkRunTriesNothing) {
    runner_.setConfirm(scripted(false, &asked_));
    ListSelection selection;
    selection.select(1);
    BulkRunner bulk(&selection, nullptr);
    QList<ListKey> sent;
    const BulkOutcome outcome = await(runner_.runBulk(
        host_.get(), {}, &bulk, [&sent](ListKey k) { return deleteKey(k, &sent); }, {}));
    EXPECT_EQ(outcome.tried(), 0);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(selection.count(), 1);
}

TEST_F(ConfirmedRunnerTest, AnUnaskedBulkRunAsksNothingAndSendsEveryKey) {
    runner_.setConfirm(scripted(false, &asked_));  // a "no" that must not be asked
    ListSelection selection;
    // Selected as 4 then 2, so the check on `sent` also shows that keys go out in the order of
    // selection, not sorted.
    for (ListKey k : {4, 2}) {
        selection.select(k);
    }
    BulkRunner bulk(&selection, nullptr);
    QList<ListKey> sent;
    const BulkOutcome outcome = await(runner_.runSelected(
        host_.get(), &bulk, [&sent](ListKey k) { return deleteKey(k, &sent); }, {}));
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(sent, (QList<ListKey>{4, 2}));
    EXPECT_EQ(outcome.succeeded, 2);
    EXPECT_TRUE(selection.isEmpty());
}

// The name carries markup on purpose: the box must show the tags as typed, not render them in
// bold.
TEST_F(ConfirmedRunnerTest, TheRealQuestionIsPlainTextAndAnswersWhichButtonWasPressed) {
    for (const bool yes : {true, false}) {
        auto task = askConfirmation(host_.get(), {QStringLiteral("Supprimer"),
                                                  QStringLiteral("<b>Nord</b> ?"),
                                                  QStringLiteral("Supprimer"),
                                                  true,
                                                  {}});
        auto* box = host_->findChild<QMessageBox*>(QStringLiteral("confirmDialog"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), QStringLiteral("<b>Nord</b> ?"));
        auto* button = box->findChild<QPushButton*>(yes ? QStringLiteral("confirmYes")
                                                        : QStringLiteral("confirmNo"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(await(std::move(task)), yes);
        // Carries out pending deferred deletions now, so the second pass cannot find the first
        // pass's box under the same object name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ConfirmedRunnerTest, TheRealQuestionAnswersNoWhenItsPageGoes) {
    auto task = askConfirmation(
        host_.get(), {QStringLiteral("t"), QStringLiteral("q"), QStringLiteral("Oui"), false, {}});
    // The host goes while its question is still open; the task must then end with false instead of
    // waiting for a button that no longer exists.
    host_.reset();
    EXPECT_FALSE(await(std::move(task)));
}

}  // namespace
