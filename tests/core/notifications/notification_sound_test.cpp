/*
 * Exercises the notification sound at three levels: its spacing and on/off switch, the stored
 * preference behind that switch, and the audio module that is loaded on demand. The spacing tests
 * put a counting player and a hand-moved clock behind a real NotificationSound. The preference
 * fixture starts a notifier several times over the same ini file in a temporary directory, each
 * start standing for a run of the application. The module tests look for Qt Multimedia in the
 * memory map of the process, before and after the first use of the player.
 */
#include "core/notifications/notification_sound.h"
#include "core/notifications/notification_sound_notifier.h"
#include "core/storage/settings_preferences.h"
#include "core/time/fixed_clock.h"
#include "core/time/system_clock.h"
#include "support/coro.h"
#include "support/worker_hold.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Counts what the sound asked of its player; can be told to fail.
class RecordingPlayer : public SoundPlayer {
  public:
    // The sound owns the player, so the test reads the count and steers failures through these two
    // pointers. Both targets must outlive the sound.
    explicit RecordingPlayer(int* plays, bool* failing) : plays_(plays), failing_(failing) {}
    // The reason is written only when the caller passed a pointer; the returned value reports the
    // failure either way.
    bool configure(QString* error) override {
        if (*failing_ && error) {
            *error = QStringLiteral("pas de périphérique audio");
        }
        return !*failing_;
    }
    bool replay(QString*) override {
        // Only a replay counts, so an attempt that stops at a failed configure adds nothing.
        ++*plays_;
        return true;
    }

  private:
    int* plays_;
    bool* failing_;
};

TEST(NotificationSound, PlaysAtMostOnceEvery1200MillisecondsAndOnlyWhenEnabled) {
    struct Case {
        const char* name;
        std::vector<qint64> calls;  // ms on the monotonic clock
        bool enabled;
        bool failFirst;
        int expectedPlays;
    };
    // The limit is inclusive: 1000 ms after a play is too soon, 1200 ms is enough. In the burst,
    // 300, 600 and 900 fall within the limit after 0, and 2500 is well past it, which gives two
    // plays.
    const Case cases[] = {
        {"0 and 1.0 s: one sound", {0, 1000}, true, false, 1},
        {"0 and 1.2 s: two sounds", {0, 1200}, true, false, 2},
        {"a burst then a late one", {0, 300, 600, 900, 2500}, true, false, 2},
        {"disabled: none", {0, 5000}, false, false, 0},
        {"a failed attempt counts for the spacing", {0, 500}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int plays = 0;
        bool failing = c.failFirst;
        auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
        NotificationSound sound(std::make_unique<RecordingPlayer>(&plays, &failing), clock);
        sound.setEnabled(c.enabled);
        qint64 elapsed = 0;
        for (qint64 at : c.calls) {
            // The calls are absolute times but the clock takes steps: 0, 300, 600, 900, 2500
            // become 0, 300, 300, 300, 1600.
            clock->advance(std::chrono::milliseconds(at - elapsed));
            elapsed = at;
            sound.play();
            // In the failing case the player would work again at 500 ms, so the expected count of
            // 0 can only come from the failed attempt at 0 having started the spacing.
            failing = false;  // only the first attempt fails
        }
        EXPECT_EQ(plays, c.expectedPlays);
    }
}

TEST(NotificationSound, TurningItOffLeavesTheSpacingUntouched) {
    int plays = 0;
    bool failing = false;
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
    NotificationSound sound(std::make_unique<RecordingPlayer>(&plays, &failing), clock);
    sound.play();  // at 0
    sound.setEnabled(false);
    clock->advance(1300ms);
    sound.play();  // ignored, and does not move the last time
    sound.setEnabled(true);
    clock->advance(100ms);
    // This is 1400 ms after the first play, so it sounds. Had the ignored call at 1300 been
    // recorded, only 100 ms would have passed and the count would stay at 1.
    sound.play();
    EXPECT_EQ(plays, 2);
}

TEST(NotificationSound, SettingTheSystemTimeBackDoesNotMuteIt) {
    int plays = 0;
    bool failing = false;
    const QDateTime start(QDate(2025, 3, 7), QTime(9, 0));
    auto clock = std::make_shared<FixedClock>(start);
    NotificationSound sound(std::make_unique<RecordingPlayer>(&plays, &failing), clock);
    sound.play();
    clock->setNow(start.addSecs(-3600));
    // Exactly the minimum spacing. A spacing measured on the date and time would see about minus
    // 3598.8 seconds here and refuse the second play.
    clock->advance(1200ms);
    sound.play();
    EXPECT_EQ(plays, 2);
}

class SoundPreferenceFixture : public ::testing::Test {
  protected:
    std::shared_ptr<NotificationSoundNotifier> start() {
        auto preferences = std::make_shared<SettingsPreferences>(path());
        // Taken before the notifier exists, so the value cannot arrive before the default state
        // has been checked and the spy is in place.
        WorkerHold hold(*preferences);  // the stored value is read only once released
        auto notifier = std::make_shared<NotificationSoundNotifier>(sound_, preferences);
        // The spy is connected before the release; connected later, it could miss the signal and
        // the wait below would time out.
        QSignalSpy loaded(notifier.get(), &NotificationSoundNotifier::loadFinished);
        EXPECT_TRUE(notifier->state()) << "on until the stored value arrives";
        hold.release();
        EXPECT_TRUE(loaded.wait(5000));
        return notifier;
    }
    QString path() const { return dir_.filePath(QStringLiteral("prefs.ini")); }

    QTemporaryDir dir_;
    int plays_ = 0;
    bool failing_ = false;
    // Declared after the two members it points to, so it is destroyed before them.
    std::shared_ptr<NotificationSound> sound_ = std::make_shared<NotificationSound>(
        std::make_unique<RecordingPlayer>(&plays_, &failing_), std::make_shared<SystemClock>());
};

TEST_F(SoundPreferenceFixture, AbsentMeansOnAndAStoredChoiceSurvivesARestart) {
    EXPECT_TRUE(start()->state());
    EXPECT_TRUE(sound_->isEnabled());
    {
        // The inner block drops this notifier before the next start, which builds new preferences
        // over the same file.
        auto notifier = start();
        EXPECT_TRUE(await(notifier->setEnabled(false)).has_value());
        EXPECT_FALSE(sound_->isEnabled());
    }
    // Switched back on by hand, so that finding it off below proves the restarted notifier applied
    // the stored choice.
    sound_->setEnabled(true);
    auto restarted = start();
    EXPECT_FALSE(restarted->state());
    EXPECT_FALSE(sound_->isEnabled());
}

}  // namespace

#include "core/notifications/lazy_sound_player.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The audio module as the build lays it out: beside the application library.
QString builtSoundModule() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/libkorvane_sound.so");
}

// A map that cannot be opened reads as not mapped. That cannot pass unnoticed, because the loading
// test also expects true once the module is in.
bool multimediaIsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

TEST(LazySoundPlayer, LoadsTheAudioModuleOnlyWhenASoundIsFirstNeeded) {
    // Stops here if the module was not built, as the loading checks below would have nothing to
    // load.
    ASSERT_TRUE(QFile::exists(builtSoundModule())) << builtSoundModule().toStdString();
    // Nothing of this test program links the audio stack: it arrives with the module.
    EXPECT_FALSE(multimediaIsMapped());
    LazySoundPlayer player(QUrl(QStringLiteral("qrc:/sounds/notification.wav")),
                           builtSoundModule());
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(multimediaIsMapped());
    QString error;
    player.configure(&error);
    player.replay(&error);  // with or without an audio device: no crash, no exception
    EXPECT_TRUE(player.isLoaded());
    EXPECT_TRUE(multimediaIsMapped());
}

TEST(LazySoundPlayer, AMissingModuleFailsEveryCallWithItsReason) {
    LazySoundPlayer player(QUrl(QStringLiteral("qrc:/sounds/notification.wav")),
                           QStringLiteral("/nonexistent/libkorvane_sound.so"));
    // The second round shows that the failure is reported again on later calls, not only on the
    // first attempt.
    for (int call = 0; call < 2; ++call) {
        QString error;
        EXPECT_FALSE(player.configure(&error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("module audio indisponible")))
            << error.toStdString();
        // Emptied so that the check below proves replay wrote a reason itself and did not just
        // leave the one from configure.
        error.clear();
        EXPECT_FALSE(player.replay(&error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(player.isLoaded());
}

TEST(LazySoundPlayer, TheApplicationLooksForTheModuleBesideItsOwnBinary) {
    // Only the path is compared; no module needs to exist there.
    EXPECT_EQ(LazySoundPlayer::moduleBesideThisBinary(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/libkorvane_sound.so"));
}

}  // namespace
