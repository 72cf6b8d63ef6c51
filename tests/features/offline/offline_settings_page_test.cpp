/*
 * Exercises the offline settings page as a user would, clicking its buttons and reading its
 * labels, over the real notifier, database and loopback server. Tests prepare the queue, the cache
 * and the server's replies, then open the page once the notifier has counted the pending writes.
 * The notifier and the snack bar recorder belong to the fixture, so they can still be inspected
 * after the page is gone. Work started by a click finishes through the event loop, which is why
 * most results are waited for.
 */
#include "features/offline/presentation/offline_settings_page.h"
#include "core/theme/app_theme.h"
#include "features/offline/presentation/elided_text_label.h"
#include "l10n/app_localizations_en.h"
#include "support/coro.h"
#include "support/recording_snack_bars.h"

#include "offline_fixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class OfflineSettingsPageTest : public OfflineFixture {
  protected:
    void SetUp() override {
        OfflineFixture::SetUp();
        AppTheme::apply(AppTheme::lightTheme());
        for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
            // Both collection paths such as /tickets and item paths such as /tickets/4 are
            // accepted by default; tests register refusals and delays on top.
            server_.on(method, u"/*"_qs, FakeReply::envelope(QJsonObject()));
            server_.on(method, u"/*/*"_qs, FakeReply::envelope(QJsonObject()));
        }
    }

    // The page over a notifier that has finished its first count.
    std::unique_ptr<OfflineSettingsPage> openPage(int pending = 0) {
        notifier_ = container_.read(offlineProvider);
        // The argument is the number of writes expected for the current author. Opening only after
        // the count lets tests read the labels at once, without waiting for them to fill.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return notifier_->state().pendingCount == pending; }, 5000));
        auto page = std::make_unique<OfflineSettingsPage>(notifier_, snackBars_);
        page->resize(900, 1100);
        page->show();
        // Clicks and isVisible checks need a window that is really on screen, and the layout must
        // have given the children their widths.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        return page;
    }

    template <typename T>
    static T* child(QWidget* page, const char* name) {
        // Finds widgets by type and object name, so renaming one in the page breaks these tests. A
        // miss is recorded with the name looked for.
        T* found = page->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Seven writes that the server refuses, replayed once.
    void replaySevenFailures() {
        // The message is far longer than two lines of the errors card, so the same failures also
        // exercise the shortening of the text. Refused rows stay queued, which is why callers open
        // the page with seven pending writes.
        server_.on("PUT", u"/equipements/*"_qs,
                   FakeReply::failure(422,
                                      u"Le numéro de série est déjà utilisé par un autre "
                                      u"équipement de la même structure ; choisissez un "
                                      u"autre numéro ou modifiez l'équipement existant "
                                      u"avant de renvoyer la demande, puis réessayez la "
                                      u"synchronisation depuis cette page"_qs));
        for (int i = 1; i <= 7; ++i) {
            queue(u"/equipements/%1"_qs.arg(i), u"PUT"_qs);
        }
        // The replay is over before any page exists, so a page opened later has to show errors
        // from the notifier's present state and not from a change it observed.
        await(container_.read(offlineProvider)->startSync());
    }

    // For looking at the page: KORVANE_SCREENSHOT_DIR=<folder> keeps a picture of it there.
    static void saveScreenshot(QWidget* page, const char* name) {
        const QString dir = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
        // Without the variable no picture is written and the tests run the same.
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(page->grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
        }
    }

    std::shared_ptr<RecordingSnackBars> snackBars_ = std::make_shared<RecordingSnackBars>();
    std::shared_ptr<OfflineNotifier> notifier_;
};

TEST_F(OfflineSettingsPageTest, AFreshStartShowsTheCountsAndNoLastSyncNorErrors) {
    queue(u"/tickets"_qs, u"POST"_qs);
    await(database_->insert(
        LocalTable::cacheMaintenances,
        {{u"id"_qs, 5}, {u"json_data"_qs, u"{}"_qs}, {u"updated_at"_qs, u"x"_qs}}));
    auto page = openPage(1);
    EXPECT_EQ(child<QLabel>(page.get(), "connectionStatus")->text(), u"Connecté");
    EXPECT_TRUE(child<QCheckBox>(page.get(), "onlineSwitch")->isChecked());
    // isVisibleTo tells whether the widget would show along with the page, so a false answer means
    // it was hidden on purpose.
    EXPECT_FALSE(child<QLabel>(page.get(), "lastSyncLabel")->isVisibleTo(page.get()));
    EXPECT_EQ(child<QLabel>(page.get(), "pendingCount")->text(), u"1");
    EXPECT_EQ(child<QLabel>(page.get(), "cachedCount")->text(), u"1 éléments");
    EXPECT_FALSE(child<QProgressBar>(page.get(), "syncProgress")->isVisibleTo(page.get()));
    EXPECT_EQ(child<QPushButton>(page.get(), "syncButton")->text(), u"Synchroniser maintenant");
    EXPECT_TRUE(child<QPushButton>(page.get(), "syncButton")->isEnabled());
    EXPECT_FALSE(child<QFrame>(page.get(), "errorsCard")->isVisibleTo(page.get()));
}

TEST_F(OfflineSettingsPageTest, AnotherAuthorsWritesAreShownAsWaitingForThem) {
    auto author = container_.read(writeAuthorProvider);
    // A row belongs to the author set at the moment it is queued. Switching to 12 and back to 7
    // leaves one row for each, and the pending count must cover only the second.
    author->set(u"12"_qs);
    queue(u"/tickets/4"_qs, u"PUT"_qs);
    author->set(u"7"_qs);
    queue(u"/tickets"_qs, u"POST"_qs);
    auto page = openPage(1);
    EXPECT_EQ(child<QLabel>(page.get(), "pendingCount")->text(), u"1");
    auto* waiting = child<QLabel>(page.get(), "waitingForOthers");
    EXPECT_TRUE(waiting->isVisibleTo(page.get()));
    EXPECT_TRUE(waiting->text().startsWith(u"1 autre(s) modification(s) attendent leur auteur"));
}

TEST_F(OfflineSettingsPageTest, TheSyncButtonAnswersWithTheSnackBarOfEachOutcome) {
    auto page = openPage();
    auto* button = child<QPushButton>(page.get(), "syncButton");
    auto press = [&] {
        // Waits for the list to grow instead of for a given text, so the snack bar of an earlier
        // press is never taken for the answer to this one. The size has to be read before the
        // click.
        const qsizetype before = snackBars_->texts().size();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return snackBars_->texts().size() > before; }, 5000));
        return snackBars_->texts().last();
    };

    // No report is sent, so the page still shows itself as connected until the press makes the
    // notifier ask.
    connectivity_->setOnline(false);
    EXPECT_EQ(press(), u"Hors ligne : synchronisation impossible");
    EXPECT_EQ(child<QLabel>(page.get(), "connectionStatus")->text(), u"Hors ligne");
    EXPECT_FALSE(child<QCheckBox>(page.get(), "onlineSwitch")->isChecked());

    connectivity_->setOnline(true);
    EXPECT_EQ(press(), u"Aucune opération en attente");

    queue(u"/tickets"_qs, u"POST"_qs);
    // The fixed clock starts at 09:05:31, so three minutes later the label, which shows no
    // seconds, reads 09:08.
    clock_->advance(3min);
    EXPECT_EQ(press(), u"Synchronisation terminée");
    EXPECT_EQ(child<QLabel>(page.get(), "lastSyncLabel")->text(),
              u"Dernière sync : 07/03/2025 09:08");

    // The accepted POST has already left the queue, so only these two refused rows make up the two
    // errors announced.
    server_.on("PUT", u"/tickets/*"_qs, FakeReply::failure(500, u"Erreur"_qs));
    queue(u"/tickets/1"_qs, u"PUT"_qs);
    queue(u"/tickets/2"_qs, u"PUT"_qs);
    EXPECT_EQ(press(), u"Synchronisation terminée avec 2 erreur(s)");
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
}

TEST_F(OfflineSettingsPageTest, WhileAReplayRunsTheGaugeShowsAndTheButtonsWait) {
    // Holds the replay open long enough to look at the busy page and take its picture.
    server_.on("POST", u"/tickets"_qs, FakeReply::envelope(QJsonObject()).after(300ms));
    queue(u"/tickets"_qs, u"POST"_qs);
    auto page = openPage(1);
    auto* button = child<QPushButton>(page.get(), "syncButton");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->isEnabled(); }, 2000));
    EXPECT_EQ(button->text(), u"Synchronisation...");
    EXPECT_TRUE(child<QProgressBar>(page.get(), "syncProgress")->isVisible());
    EXPECT_FALSE(child<QPushButton>(page.get(), "clearCacheButton")->isEnabled());
    saveScreenshot(page.get(), "offline_settings_page_syncing.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 5000));
    EXPECT_EQ(button->text(), u"Synchroniser maintenant");
    EXPECT_FALSE(child<QProgressBar>(page.get(), "syncProgress")->isVisible());
    // The count is refreshed separately from the button, so it gets its own wait instead of being
    // read as soon as the button is enabled.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return child<QLabel>(page.get(), "pendingCount")->text() == u"0"; }, 2000));
}

TEST_F(OfflineSettingsPageTest, SevenErrorsShowTheFirstFiveAndHowManyMore) {
    replaySevenFailures();
    auto page = openPage(7);
    auto* card = child<QFrame>(page.get(), "errorsCard");
    EXPECT_TRUE(card->isVisible());
    // The rows of the card share one object name, so they are fetched as a list. Their order
    // matters: the first five writes are shown in queue order and the remaining 7 - 5 = 2 are only
    // counted.
    const QList<QLabel*> calls = card->findChildren<QLabel*>(u"errorCall"_qs);
    ASSERT_EQ(calls.size(), 5);
    EXPECT_EQ(calls[0]->text(), u"PUT /equipements/1");
    EXPECT_EQ(calls[4]->text(), u"PUT /equipements/5");
    const QList<ElidedTextLabel*> texts = card->findChildren<ElidedTextLabel*>(u"errorText"_qs);
    ASSERT_EQ(texts.size(), 5);
    // Measured at the width the layout really gave the label, which depends on the page having
    // been shown.
    EXPECT_LE(texts[0]->linesForWidth(texts[0]->width()).size(), 2);
    EXPECT_EQ(child<QLabel>(card, "moreErrors")->text(), u"...et 2 autre(s)");
    saveScreenshot(page.get(), "offline_settings_page_errors.png");

    // Retrying shows no snack bar; once the server accepts, the card goes.
    server_.on("PUT", u"/equipements/*"_qs, FakeReply::envelope(QJsonObject()));
    // The server now accepts the same paths, so the retry empties both the error list and the
    // queue.
    QTest::mouseClick(child<QPushButton>(card, "retryButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card->isVisible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return child<QLabel>(page.get(), "pendingCount")->text() == u"0"; }, 2000));
    EXPECT_TRUE(snackBars_->texts().isEmpty());
}

TEST_F(OfflineSettingsPageTest, ClearingTheCacheAsksFirstAndKeepsTheQueue) {
    queue(u"/tickets"_qs, u"POST"_qs);
    await(database_->insert(
        LocalTable::cacheEquipements,
        {{u"id"_qs, 1}, {u"json_data"_qs, u"{}"_qs}, {u"updated_at"_qs, u"x"_qs}}));
    auto page = openPage(1);
    auto openDialog = [&] {
        QTest::mouseClick(child<QPushButton>(page.get(), "clearCacheButton"), Qt::LeftButton);
        QDialog* dialog = nullptr;
        // The assignment inside the condition is intended: it keeps the dialog found and ends the
        // wait as soon as the pointer is not null.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (dialog = page->findChild<QDialog*>(u"clearCacheDialog"_qs)); }, 2000));
        return dialog;
    };

    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"Vider le cache");
    QTest::mouseClick(child<QPushButton>(dialog, "cancelClearButton"), Qt::LeftButton);
    // Waits until the dialog is no longer a child of the page, not just hidden; otherwise the next
    // openDialog could find the old one by name.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->findChild<QDialog*>(u"clearCacheDialog"_qs) == nullptr; }, 2000));
    EXPECT_EQ(child<QLabel>(page.get(), "cachedCount")->text(), u"1 éléments");

    // A click outside closes it as well.
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    saveScreenshot(dialog, "offline_settings_page_clear_dialog.png");
    // The point is relative to the dialog, so negative coordinates lie beyond its top left corner
    // although the event is delivered to the dialog itself.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(-20, -20));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->findChild<QDialog*>(u"clearCacheDialog"_qs) == nullptr; }, 2000));
    EXPECT_EQ(child<QLabel>(page.get(), "cachedCount")->text(), u"1 éléments");

    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(child<QPushButton>(dialog, "confirmClearButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_->texts().isEmpty(); }, 5000));
    // Comparing the whole list also proves that the two dismissed dialogs announced nothing.
    EXPECT_EQ(snackBars_->texts(), QStringList{u"Cache vidé"_qs});
    // Read without waiting, so the page must have its new cached count by the time the snack bar
    // appears. The queued write is not cache and must survive.
    EXPECT_EQ(child<QLabel>(page.get(), "cachedCount")->text(), u"0 éléments");
    EXPECT_EQ(child<QLabel>(page.get(), "pendingCount")->text(), u"1");
}

TEST_F(OfflineSettingsPageTest, ThePageSpeaksEnglishInTheEnglishVariant) {
    // Declared before the page so that English is in force while the page is built and, as locals
    // are destroyed in reverse order, until after it is gone.
    ScopedLocalizations english(AppLocalizationsEn::instance());
    replaySevenFailures();
    auto page = openPage(7);
    EXPECT_EQ(child<QLabel>(page.get(), "connectionStatus")->text(), u"Connected");
    EXPECT_EQ(child<QPushButton>(page.get(), "syncButton")->text(), u"Synchronize now");
    EXPECT_EQ(child<QPushButton>(page.get(), "clearCacheButton")->text(), u"Clear cache");
    EXPECT_EQ(child<QPushButton>(page.get(), "retryButton")->text(), u"Retry failed items");
    EXPECT_EQ(child<QLabel>(page.get(), "moreErrors")->text(), u"...and 2 more");
    EXPECT_EQ(child<QLabel>(page.get(), "cachedCount")->text(), u"0 items");
    // The clock was not advanced, so the time is the fixture's 09:05. A replay in which each write
    // was refused still counts as the last sync.
    EXPECT_EQ(child<QLabel>(page.get(), "lastSyncLabel")->text(), u"Last sync: 07/03/2025 09:05");
    EXPECT_EQ(child<QToolButton>(page.get(), "refreshButton")->toolTip(), u"Refresh");
}

TEST_F(OfflineSettingsPageTest, APageClosedDuringAReplayShowsNothingAfterwards) {
    server_.on("POST", u"/tickets"_qs, FakeReply::envelope(QJsonObject()).after(200ms));
    queue(u"/tickets"_qs, u"POST"_qs);
    auto page = openPage(1);
    QTest::mouseClick(child<QPushButton>(page.get(), "syncButton"), Qt::LeftButton);
    // The page is destroyed while the delayed answer is still on its way. The fixture's notifier
    // lives on and finishes the replay, and its outcome must not reach the snack bars through the
    // closed page.
    page.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier_->state().pendingCount == 0; }, 5000));
    EXPECT_TRUE(snackBars_->texts().isEmpty());
}

TEST_F(OfflineSettingsPageTest, WithoutAShellThePageShowsItsOwnSnackBar) {
    // Must come before openPage, which hands this pointer to the page; with null the page has to
    // show a bar among its own children.
    snackBars_.reset();
    auto page = openPage();
    QTest::mouseClick(child<QPushButton>(page.get(), "syncButton"), Qt::LeftButton);
    QLabel* text = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* bar = page->findChild<QFrame*>(u"snackBar"_qs);
            // The label is taken only from a visible bar, so a bar that exists but is hidden keeps
            // the wait going.
            text = bar && bar->isVisible() ? bar->findChild<QLabel*>() : nullptr;
            return text != nullptr;
        },
        5000));
    EXPECT_EQ(text->text(), u"Aucune opération en attente");
    // Brings the page into its offline look for the picture; checkConnection is needed because
    // setOnline reports nothing.
    connectivity_->setOnline(false);
    await(notifier_->checkConnection());
    saveScreenshot(page.get(), "offline_settings_page_offline.png");
}

}  // namespace
