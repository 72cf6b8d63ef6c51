/*
 * Runs short timed actions behind the save dialog and checks what it shows while saving, how it
 * presents each ending and what the caller gets back. A test starts the dialog as a task, finds it
 * as a child of the host widget, waits for a phase, then awaits the task for its result. The
 * phases are passing states, so they must be checked before the task is awaited. Destroying the
 * host takes the dialog with it, which is how the tests reproduce a page that goes away too early.
 */
#include "shared/components/save_progress_dialog.h"

#include "core/errors/failure_message.h"
#include "core/theme/tone_colours.h"
#include "l10n/app_localizations_en.h"
#include "shared/components/progress_ring.h"
#include "support/coro.h"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The timer lives in the coroutine's frame, so it survives the suspension and resumes the
// coroutine when it fires. The event loop has to run for that to happen.
QCoro::Task<bool> answerAfter(int ms, bool result) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
    co_return result;
}

// Throws after the suspension, so the error comes out of awaiting the task and not out of the call
// that created it.
QCoro::Task<bool> raiseAfter(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
    throw std::runtime_error("disque plein");
}

// Same delay, but ending in a Result, so the action can say which failure it met and not just that
// it failed.
QCoro::Task<Result<void>> endAfter(int ms, Result<void> result) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
    co_return result;
}

// The flag is raised only once the wait is over, which shows whether the action ran to its end. It
// is written through a plain pointer, so the caller's variable must outlive the coroutine.
QCoro::Task<bool> answerAndMark(int ms, bool* finished) {
    const bool ok = co_await answerAfter(ms, true);
    *finished = true;
    co_return ok;
}

// The holds are short to keep the tests quick, yet long enough for waitForPhase to catch an ending
// before the dialog closes. The gauge takes 2600 ms, far more than the actions run with these
// timings, so they end while it is still filling.
SaveProgressOptions quick() {
    SaveProgressOptions options;
    options.timings.gauge = std::chrono::milliseconds(2600);
    options.timings.successHold = std::chrono::milliseconds(150);
    options.timings.failureHold = std::chrono::milliseconds(250);
    return options;
}

class SaveProgressDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        host_ = std::make_unique<QWidget>();
        host_->resize(400, 300);
        host_->show();
    }

    // Looked up afresh on each call, since the dialog comes and goes. The answer is null before
    // one opens and after it has been deleted.
    SaveProgressDialog* dialog() const { return host_->findChild<SaveProgressDialog*>(); }

    // Waits until the open dialog has settled into `phase`.
    bool waitForPhase(SaveProgressDialog::Phase phase) const {
        // Gives up after 3 seconds and returns false. A phase that came and went before this call
        // is not seen either, so it must be called while the phase is still to come or still
        // showing.
        return QTest::qWaitFor([&] { return dialog() && dialog()->phase() == phase; }, 3000);
    }

    // Parent of the dialog; a test resets it to destroy both at once.
    std::unique_ptr<QWidget> host_;
};

TEST_F(SaveProgressDialogTest, SuccessShowsTheTickAndMessageThenClosesAnsweringTrue) {
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(100, true); },
        QStringLiteral("Utilisateur enregistré"), quick());
    // No event loop has run yet: the dialog is already there when the call returns its task.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isModal());
    EXPECT_EQ(dialog()->title(), QStringLiteral("Enregistrement en cours…"));
    EXPECT_EQ(dialog()->message(),
              QStringLiteral("Veuillez patienter pendant le traitement de votre demande."));

    ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::success));
    EXPECT_EQ(dialog()->title(), QStringLiteral("Enregistrement réussi"));
    EXPECT_EQ(dialog()->message(), QStringLiteral("Utilisateur enregistré"));
    // About 100 ms of the 2600 ms gauge have passed, so a full gauge here comes from the success
    // and not from elapsed time.
    EXPECT_DOUBLE_EQ(dialog()->gaugeValue(), 1.0);
    EXPECT_EQ(dialog()->ring()->centre(), ProgressRing::Centre::tick);
    EXPECT_EQ(dialog()->ring()->fillColor(), QColor(0x1E, 0x8E, 0x5A));
    EXPECT_TRUE(dialog()->isVisible()) << "the outcome stays on screen for a moment";

    EXPECT_TRUE(await(std::move(task)).has_value());
    // Closing leaves the dialog to a deferred deletion, so the flush is needed before the host can
    // be seen to have no dialog left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SaveProgressDialogTest, AFalseAnswerShowsTheProvidersTextInRedThenAnswersFalse) {
    SaveProgressOptions options = quick();
    int asked = 0;
    // Counts its calls, so that the end of the test can check the provider was consulted once and
    // not again on closing.
    options.failureMessage = [&] {
        ++asked;
        return std::optional<QString>(QStringLiteral("E-mail déjà utilisé"));
    };
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(50, false); }, QStringLiteral("Enregistré"), options);
    ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::failure));
    EXPECT_EQ(dialog()->title(), QStringLiteral("Échec de l'enregistrement"));
    EXPECT_EQ(dialog()->message(), QStringLiteral("E-mail déjà utilisé"));
    EXPECT_EQ(dialog()->ring()->fillColor(), QColor(0xC6, 0x28, 0x28));
    EXPECT_EQ(dialog()->ring()->centre(), ProgressRing::Centre::cross);
    EXPECT_FALSE(await(std::move(task)).has_value());
    EXPECT_EQ(asked, 1);
}

TEST_F(SaveProgressDialogTest, FailureTextFallsBackToTheDefault) {
    struct Case {
        const char* name;
        bool raise;
        std::function<std::optional<QString>()> provider;
        int expectedAsks;
    };
    int asked = 0;
    // Builds a provider that counts its calls and answers a fixed text. The counter is shared by
    // reference, but the text is copied, because the parameter is gone by the time the provider
    // runs.
    const auto counting = [&asked](std::optional<QString> text) {
        return [&asked, text] {
            ++asked;
            return text;
        };
    };
    // All four rows must end in the same default text; the last column tells whether the provider
    // was consulted on the way. An error raised by the action leaves it unasked, while an empty
    // answer or a throw counts as one call.
    const Case cases[] = {
        {"an error raised by the action skips the provider", true,
         counting(QStringLiteral("jamais montré")), 0},
        {"no provider", false, {}, 0},
        {"a provider answering nothing", false, counting(std::nullopt), 1},
        {"a provider that throws", false,
         [&asked]() -> std::optional<QString> {
             ++asked;
             throw std::runtime_error("cassé");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The providers share one counter, so it starts again from zero for each case.
        asked = 0;
        SaveProgressOptions options = quick();
        options.failureMessage = c.provider;
        // Both helpers return the same task type, so one action can either raise or answer false.
        const bool raise = c.raise;
        auto task = showSaveProgressDialog(
            host_.get(), [raise] { return raise ? raiseAfter(50) : answerAfter(50, false); },
            QStringLiteral("Enregistré"), options);
        ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::failure));
        EXPECT_EQ(dialog()->message(), QStringLiteral("Échec de l'enregistrement"));
        EXPECT_FALSE(await(std::move(task)).has_value());
        EXPECT_EQ(asked, c.expectedAsks);
        // Without this flush the old dialog could still be a child of the host, and the next
        // round's lookup might find it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A write kept in the offline queue is no failure: it ends in the info tone with the queue's
// notice, and the caller gets the failure that says it was queued.
TEST_F(SaveProgressDialogTest, AQueuedWriteEndsAsQueuedInTheInfoTone) {
    // This action answers with a Result where the earlier ones answered with a bool; the dialog
    // accepts both.
    auto task = showSaveProgressDialog(
        host_.get(), [] { return endAfter(50, fail(OfflineFailure())); },
        QStringLiteral("Utilisateur supprimé"), quick());
    ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::queued));
    EXPECT_EQ(dialog()->title(), QStringLiteral("Mis en file d'attente"));
    // The expected text is built by the same function for the current language, so the test checks
    // the choice of message and not its wording.
    EXPECT_EQ(dialog()->message(), failureMessage(AppLocalizations::current(), OfflineFailure()));
    EXPECT_EQ(dialog()->ring()->fillColor(), ToneColours::of(Tone::info));
    EXPECT_NE(dialog()->ring()->fillColor(), ToneColours::of(Tone::danger));
    EXPECT_EQ(dialog()->ring()->centre(), ProgressRing::Centre::pending);
    const Result<void> result = await(std::move(task));
    ASSERT_FALSE(result.has_value());
    // Queued is a phase of its own on screen, yet the caller still receives an error and must look
    // at its code to tell it from a refusal.
    EXPECT_EQ(result.error().code(), FailureCode::offlineQueued);
}

// The words of each ending other than a success: the failure's own, or the caller's.
TEST_F(SaveProgressDialogTest, EndingsSayTheFailureOrTheCallersWords) {
    const Failure refusal =
        ValidationFailure(QStringLiteral("Données invalides"),
                          {{QStringLiteral("email"), {QStringLiteral("Déjà pris")}}});
    struct Case {
        const char* name;
        Failure failure;
        bool worded;  // the caller words refusals and queued writes
        SaveProgressDialog::Phase phase;
        QString title;
        QString message;
    };
    // The first two rows end in the same refusal, so only the caller's wording makes the
    // difference: "Refus : " is put before the failure's message. A server failure shows its own
    // message when the caller gives none.
    const Case cases[] = {
        {"a refusal in its own words", refusal, false, SaveProgressDialog::Phase::failure,
         QStringLiteral("Échec de la suppression"),
         failureMessage(AppLocalizations::current(), refusal)},
        {"a refusal in the caller's words", refusal, true, SaveProgressDialog::Phase::failure,
         QStringLiteral("Échec de la suppression"), QStringLiteral("Refus : Données invalides")},
        {"the server's own message", ServerFailure(QStringLiteral("Utilisateur introuvable")),
         false, SaveProgressDialog::Phase::failure, QStringLiteral("Échec de la suppression"),
         QStringLiteral("Utilisateur introuvable")},
        {"a queued write in the caller's words", OfflineFailure(), true,
         SaveProgressDialog::Phase::queued, QStringLiteral("Suppression en attente"),
         QStringLiteral("En attente : 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveProgressOptions options = quick();
        options.failureTitle = QStringLiteral("Échec de la suppression");
        options.queuedTitle = QStringLiteral("Suppression en attente");
        // Both wordings are set together, so a worded case also proves that the right one is
        // picked: the refusal must not show the queue's text, nor the queued write the refusal's.
        if (c.worded) {
            options.refusalMessage = [](const Failure& f) {
                return std::optional<QString>(QStringLiteral("Refus : ") + f.message());
            };
            options.queuedMessage = [](const Failure&) {
                return std::optional<QString>(QStringLiteral("En attente : 1"));
            };
        }
        // Captured by value in the action and passed by value to the coroutine, so the result is
        // still there when the delay ends.
        const Result<void> ending = fail(c.failure);
        auto task = showSaveProgressDialog(
            host_.get(), [ending] { return endAfter(30, ending); }, QStringLiteral("Supprimé"),
            options);
        ASSERT_TRUE(waitForPhase(c.phase));
        EXPECT_EQ(dialog()->title(), c.title);
        EXPECT_EQ(dialog()->message(), c.message);
        const Result<void> result = await(std::move(task));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), c.failure) << "the failure comes back unchanged";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SaveProgressDialogTest, EscapeAndCloseAreRefusedWhileSaving) {
    // The action takes 400 ms so that it is still running after the 50 ms wait and the attempts to
    // close.
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(400, true); }, QStringLiteral("Enregistré"), quick());
    SaveProgressDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    QTest::qWait(50);
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_TRUE(shown->isVisible());
    // close() returns false when the widget refuses its close event, so the dialog has to stay up
    // as well as visible.
    EXPECT_FALSE(shown->close());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(shown->phase(), SaveProgressDialog::Phase::saving);
    EXPECT_TRUE(await(std::move(task)).has_value());
}

TEST_F(SaveProgressDialogTest, ADialogDestroyedBeforeTheEndAnswersAFailure) {
    bool finished = false;
    auto task = showSaveProgressDialog(
        host_.get(), [&finished] { return answerAndMark(200, &finished); },
        QStringLiteral("Enregistré"), quick());
    // 50 ms into an action of 200 ms: the dialog has no result yet when it is destroyed, so the
    // caller gets a failure even though the action would have answered true.
    QTest::qWait(50);
    host_.reset();  // the page goes, and its dialog with it
    EXPECT_FALSE(await(std::move(task)).has_value());
    // Destroying the dialog does not cancel the action. The wait also keeps `finished` alive until
    // the coroutine has written to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 1000)) << "the action still ends";
    // Lets what follows the action's end run while the test is still there.
    QTest::qWait(50);
}

// Once the action ended, its result is known even when the page goes during the ending's moment.
TEST_F(SaveProgressDialogTest, ADialogDestroyedWhileShowingItsEndingAnswersTheActionsResult) {
    auto task = showSaveProgressDialog(
        host_.get(), [] { return endAfter(20, fail(OfflineFailure())); },
        QStringLiteral("Enregistré"), quick());
    // Reaching this phase proves that the action has ended. The host is destroyed only then, so
    // the result to keep is the queued failure and not the one given for a dialog lost too early.
    ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::queued));
    host_.reset();
    const Result<void> result = await(std::move(task));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code(), FailureCode::offlineQueued);
}

TEST_F(SaveProgressDialogTest, GaugeStopsAt92PercentWhileTheActionRunsOn) {
    SaveProgressOptions options = quick();
    // The look at 350 ms falls after the gauge's 150 ms and before the action's end at 600 ms, so
    // the gauge has gone as far as it can by itself. The ring's zero duration lets its percentage
    // show that value without lagging behind.
    options.timings.gauge = std::chrono::milliseconds(150);
    options.timings.ring = std::chrono::milliseconds(0);
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(600, true); }, QStringLiteral("Enregistré"), options);
    QTest::qWait(350);
    ASSERT_NE(dialog(), nullptr);
    // The rest, up to 1.0, is left for the success, so the gauge never looks complete while the
    // write is still running.
    EXPECT_NEAR(dialog()->gaugeValue(), 0.92, 1e-9);
    EXPECT_EQ(dialog()->ring()->percentText(), QStringLiteral("92 %"));
    EXPECT_EQ(dialog()->phase(), SaveProgressDialog::Phase::saving);
    EXPECT_TRUE(await(std::move(task)).has_value());
}

TEST_F(SaveProgressDialogTest, GivenTitlesReplaceTheDefaultsAndDefaultsHaveEnglishTwins) {
    ScopedLocalizations english(AppLocalizationsEn::instance());
    // Only the success title is given, so the saving title and message must come from the English
    // defaults, while the given French title is shown as it stands.
    SaveProgressOptions options = quick();
    options.successTitle = QStringLiteral("Compte créé");
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(50, true); }, QStringLiteral("Saved"), options);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->title(), QStringLiteral("Saving…"));
    EXPECT_EQ(dialog()->message(),
              QStringLiteral("Please wait while your request is being processed."));
    ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::success));
    EXPECT_EQ(dialog()->title(), QStringLiteral("Compte créé"));
    EXPECT_TRUE(await(std::move(task)).has_value());
}

}  // namespace
