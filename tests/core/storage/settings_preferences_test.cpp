/*
 * Checks that preferences written through one instance are on disk for the next, and that a write
 * which cannot reach the file is reported as a failure. Each test works on a file in its own
 * temporary folder.
 */
#include "core/storage/settings_preferences.h"
#include "support/coro.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SettingsPreferences, ValuesSurviveANewInstanceOnTheSameFile) {
    QTemporaryDir dir;
    // The prefs folder does not exist yet: the first write has to succeed all the same, so it must
    // be created on the way.
    const QString path = dir.filePath(QStringLiteral("prefs/preferences.ini"));
    {
        SettingsPreferences prefs(path);
        EXPECT_FALSE(await(prefs.getString(QStringLiteral("remembered_email"))).has_value());
        EXPECT_TRUE(
            await(prefs.setString(QStringLiteral("remembered_email"), QStringLiteral("a@b.ci")))
                .has_value());
        EXPECT_TRUE(
            await(prefs.setBool(QStringLiteral("notification_sound_enabled"), false)).has_value());
    }
    SettingsPreferences reopened(path);
    EXPECT_EQ(await(reopened.getString(QStringLiteral("remembered_email"))),
              QStringLiteral("a@b.ci"));
    // Compared as an optional, so a stored false must come back as false; a missing key, which
    // gives no value, would fail here.
    EXPECT_EQ(await(reopened.getBool(QStringLiteral("notification_sound_enabled"))), false);
    EXPECT_TRUE(await(reopened.remove(QStringLiteral("remembered_email"))).has_value());
    EXPECT_FALSE(await(reopened.getString(QStringLiteral("remembered_email"))).has_value());
}

TEST(SettingsPreferences, AWriteThatCannotReachTheDiskIsAFailure) {
    QTemporaryDir dir;
    // A folder where the file should be: the INI file can never be written.
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    QDir().mkpath(path);
    SettingsPreferences prefs(path);
    EXPECT_FALSE(await(prefs.setString(QStringLiteral("app_theme_mode"), QStringLiteral("dark")))
                     .has_value());
}

}  // namespace
