/*
 * Drives a theme controller with a real mode notifier over a temporary preferences file and a fake
 * desktop setting. A test stores a mode, waits until the notifier has loaded it, then builds the
 * controller with a factory for the fake. Later changes come either through the notifier or
 * through the fake, and the results are read from the controller and from the application's
 * palette.
 */
#include "core/theme/theme_controller.h"
#include "core/storage/settings_preferences.h"
#include "core/theme/system_color_scheme.h"
#include "core/theme/theme_mode_notifier.h"
#include "support/coro.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The desktop's setting, switched by the test.
class FakeColorScheme final : public SystemColorScheme {
  public:
    explicit FakeColorScheme(bool dark) : dark_(dark) {}
    bool prefersDark() const override { return dark_; }
    // The value is stored before the signal goes out, so a slot that asks prefersDark() gets the
    // new one. The signal is sent even when the value is unchanged.
    void set(bool dark) {
        dark_ = dark;
        Q_EMIT changed(dark);
    }

  private:
    bool dark_;
};

// Compares the whole ARGB value with the dark window colour, so this constant must change along
// with the theme's. The palette belongs to the application and outlasts a single controller.
bool applicationLooksDark() {
    return QApplication::palette().color(QPalette::Window).rgba() == 0xFF1A1D21u;
}

class ThemeControllerFixture : public ::testing::Test {
  protected:
    // A notifier over a preferences file holding `stored`, once that value has been read.
    std::shared_ptr<ThemeModeNotifier> startNotifier(const std::optional<QString>& stored) {
        const QString path = dir_.filePath(QStringLiteral("preferences.ini"));
        {
            SettingsPreferences prefs(path);
            if (stored) {
                EXPECT_TRUE(await(prefs.setString(QStringLiteral("app_theme_mode"), *stored)));
            }
        }
        auto notifier =
            std::make_shared<ThemeModeNotifier>(std::make_shared<SettingsPreferences>(path));
        // A spy hears only what is emitted after it is made, so waiting for a load that has
        // already finished would run into the timeout.
        if (!notifier->isLoaded()) {
            QSignalSpy loaded(notifier.get(), &ThemeModeNotifier::loadFinished);
            EXPECT_TRUE(loaded.wait(5000));
        }
        return notifier;
    }

    // Counts the watchers made and keeps a handle on the latest one.
    ThemeController::SchemeFactory factory(bool desktopDark) {
        return [this, desktopDark] {
            ++watchersMade_;
            auto scheme = std::make_unique<FakeColorScheme>(desktopDark);
            // The receiver of the returned pointer owns the scheme; desktop_ only borrows it and
            // is valid no longer than that owner keeps it.
            desktop_ = scheme.get();
            return scheme;
        };
    }

    void setMode(ThemeModeNotifier& notifier, ThemeMode mode) {
        EXPECT_TRUE(await(notifier.setMode(mode)));
    }

    QTemporaryDir dir_;
    int watchersMade_ = 0;
    FakeColorScheme* desktop_ = nullptr;
};

TEST_F(ThemeControllerFixture, SystemModeFollowsTheDesktopBothWays) {
    auto modes = startNotifier(QStringLiteral("system"));
    ThemeController controller(modes, factory(false));
    ASSERT_NE(desktop_, nullptr);
    EXPECT_FALSE(controller.isDark());

    QSignalSpy applied(&controller, &ThemeController::themeApplied);
    desktop_->set(true);
    EXPECT_TRUE(controller.isDark());
    EXPECT_TRUE(applicationLooksDark());
    desktop_->set(false);
    EXPECT_FALSE(controller.isDark());
    EXPECT_FALSE(applicationLooksDark());
    ASSERT_EQ(applied.count(), 2);
    EXPECT_EQ(applied.at(0).at(0).toBool(), true);
    EXPECT_EQ(applied.at(1).at(0).toBool(), false);
}

TEST_F(ThemeControllerFixture, FixedModesIgnoreTheDesktop) {
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        SCOPED_TRACE(storedThemeMode(mode).toStdString());
        auto modes = startNotifier(QStringLiteral("system"));
        ThemeController controller(modes, factory(false));
        setMode(*modes, mode);
        const bool expected = mode == ThemeMode::dark;
        EXPECT_EQ(controller.isDark(), expected);
        // In the dark pass this sends false, which the fake already holds; set() still emits, so
        // the controller does get a signal to ignore.
        desktop_->set(!expected);
        EXPECT_EQ(controller.isDark(), expected);
        EXPECT_EQ(applicationLooksDark(), expected);
    }
}

TEST_F(ThemeControllerFixture, DesktopWatcherIsMadeOnlyWhenSystemModeIsFirstChosen) {
    // With nothing stored the mode is light, so the controller has no reason to call the factory
    // yet.
    auto modes = startNotifier(std::nullopt);
    ThemeController controller(modes, factory(false));
    setMode(*modes, ThemeMode::dark);
    EXPECT_EQ(watchersMade_, 0);
    setMode(*modes, ThemeMode::system);
    EXPECT_EQ(watchersMade_, 1);
    setMode(*modes, ThemeMode::light);
    setMode(*modes, ThemeMode::system);
    EXPECT_EQ(watchersMade_, 1);
}

TEST_F(ThemeControllerFixture, StoredSystemModeOnADarkDesktopStartsDark) {
    auto modes = startNotifier(QStringLiteral("system"));
    ThemeController controller(modes, factory(true));
    // No changed signal is sent here, so the dark start has to come from reading the desktop's
    // current value.
    EXPECT_TRUE(controller.isDark());
    EXPECT_TRUE(applicationLooksDark());
}

}  // namespace
