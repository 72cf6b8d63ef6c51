/*
 * Drives the change-password page as a user would: sign in, fill three fields, press the button,
 * then read the field errors, the floating notice, the recorded requests and the navigator. A new
 * password passes three gates, and the tests follow them in order. The page's own check puts
 * errors under the fields, the use case refuses an unchanged password with a notice, and the
 * server may still reject the current password. Only a change that passes them all leaves the
 * page, by a pop or to the profile.
 */
#include "features/auth/presentation/change_password_page.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"
#include "sign_in_fixture.h"
#include "support/qt_printers.h"

#include <QToolButton>

#include <memory>

namespace {

class ChangePasswordPageTest : public SignInFixture {
  protected:
    // The password is a parameter because a successful change alters what the server accepts, so a
    // second round in the same test has to sign in with the new one.
    std::unique_ptr<ChangePasswordPage> openPage(const char* password = "Korvane2025!") {
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A
        // failed sign-in is therefore reported, but the page is still built.
        EXPECT_TRUE(settled(*authOf(container())));
        signIn("admin@korvane.example", password);
        EXPECT_TRUE(authOf(container())->state().isAuthenticated);
        auto page = std::make_unique<ChangePasswordPage>(
            container().read(changePasswordUseCaseProvider), navigator_);
        showActive(*page, {1024, 720});
        return page;
    }

    static void fill(ChangePasswordPage& page, const QString& current, const QString& fresh,
                     const QString& confirmation) {
        page.field(ChangePasswordPage::current)->setText(current);
        page.field(ChangePasswordPage::fresh)->setText(fresh);
        page.field(ChangePasswordPage::confirmation)->setText(confirmation);
    }

    qsizetype changeRequests() const {
        return server_->requestsTo("PUT", QStringLiteral("/auth/password")).size();
    }

    // Empty text stands both for no notice yet and for a hidden one, so a test can simply wait
    // until it is not empty.
    static QString notice(QWidget* page) {
        FloatingNotice* shown = FloatingNotice::of(page);
        return shown && shown->isVisible() ? shown->text() : QString();
    }
};

TEST_F(ChangePasswordPageTest, TheRulesTakeThePasswordsAsTyped) {
    const AppLocalizations& l10n = AppLocalizations::current();
    using E = std::optional<QString>;
    // An empty optional means that the field has no error.
    const E currentRequired = QStringLiteral("Le mot de passe actuel est requis");
    const E newRequired = QStringLiteral("Le nouveau mot de passe est requis");
    const E tooShort = QStringLiteral("Minimum 6 caractères");
    const E mismatch = QStringLiteral("Les mots de passe ne correspondent pas");
    struct Case {
        const char* name;
        QString current, fresh, confirmation;
        E currentError, freshError, confirmationError;
    };
    // "  ab  " is six characters with its spaces and two without; it passes, so nothing is
    // trimmed. For the same reason "abcdef " does not match "abcdef". In the rows with a missing
    // or short new password the confirmation equals it, so no mismatch is reported on top.
    const Case cases[] = {
        {"all empty", "", "", "", currentRequired, newRequired, {}},
        {"five characters", "ancien", "abcde", "abcde", {}, tooShort, {}},
        {"six characters", "ancien", "abcdef", "abcdef", {}, {}, {}},
        {"spaces count", "ancien", "  ab  ", "  ab  ", {}, {}, {}},
        {"trailing space in the confirmation", "ancien", "abcdef", "abcdef ", {}, {}, mismatch},
        {"nothing confirmed", "ancien", "abcdef", "", {}, {}, mismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check is static and takes its texts as an argument, so this test needs neither a
        // page nor a session.
        const ChangePasswordPage::Errors errors =
            ChangePasswordPage::check(l10n, c.current, c.fresh, c.confirmation);
        EXPECT_EQ(errors.current, c.currentError);
        EXPECT_EQ(errors.fresh, c.freshError);
        EXPECT_EQ(errors.confirmation, c.confirmationError);
    }
}

TEST_F(ChangePasswordPageTest, RefusedFieldsShowUnderTheFieldsAndSendNothing) {
    auto page = openPage();
    fill(*page, QStringLiteral("Korvane2025!"), QStringLiteral("abcde"), QStringLiteral("abcde"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // Read with no wait after the click: the page's own check answers at once.
    EXPECT_EQ(page->formField(ChangePasswordPage::fresh)->error(),
              QStringLiteral("Minimum 6 caractères"));
    EXPECT_TRUE(page->formField(ChangePasswordPage::current)->error().isEmpty());
    EXPECT_FALSE(page->isSubmitting());
    // A call that should not happen cannot be waited for, so the event loop gets 50 ms in which a
    // stray one would show.
    QTest::qWait(50);
    EXPECT_EQ(changeRequests(), 0);
}

TEST_F(ChangePasswordPageTest, TheSamePasswordEndsInTheUseCasesNoticeWithoutACall) {
    auto page = openPage();
    fill(*page, QStringLiteral("Korvane2025!"), QStringLiteral("Korvane2025!"),
         QStringLiteral("Korvane2025!"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // The page's check does not compare the new password with the current one, so this input gets
    // through to the use case. Its answer comes from a task, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notice(page.get()).isEmpty(); }));
    EXPECT_EQ(notice(page.get()),
              QStringLiteral("Le nouveau mot de passe doit être différent de l'actuel"));
    EXPECT_EQ(changeRequests(), 0);
    EXPECT_EQ(page->field(ChangePasswordPage::fresh)->text(), QStringLiteral("Korvane2025!"));
    EXPECT_TRUE(page->submitButton()->isEnabled());
    EXPECT_TRUE(navigator_.gone.isEmpty());
    EXPECT_EQ(navigator_.pops, 0);
}

TEST_F(ChangePasswordPageTest, ARefusalByTheServerKeepsTheFieldsForAnotherTry) {
    auto page = openPage();
    // The new password is long enough, confirmed and different from the current one, so only the
    // server can object.
    fill(*page, QStringLiteral("pas-le-bon"), QStringLiteral("Nouveau2025"),
         QStringLiteral("Nouveau2025"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // Read straight after the click, with no wait between, to catch the page while the call is
    // still out.
    EXPECT_TRUE(page->isSubmitting());
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_EQ(page->submitButton()->shownText(), QStringLiteral("Changement en cours..."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isSubmitting(); }, 5000));
    EXPECT_EQ(notice(page.get()), QStringLiteral("Mot de passe actuel incorrect"));
    EXPECT_EQ(page->field(ChangePasswordPage::current)->text(), QStringLiteral("pas-le-bon"));
    EXPECT_TRUE(page->submitButton()->isEnabled());
    EXPECT_TRUE(navigator_.gone.isEmpty());
}

TEST_F(ChangePasswordPageTest, ASuccessfulChangeLeavesForThePreviousPageOrTheProfile) {
    for (const bool previous : {true, false}) {
        SCOPED_TRACE(previous);
        // Renewed in each round, or the pop of the first would still be counted in the second.
        navigator_ = RecordingNavigator();
        navigator_.poppable = previous;
        // The first round changes the seeded password; the second starts from it.
        auto page = openPage(previous ? "Korvane2025!" : "Nouveau2025");
        const QString current =
            previous ? QStringLiteral("Korvane2025!") : QStringLiteral("Nouveau2025");
        // The second round appends "b", because "Nouveau2025" is the current password by then and
        // would be refused as unchanged.
        fill(*page, current, QStringLiteral("Nouveau2025") + (previous ? "" : "b"),
             QStringLiteral("Nouveau2025") + (previous ? "" : "b"));
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isSubmitting(); }, 5000));
        EXPECT_EQ(notice(page.get()), QStringLiteral("Mot de passe changé avec succès"));
        EXPECT_EQ(navigator_.pops, previous ? 1 : 0);
        EXPECT_EQ(navigator_.gone,
                  previous ? QStringList() : QStringList{QStringLiteral("/profile")});
        // Ends the session so that the next openPage() can sign in again with the changed
        // password.
        await(authOf(container())->logout());
    }
}

TEST_F(ChangePasswordPageTest, TheBackArrowLeavesTheSameWay) {
    auto page = openPage();
    EXPECT_EQ(page->backButton()->toolTip(), QStringLiteral("Retour"));
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_EQ(navigator_.gone, QStringList{QStringLiteral("/profile")});
    // The recorder only notes the calls, so the same page can be used again. The page asks about
    // going back at each click, not once when it is built.
    navigator_.poppable = true;
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_EQ(navigator_.pops, 1);
}

TEST_F(ChangePasswordPageTest, EachEyeShowsOnlyItsOwnField) {
    auto page = openPage();
    // Only the middle field is switched; the ones on either side show that the state is not
    // shared.
    page->field(ChangePasswordPage::fresh)->toggle()->trigger();
    EXPECT_TRUE(page->field(ChangePasswordPage::current)->isHiddenText());
    EXPECT_FALSE(page->field(ChangePasswordPage::fresh)->isHiddenText());
    EXPECT_TRUE(page->field(ChangePasswordPage::confirmation)->isHiddenText());
}

}  // namespace
