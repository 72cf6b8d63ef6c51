/*
 * Runs the real application window through complete sign-in journeys, using the pages' own
 * widgets, against the fake server. Each test calls start, which builds the window and waits for
 * the auth state to settle, then alternates between acting on a page and waiting with reached for
 * the router to arrive. Only then does page cast the router's current page to the expected type.
 * The window shares the fixture's container, so the auth state read by a test is the one the pages
 * change.
 */
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "features/auth/presentation/change_password_page.h"
#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/mfa_page.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "features/auth/presentation/widgets/temporary_password_prompt.h"
#include "features/users/presentation/profile_page.h"
#include "sign_in_fixture.h"
#include "support/qt_printers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// The whole application against the fake server's seeded accounts, driven as a user would.
class SignInFlowTest : public SignInFixture {
  protected:
    // Must come before router, page or prompt, which all dereference app_.
    void start() {
        app_ = std::make_unique<KorvaneApp>(container());
        // Zero durations keep a test from having to wait for page transitions to play out.
        app_->router().setTransitionDurations(0, 0);
        showActive(*app_);
        ASSERT_TRUE(settled(*authOf(container())));
    }

    Router& router() { return app_->router(); }

    // Gives null when the current page is of another type, so callers check the pointer before
    // using it.
    template <typename Page>
    Page* page() {
        return qobject_cast<Page*>(router().currentPage());
    }

    // Returns false on timeout instead of failing by itself, so the ASSERT_TRUE around each call
    // stops the test at the step that went wrong.
    bool reached(const char* location, int timeoutMs = 5000) {
        return QTest::qWaitFor(
            [&] { return router().currentLocation() == QLatin1String(location); }, timeoutMs);
    }

    // The login page must be the current one. A failed ASSERT here leaves only this helper, so the
    // test itself runs on and stops at its next wait.
    void signInThroughThePage(const char* email, const char* password) {
        LoginPage* login = page<LoginPage>();
        ASSERT_NE(login, nullptr);
        // keyClicks adds to the text already in a field, so this relies on the form being empty.
        QTest::keyClicks(login->form()->email(), QString::fromLatin1(email));
        QTest::keyClicks(login->form()->password(), QString::fromLatin1(password));
        QTest::mouseClick(login->form()->signIn(), Qt::LeftButton);
    }

    // Searches again at each poll, so on success the pointer is a prompt that is visible now.
    // After a timeout the failure is recorded and the result may be null, which is why callers
    // assert on it.
    TemporaryPasswordPrompt* prompt() {
        TemporaryPasswordPrompt* found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                found = app_->findChild<TemporaryPasswordPrompt*>();
                return found && found->isVisible();
            },
            5000));
        return found;
    }

    std::unique_ptr<KorvaneApp> app_;
};

TEST_F(SignInFlowTest, SignInThenTheCodeLeadToTheDashboard) {
    start();
    ASSERT_EQ(router().currentLocation(), QStringLiteral("/login"));
    signInThroughThePage("chef@korvane.example", "Korvane2025!");
    ASSERT_TRUE(reached("/mfa"));
    MfaPage* mfa = page<MfaPage>();
    ASSERT_NE(mfa, nullptr);
    // The location can be right before the box has the focus, and the digits below go to the
    // focused widget.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mfa->box(0)->hasFocus(); }));
    // Sends one digit at a time, since the page moves the focus to the next box after each.
    for (const QChar digit : QStringLiteral("123456")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(digit));
    }
    ASSERT_TRUE(reached("/dashboard"));
    EXPECT_TRUE(router().isShellShown());
    EXPECT_TRUE(authOf(container())->state().isAuthenticated);
    EXPECT_EQ(authOf(container())->state().user->email, QStringLiteral("chef@korvane.example"));
}

TEST_F(SignInFlowTest, ATemporaryPasswordIsOfferedForChangeAfterSignIn) {
    // "Plus tard": the dashboard.
    start();
    signInThroughThePage("agent@korvane.example", "Temporaire1");
    TemporaryPasswordPrompt* later = prompt();
    ASSERT_NE(later, nullptr);
    // The button is found by object name, so the test does not depend on its label, but renaming
    // the object would make findChild return null.
    QTest::mouseClick(later->findChild<QPushButton*>(QStringLiteral("temporaryPasswordLater")),
                      Qt::LeftButton);
    ASSERT_TRUE(reached("/dashboard"));
    // Signs out at the notifier, not through a button; the router then has to return to the
    // sign-in page on its own.
    await(authOf(container())->logout());
    ASSERT_TRUE(reached("/login"));

    // "Changer maintenant": the change-password page, then the profile with the notice.
    signInThroughThePage("agent@korvane.example", "Temporaire1");
    TemporaryPasswordPrompt* now = prompt();
    ASSERT_NE(now, nullptr);
    QTest::mouseClick(now->findChild<QPushButton*>(QStringLiteral("temporaryPasswordChange")),
                      Qt::LeftButton);
    ASSERT_TRUE(reached("/password"));
    ChangePasswordPage* change = page<ChangePasswordPage>();
    ASSERT_NE(change, nullptr);
    change->field(ChangePasswordPage::current)->setText(QStringLiteral("Temporaire1"));
    change->field(ChangePasswordPage::fresh)->setText(QStringLiteral("Personnel2025"));
    change->field(ChangePasswordPage::confirmation)->setText(QStringLiteral("Personnel2025"));
    QTest::mouseClick(change->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(reached("/profile"));
    // The notice is looked up on the application window, since the page that submitted the change
    // is no longer the current one.
    FloatingNotice* notice = FloatingNotice::of(app_.get());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("Mot de passe changé avec succès"));
    EXPECT_EQ(server_->requestsTo("PUT", QStringLiteral("/auth/password")).size(), 1);
}

TEST_F(SignInFlowTest, AnAdministratorChangesThePasswordFromTheProfileAndSignsInWithIt) {
    start();
    signInThroughThePage("admin@korvane.example", "Korvane2025!");
    ASSERT_TRUE(reached("/dashboard"));

    // The profile's button leads to the change-password page the route builds.
    router().go(QStringLiteral("/profile"));
    ASSERT_TRUE(reached("/profile"));
    ProfilePage* profile = nullptr;
    // Waits for the page as well as the location. The assignment inside the condition keeps the
    // pointer that ended the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (profile = page<ProfilePage>()) != nullptr; }));
    QTest::mouseClick(profile->passwordButton(), Qt::LeftButton);
    ASSERT_TRUE(reached("/password"));
    ChangePasswordPage* change = page<ChangePasswordPage>();
    ASSERT_NE(change, nullptr);
    QTest::keyClicks(change->field(ChangePasswordPage::current), QStringLiteral("Korvane2025!"));
    QTest::keyClicks(change->field(ChangePasswordPage::fresh), QStringLiteral("Nouveau2026!"));
    QTest::keyClicks(change->field(ChangePasswordPage::confirmation),
                     QStringLiteral("Nouveau2026!"));
    QTest::mouseClick(change->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(reached("/profile"));
    const QList<RecordedRequest> changes =
        server_->requestsTo("PUT", QStringLiteral("/auth/password"));
    ASSERT_EQ(changes.size(), 1);

    // Signed out, the new password lets the account in again.
    await(authOf(container())->logout());
    ASSERT_TRUE(reached("/login"));
    // Reaching the dashboard shows that the fake server kept the new password, as this sign-in
    // uses nothing else.
    signInThroughThePage("admin@korvane.example", "Nouveau2026!");
    ASSERT_TRUE(reached("/dashboard"));
    EXPECT_EQ(authOf(container())->state().user->email, QStringLiteral("admin@korvane.example"));
}

}  // namespace
