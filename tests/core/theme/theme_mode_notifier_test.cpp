/*
 * Tests how the stored theme mode is read, changed and kept, with a real preferences file in a
 * temporary directory. Tests put a value in the file, then start a notifier over it; the reading
 * is asynchronous, so the stored mode can be relied on only after loadFinished.
 */
#include "core/theme/theme_mode_notifier.h"
#include "core/storage/settings_preferences.h"
#include "support/coro.h"
#include "support/worker_hold.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ThemeModeFixture : public ::testing::Test {
  protected:
    QString prefsPath() const { return dir_.filePath(QStringLiteral("preferences.ini")); }

    // A fresh notifier over the file, as after a restart, once its stored value has been read.
    std::shared_ptr<ThemeModeNotifier> startNotifier() {
        auto notifier =
            std::make_shared<ThemeModeNotifier>(std::make_shared<SettingsPreferences>(prefsPath()));
        if (!notifier->isLoaded()) {
            QSignalSpy loaded(notifier.get(), &ThemeModeNotifier::loadFinished);
            EXPECT_TRUE(loaded.wait(5000));
        }
        return notifier;
    }

    // Null removes the key, since the cases share one file and an earlier text would otherwise
    // remain. A failed ASSERT leaves only this function, not the calling test.
    void store(const std::optional<QString>& value) {
        SettingsPreferences prefs(prefsPath());
        if (value) {
            ASSERT_TRUE(
                await(prefs.setString(QStringLiteral("app_theme_mode"), *value)).has_value());
        } else {
            ASSERT_TRUE(await(prefs.remove(QStringLiteral("app_theme_mode"))).has_value());
        }
    }

    QTemporaryDir dir_;
};

TEST_F(ThemeModeFixture, StoredTextDecidesTheModeAndAnythingElseIsLight) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        ThemeMode expected;
    };
    const Case cases[] = {
        {"light", QStringLiteral("light"), ThemeMode::light},
        {"dark", QStringLiteral("dark"), ThemeMode::dark},
        {"system", QStringLiteral("system"), ThemeMode::system},
        {"other case", QStringLiteral("Dark"), ThemeMode::light},
        {"garbage", QStringLiteral("sombre"), ThemeMode::light},
        {"absent", std::nullopt, ThemeMode::light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        EXPECT_EQ(startNotifier()->mode(), c.expected);
    }
}

TEST_F(ThemeModeFixture, StartsLightUntilTheStoredValueArrives) {
    store(QStringLiteral("dark"));
    auto preferences = std::make_shared<SettingsPreferences>(prefsPath());
    // Taken before the notifier exists, so its read cannot finish ahead of the two checks on the
    // starting state.
    WorkerHold hold(*preferences);  // the stored value is read only once released
    ThemeModeNotifier notifier(preferences);
    EXPECT_EQ(notifier.mode(), ThemeMode::light);
    EXPECT_FALSE(notifier.isLoaded());
    std::vector<ThemeMode> heard;
    // Listener and spy are in place before the release so that neither misses the load. The
    // expected list holds dark alone, so listening must not replay the current light mode.
    auto sub = notifier.listen([&](ThemeMode m) { heard.push_back(m); });
    QSignalSpy loaded(&notifier, &ThemeModeNotifier::loadFinished);
    hold.release();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(heard, std::vector<ThemeMode>{ThemeMode::dark});
}

TEST_F(ThemeModeFixture, SetModeAppliesAtOnceAndSurvivesARestart) {
    auto notifier = startNotifier();
    auto stored = notifier->setMode(ThemeMode::system);
    EXPECT_EQ(notifier->mode(), ThemeMode::system) << "applied before the store completes";
    EXPECT_TRUE(await(std::move(stored)).has_value());
    // Dropping the first notifier leaves the file as the only place from which the next one can
    // learn the mode.
    notifier.reset();
    EXPECT_EQ(startNotifier()->mode(), ThemeMode::system);
}

}  // namespace
