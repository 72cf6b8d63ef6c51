#include "shared/components/save_progress_dialog.h"

#include "l10n/app_localizations_en.h"
#include "shared/components/progress_ring.h"
#include "support/coro.h"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QCoro::Task<bool> answerAfter(int ms, bool result) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
    co_return result;
}

QCoro::Task<bool> raiseAfter(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
    throw std::runtime_error("disque plein");
}

QCoro::Task<bool> answerAndMark(int ms, bool* finished) {
    const bool ok = co_await answerAfter(ms, true);
    *finished = true;
    co_return ok;
}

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

    SaveProgressDialog* dialog() const { return host_->findChild<SaveProgressDialog*>(); }

    // Waits until the open dialog has settled into `phase`.
    bool waitForPhase(SaveProgressDialog::Phase phase) const {
        return QTest::qWaitFor([&] { return dialog() && dialog()->phase() == phase; }, 3000);
    }

    std::unique_ptr<QWidget> host_;
};

TEST_F(SaveProgressDialogTest, SuccessShowsTheTickAndMessageThenClosesAnsweringTrue) {
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(100, true); },
        QStringLiteral("Utilisateur enregistré"), quick());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isModal());
    EXPECT_EQ(dialog()->title(), QStringLiteral("Enregistrement en cours…"));
    EXPECT_EQ(dialog()->message(),
              QStringLiteral("Veuillez patienter pendant le traitement de votre demande."));

    ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::success));
    EXPECT_EQ(dialog()->title(), QStringLiteral("Enregistrement réussi"));
    EXPECT_EQ(dialog()->message(), QStringLiteral("Utilisateur enregistré"));
    EXPECT_DOUBLE_EQ(dialog()->gaugeValue(), 1.0);
    EXPECT_EQ(dialog()->ring()->centre(), ProgressRing::Centre::tick);
    EXPECT_EQ(dialog()->ring()->fillColor(), QColor(0x1E, 0x8E, 0x5A));
    EXPECT_TRUE(dialog()->isVisible()) << "the outcome stays on screen for a moment";

    EXPECT_TRUE(await(std::move(task)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SaveProgressDialogTest, AFalseAnswerShowsTheProvidersTextInRedThenAnswersFalse) {
    SaveProgressOptions options = quick();
    int asked = 0;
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
    EXPECT_FALSE(await(std::move(task)));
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
    const auto counting = [&asked](std::optional<QString> text) {
        return [&asked, text] {
            ++asked;
            return text;
        };
    };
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
        asked = 0;
        SaveProgressOptions options = quick();
        options.failureMessage = c.provider;
        const bool raise = c.raise;
        auto task = showSaveProgressDialog(
            host_.get(), [raise] { return raise ? raiseAfter(50) : answerAfter(50, false); },
            QStringLiteral("Enregistré"), options);
        ASSERT_TRUE(waitForPhase(SaveProgressDialog::Phase::failure));
        EXPECT_EQ(dialog()->message(), QStringLiteral("Échec de l'enregistrement"));
        EXPECT_FALSE(await(std::move(task)));
        EXPECT_EQ(asked, c.expectedAsks);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SaveProgressDialogTest, EscapeAndCloseAreRefusedWhileSaving) {
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(400, true); }, QStringLiteral("Enregistré"), quick());
    SaveProgressDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    QTest::qWait(50);
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->close());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(shown->phase(), SaveProgressDialog::Phase::saving);
    EXPECT_TRUE(await(std::move(task)));
}

TEST_F(SaveProgressDialogTest, ADialogDestroyedBeforeTheEndAnswersFalse) {
    bool finished = false;
    auto task = showSaveProgressDialog(
        host_.get(), [&finished] { return answerAndMark(200, &finished); },
        QStringLiteral("Enregistré"), quick());
    QTest::qWait(50);
    host_.reset();  // the page goes, and its dialog with it
    EXPECT_FALSE(await(std::move(task)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 1000)) << "the action still ends";
    QTest::qWait(50);
}

TEST_F(SaveProgressDialogTest, GaugeStopsAt92PercentWhileTheActionRunsOn) {
    SaveProgressOptions options = quick();
    options.timings.gauge = std::chrono::milliseconds(150);
    options.timings.ring = std::chrono::milliseconds(0);
    auto task = showSaveProgressDialog(
        host_.get(), [] { return answerAfter(600, true); }, QStringLiteral("Enregistré"), options);
    QTest::qWait(350);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_NEAR(dialog()->gaugeValue(), 0.92, 1e-9);
    EXPECT_EQ(dialog()->ring()->percentText(), QStringLiteral("92 %"));
    EXPECT_EQ(dialog()->phase(), SaveProgressDialog::Phase::saving);
    EXPECT_TRUE(await(std::move(task)));
}

TEST_F(SaveProgressDialogTest, GivenTitlesReplaceTheDefaultsAndDefaultsHaveEnglishTwins) {
    ScopedLocalizations english(AppLocalizationsEn::instance());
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
    EXPECT_TRUE(await(std::move(task)));
}

}  // namespace
