/*
 * Runs the update check against a local fake server, with real preferences in a temporary
 * directory, and tests the link opener and the dialog on their own. A check reads the published
 * manifest, compares its version with the built-in 1.0.24 and with the version last offered, asks
 * the user through a callback and, on yes, hands the link to another callback. The fixture records
 * what those callbacks receive, so the flow tests open no dialog or browser.
 */
#include "core/updates/app_update_flow.h"
#include "core/storage/settings_preferences.h"
#include "core/updates/update_available_dialog.h"
#include "core/updates/update_providers.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A task that waits for nothing before it gives its answer. The answer is passed by value, so it
// lives in the coroutine's frame and not in the caller's.
QCoro::Task<std::optional<bool>> answerWith(std::optional<bool> answer) {
    co_return answer;
}

// The shell's update check against the loopback server, with the dialog and the browser replaced
// by recorders.
class UpdateFlowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.listen());
        // The server must be listening before the container is pointed at it, and the preferences
        // must be overridden before check() reads its first provider.
        useLoopbackServer(container_, server_);
        prefs_ = std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini")));
        container_.overrideWithValue<Preferences>(preferencesProvider, prefs_);
        shell_.show();
    }

    void publish(const QJsonObject& manifest) {
        server_.on("GET", QStringLiteral("/app/version"), FakeReply::envelope(manifest));
    }

    // Runs one check; answers how many times the dialog was shown.
    int check(std::optional<bool> answer = false, bool linkOpens = true) {
        int asked = 0;
        // A new flow is built for each check, so a version stays quiet through the preferences and
        // not through memory in the flow. The callbacks hold references to locals, so the flow has
        // to end before check() returns, which await sees to.
        AppUpdateFlow flow(
            container_.read(appUpdateCheckerProvider),
            [&](QWidget*, AppUpdateInfo info) {
                ++asked;
                offered_ = info;
                return answerWith(answer);
            },
            [&](const QString& link) {
                opened_ << link;
                return linkOpens;
            },
            [&](const QString& text) { errors_ << text; });
        await(flow.run(QPointer<QWidget>(&shell_)));
        return asked;
    }

    std::optional<QString> notified() {
        return await(prefs_->getString(QStringLiteral("app_update_notified_version")));
    }

    // Members are destroyed in reverse order, so the preferences and the container go before the
    // directory that holds their file.
    QTemporaryDir dir_;
    FakeApiServer server_{TestCertificates::instance().trusted()};
    ProviderContainer container_;
    std::shared_ptr<SettingsPreferences> prefs_;
    QWidget shell_;
    AppUpdateInfo offered_;
    QStringList opened_;
    QStringList errors_;
};

QJsonObject manifest(const QString& version, const char* platform = "windows") {
    return QJsonObject{
        {QStringLiteral("version"), version},
        {QString::fromLatin1(platform),
         QJsonObject{{QStringLiteral("url"), QStringLiteral("https://dl.example/k.exe")}}}};
}

TEST_F(UpdateFlowFixture, TheSameVersionIsNeverOffered) {
    publish(manifest(QStringLiteral("1.0.24")));
    EXPECT_EQ(check(), 0);
    EXPECT_FALSE(notified().has_value());
}

TEST_F(UpdateFlowFixture, AShellHiddenBySignOutIsOfferedNothingAndTheVersionStaysNew) {
    publish(manifest(QStringLiteral("1.0.25")));
    shell_.hide();  // the sign-in page is in front
    // The answer would be yes, yet nothing is asked or recorded, so the same version can still be
    // offered once the shell is shown again.
    EXPECT_EQ(check(true), 0);
    EXPECT_FALSE(notified().has_value());
    shell_.show();
    EXPECT_EQ(check(false), 1);
}

TEST_F(UpdateFlowFixture, ANewerVersionIsOfferedOnceThenTheNextOneAgain) {
    publish(manifest(QStringLiteral("1.0.25")));
    EXPECT_EQ(check(false), 1);
    EXPECT_EQ(notified(), QStringLiteral("1.0.25"));
    EXPECT_EQ(check(false), 0) << "after \"Plus tard\" the same version stays quiet";
    publish(manifest(QStringLiteral("1.0.26")));
    EXPECT_EQ(check(std::nullopt), 1);
    EXPECT_EQ(notified(), QStringLiteral("1.0.26")) << "recorded however the dialog was closed";
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(UpdateFlowFixture, TheRecordedVersionIsComparedExactly) {
    // The stored text ends in a space, so it differs from 1.0.25 and the version is offered.
    // Trimming it before comparing would break this.
    ASSERT_TRUE(await(prefs_->setString(QStringLiteral("app_update_notified_version"),
                                        QStringLiteral("1.0.25 "))));
    publish(manifest(QStringLiteral("1.0.25")));
    EXPECT_EQ(check(), 1);
}

TEST_F(UpdateFlowFixture, APortableOnlyReleaseOpensThePortableLinkAndAnAndroidOnlyOneIsIgnored) {
    publish(manifest(QStringLiteral("1.0.25"), "windows_portable"));
    EXPECT_EQ(check(true), 1);
    EXPECT_EQ(opened_, QStringList{QStringLiteral("https://dl.example/k.exe")});

    // 1.0.27 is newer than the recorded version, but an android entry gives no link for this flow,
    // so it stops before asking or recording.
    publish(manifest(QStringLiteral("1.0.27"), "android"));
    EXPECT_EQ(check(true), 0);
    EXPECT_EQ(notified(), QStringLiteral("1.0.25")) << "nothing recorded without a download";
}

TEST_F(UpdateFlowFixture, ARefusedLinkShowsTheErrorAndStaysRecorded) {
    publish(manifest(QStringLiteral("1.0.25")));
    EXPECT_EQ(check(true, false), 1);
    EXPECT_EQ(errors_,
              QStringList{QStringLiteral("Impossible d'ouvrir le lien de téléchargement.")});
    EXPECT_EQ(notified(), QStringLiteral("1.0.25"));
}

TEST_F(UpdateFlowFixture, AnUnreachableOrBrokenManifestShowsNothing) {
    server_.on("GET", QStringLiteral("/app/version"),
               FakeReply::failure(500, QStringLiteral("Erreur")));
    EXPECT_EQ(check(), 0);
    // A valid JSON reply that is not an object has to end as quietly as the server error above.
    server_.on("GET", QStringLiteral("/app/version"),
               FakeReply::json(200, QJsonValue(QStringLiteral("pas un objet"))));
    EXPECT_EQ(check(), 0);
    EXPECT_TRUE(errors_.isEmpty());
}

TEST(UpdateDownloadLink, OnlyWebLinksAreHandedToTheDesktop) {
    // The last link has a web scheme but no host; the others fail by their scheme or by having
    // none.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "smb://share/x.exe",
                             "not a url", "https://"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(openUpdateDownloadUrl(QString::fromLatin1(link)));
    }
}

TEST(UpdateAvailableDialog, ShowsTheSentenceAndNotesOnlyWhenThereAreSome) {
    AppUpdateInfo info;
    info.version = QStringLiteral("1.0.25");
    // Notes made of spaces alone count as none, so the heading is not created.
    info.notes = QStringLiteral("   ");
    UpdateAvailableDialog blank(info);
    EXPECT_EQ(
        blank.findChild<QLabel*>(QStringLiteral("updateSentence"))->text(),
        QStringLiteral("La version 1.0.25 de KORVANE est disponible (vous utilisez la 1.0.24)."));
    EXPECT_EQ(blank.findChild<QLabel*>(QStringLiteral("updateNotesHeading")), nullptr);
    info.notes = QStringLiteral("Nouveau tableau de bord");
    UpdateAvailableDialog withNotes(info);
    EXPECT_NE(withNotes.findChild<QLabel*>(QStringLiteral("updateNotesHeading")), nullptr);
}

}  // namespace

#include <QPushButton>
#include <QTimer>

namespace {

TEST(UpdateAvailableDialog, AskAnswersWhatTheUserChose) {
    struct Case {
        const char* button;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"updateDownload", true}, {"updateLater", false}, {nullptr, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
        QWidget shell;
        AppUpdateInfo info;
        info.version = QStringLiteral("1.0.25");
        // Armed before ask(), because await does not return until the dialog closes. The timer
        // fires inside that wait and finds the dialog as a child of the shell.
        QTimer::singleShot(50, &shell, [&shell, &c] {
            auto* dialog = shell.findChild<UpdateAvailableDialog*>();
            ASSERT_NE(dialog, nullptr);
            if (c.button) {
                dialog->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            } else {
                // In a QDialog, Escape leads to reject(); it must give nullopt and not the false
                // of the later button.
                dialog->reject();
            }
        });
        EXPECT_EQ(await(UpdateAvailableDialog::ask(&shell, info)), c.expected);
    }
}

}  // namespace
