/*
 * Tests the login page from its rules outwards. The static functions for field errors, friendly
 * failure texts and sizes are checked with tables, most of them without a page. Whole sign-ins
 * then run against the fake server: the form is checked, the remembered address is written or
 * removed, the call goes out, and the page ends with a banner or a new route. The remaining tests
 * cover layout, motion, accessibility and the links that need no server. Preferences, session and
 * request log last for a whole test, so tests with several rounds reset or sign out between them.
 */
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/widgets/aurora_background.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/error_banner.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "features/auth/presentation/widgets/glass_form_card.h"
#include "features/auth/presentation/widgets/it_logo.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "features/auth/presentation/widgets/role_label.h"
#include "features/auth/presentation/widgets/sign_in_entrance.h"
#include "l10n/app_localizations_en.h"
#include "shared/components/animation_ticker.h"
#include "shared/components/form_field.h"
#include "sign_in_fixture.h"
#include "support/qt_printers.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

// Stands in for the desktop's browser.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    // Kept in the order of opening, so a test can see both the address and that it was opened
    // once.
    QList<QUrl> urls;

  public Q_SLOTS:
    // Has to be a slot with this name: QDesktopServices finds its handler by name through the
    // meta-object. That is also why the class has Q_OBJECT and why the .moc file is included at
    // the end.
    void open(const QUrl& url) { urls.append(url); }
};

namespace {

class LoginPageTest : public SignInFixture {
  protected:
    // Opens the page signed out, once the auth state has settled. An address the page should find
    // on opening has to be stored with remember() first.
    std::unique_ptr<LoginPage> openPage(QSize size = {1280, 720}) {
        EXPECT_TRUE(settled(*authOf(container())));
        auto page = std::make_unique<LoginPage>(authOf(container()),
                                                container().read(preferencesProvider), navigator_);
        showActive(*page, size);
        return page;
    }

    // Writes the preference directly, without going through a sign-in. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void remember(const QString& email) {
        ASSERT_TRUE(await(container()
                              .read(preferencesProvider)
                              ->setString(QStringLiteral("remembered_email"), email)));
    }

    // Types into the form and presses "Se connecter", then waits for the attempt to end.
    static void attempt(LoginPage& page, const QString& email, const QString& password,
                        bool rememberMe) {
        // Cleared first, because a remembered address may already be in the field and the typed
        // keys would be added to it.
        page.form()->email()->clear();
        QTest::keyClicks(page.form()->email(), email);
        page.form()->password()->clear();
        QTest::keyClicks(page.form()->password(), password);
        // Set in both directions, since a remembered address ticks the box by itself.
        page.form()->remember()->setChecked(rememberMe);
        QTest::mouseClick(page.form()->signIn(), Qt::LeftButton);
        // Returns at once if the page refused the fields, as no submission has started then.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page.isSubmitting(); }, 5000));
    }

    // Counts from the start of the test, not since the last attempt.
    int loginRequests() const {
        return static_cast<int>(server_->requestsTo("POST", QStringLiteral("/auth/login")).size());
    }
};

TEST_F(LoginPageTest, FieldRulesTrimTheEmailAndRefuseABlankPassword) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString noEmail = QStringLiteral("Veuillez saisir votre adresse email.");
    const QString badEmail = QStringLiteral("Cette adresse email semble incorrecte.");
    const QString noPassword = QStringLiteral("Veuillez saisir votre mot de passe.");
    struct Case {
        const char* name;
        QString email;
        QString password;
        std::optional<QString> emailError;
        std::optional<QString> passwordError;
    };
    // The page is more lenient than the use case behind it: it accepts spaces around the address,
    // because it trims them before sending, and lets a three-letter password through. Four spaces
    // are refused as a password although they are longer than "abc", since a blank one counts as
    // missing. The part after the last dot needs more than one character, so "korvane.x" fails.
    const Case cases[] = {
        {"empty e-mail", "", "secret", noEmail, {}},
        {"spaces only", "   ", "secret", noEmail, {}},
        {"no top-level part", "awa@korvane", "secret", badEmail, {}},
        {"two at signs", "awa@@korvane.example", "secret", badEmail, {}},
        {"spaces around", "  awa.kouassi@korvane.example  ", "secret", {}, {}},
        {"dash and dot in the name", "a-b.c_d@it.korvane.org", "secret", {}, {}},
        {"digit in the top-level part passes here", "awa@korvane.c0m", "secret", {}, {}},
        {"long top-level part", "awa@korvane.example", "secret", {}, {}},
        {"one-letter top-level part", "awa@korvane.x", "secret", badEmail, {}},
        {"blank password", "awa@korvane.example", "    ", {}, noPassword},
        {"empty password", "awa@korvane.example", "", {}, noPassword},
        {"short password passes here", "awa@korvane.example", "abc", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoginPage::emailError(l10n, c.email), c.emailError);
        EXPECT_EQ(LoginPage::passwordError(l10n, c.password), c.passwordError);
    }
    const AppLocalizationsEn english;
    // The text follows the localisation passed in, not the current one.
    EXPECT_EQ(LoginPage::emailError(english, QString()),
              QStringLiteral("Please enter your email address."));
}

TEST_F(LoginPageTest, FailureMessagesAreTurnedIntoFriendlyTexts) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString wrong = QStringLiteral(
        "Adresse email ou mot de passe incorrect. Vérifiez vos informations et réessayez.");
    const QString disabled = QStringLiteral(
        "Votre compte est actuellement désactivé. Pour le réactiver, contactez votre "
        "administrateur.");
    const QString unreachable = QStringLiteral(
        "Impossible de contacter le serveur. Vérifiez votre connexion, puis réessayez.");
    struct Case {
        QString message;
        QString shown;
    };
    // Different wordings can share one text, as the two for wrong credentials do. Case and outer
    // spaces do not matter, and "RÉPOND" shows that this holds for accented capitals too. The last
    // two rows match no known failure and come back as they are, only trimmed, so an unfamiliar
    // message still reaches the user.
    const Case cases[] = {
        {"Email ou mot de passe incorrect", wrong},
        {"Identifiants incorrects", wrong},
        {"  Compte désactivé ", disabled},
        {"Compte inaccessible pour le moment", disabled},
        {"Trop de tentatives. Veuillez réessayer plus tard.",
         "Par sécurité, votre accès est temporairement suspendu. Réessayez dans quelques minutes "
         "— si le problème persiste, contactez votre administrateur."},
        {"Pas de connexion internet",
         "Pas de connexion internet. Vérifiez votre connexion, puis réessayez."},
        {"LE SERVEUR NE RÉPOND PAS", unreachable},
        {"Impossible de joindre le serveur", unreachable},
        {"Erreur de connexion au serveur KORVANE : délai dépassé",
         "Erreur de connexion au serveur KORVANE : délai dépassé"},
        {"  Erreur lors de la vérification de la session  ",
         "Erreur lors de la vérification de la session"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(LoginPage::friendlyErrorMessage(l10n, c.message), c.shown);
    }
    // The incoming message is French here as well; only the text shown changes with the language.
    EXPECT_EQ(
        LoginPage::friendlyErrorMessage(AppLocalizationsEn(), QStringLiteral("Compte désactivé")),
        QStringLiteral("Your account is currently disabled. To reactivate it, contact your "
                       "administrator."));
}

TEST_F(LoginPageTest, RefusedFieldsMakeNoCallAndAreCheckedAgainWhileEditing) {
    // Stored so that the end of the test can tell whether a refused form touched the preference.
    remember(QStringLiteral("old@korvane.example"));
    auto page = openPage();
    // The stored address arrives some time after the page opens. Without the wait it could land on
    // top of the text set below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->form()->email()->text().isEmpty(); }));
    page->form()->remember()->setChecked(false);
    page->form()->email()->setText(QStringLiteral("awa@korvane"));

    // Before the first attempt nothing is checked while typing.
    EXPECT_TRUE(page->form()->emailField()->error().isEmpty());
    QTest::mouseClick(page->form()->signIn(), Qt::LeftButton);
    EXPECT_EQ(page->form()->emailField()->error(),
              QStringLiteral("Cette adresse email semble incorrecte."));
    // The password was never filled in, so one press reports both fields together.
    EXPECT_EQ(page->form()->passwordField()->error(),
              QStringLiteral("Veuillez saisir votre mot de passe."));
    EXPECT_FALSE(page->isSubmitting());
    QTest::qWait(50);
    EXPECT_EQ(loginRequests(), 0);
    // The box is unticked, so an attempt that went ahead would have removed this address. It is
    // still there because the fields are checked before the preference is touched.
    EXPECT_EQ(rememberedEmail(), QStringLiteral("old@korvane.example"));

    // From then on each field is checked as it changes.
    QTest::keyClicks(page->form()->email(), QStringLiteral(".example"));
    EXPECT_TRUE(page->form()->emailField()->error().isEmpty());
    // Only the field being edited is checked again, so the password keeps its error until its own
    // text changes.
    EXPECT_FALSE(page->form()->passwordField()->error().isEmpty());
    QTest::keyClicks(page->form()->password(), QStringLiteral("x"));
    EXPECT_TRUE(page->form()->passwordField()->error().isEmpty());
}

TEST_F(LoginPageTest, TheRememberedEmailIsWrittenOrRemovedBeforeTheCallWhateverItsOutcome) {
    struct Case {
        const char* name;
        bool ticked;
        const char* password;
        std::optional<QString> remembered;
    };
    // The tick alone decides what is remembered; each setting is tried with a refused and an
    // accepted password.
    const Case cases[] = {
        {"ticked, refused", true, "mauvais-mot", QStringLiteral("admin@korvane.example")},
        {"ticked, accepted", true, "Korvane2025!", QStringLiteral("admin@korvane.example")},
        {"unticked, refused", false, "mauvais-mot", std::nullopt},
        {"unticked, accepted", false, "Korvane2025!", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each round from another address. If the page left the preference alone, "old"
        // would remain and fail both the rows that expect a new value and those that expect none.
        remember(QStringLiteral("old@korvane.example"));
        auto page = openPage();
        attempt(*page, QStringLiteral("  admin@korvane.example "), QString::fromLatin1(c.password),
                c.ticked);
        EXPECT_EQ(rememberedEmail(), c.remembered);
        // The e-mail went out trimmed, the password as typed.
        const RecordedRequest last =
            server_->requestsTo("POST", QStringLiteral("/auth/login")).last();
        // The log runs over all the rounds. Its last entry is this round's, as attempt() has
        // waited for the call to end.
        EXPECT_EQ(last.json.toObject()[QStringLiteral("email")].toString(),
                  QStringLiteral("admin@korvane.example"));
        EXPECT_EQ(last.json.toObject()[QStringLiteral("password")].toString(),
                  QString::fromLatin1(c.password));
        // Only the accepted rounds leave a session behind, and the next round has to open the page
        // signed out.
        if (authOf(container())->state().isAuthenticated) {
            await(authOf(container())->logout());
        }
    }
}

TEST_F(LoginPageTest, ARememberedEmailFillsTheFieldAndTicksTheBox) {
    remember(QStringLiteral("chef@korvane.example"));
    auto page = openPage();
    // The preference is read after the page opens, so the test waits for the tick. The address has
    // to be in the field by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->form()->remember()->isChecked(); }));
    EXPECT_EQ(page->form()->email()->text(), QStringLiteral("chef@korvane.example"));
}

TEST_F(LoginPageTest, ARefusedSignInShowsTheFriendlyTextAndSelectsThePassword) {
    auto page = openPage();
    attempt(*page, QStringLiteral("admin@korvane.example"), QStringLiteral("mauvais-mot"), false);
    const QString expected = QStringLiteral(
        "Adresse email ou mot de passe incorrect. Vérifiez vos informations et réessayez.");
    EXPECT_EQ(page->form()->banner()->text(), expected);
    // The focus goes to the password field, not to the banner, so the text is also announced for
    // screen readers.
    EXPECT_EQ(page->announcer()->lastAnnouncement(), expected);
    EXPECT_EQ(page->form()->banner()->label()->accessibleRole(), QAccessible::AlertMessage);
    EXPECT_EQ(QApplication::focusWidget(), page->form()->password());
    EXPECT_EQ(page->form()->password()->selectedText(), QStringLiteral("mauvais-mot"));
    EXPECT_EQ(page->form()->email()->text(), QStringLiteral("admin@korvane.example"));
    EXPECT_TRUE(navigator_.gone.isEmpty());
    EXPECT_TRUE(page->form()->signIn()->isEnabled());

    // Typing replaces the selected password; the banner stays while the user edits and goes
    // with the next attempt.
    QTest::keyClicks(page->form()->password(), QStringLiteral("Korvane2025!"));
    EXPECT_EQ(page->form()->password()->text(), QStringLiteral("Korvane2025!"));
    EXPECT_EQ(page->form()->banner()->text(), expected);
    QTest::mouseClick(page->form()->signIn(), Qt::LeftButton);
    // Read with no wait after the click, while the call is still out.
    EXPECT_TRUE(page->form()->signIn()->isBusy());
    EXPECT_FALSE(page->form()->signIn()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->form()->banner()->text().isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isSubmitting(); }, 5000));
    // The list holds a single entry, so the refused attempt before this one added no route.
    EXPECT_EQ(navigator_.gone, QStringList{QStringLiteral("/dashboard")});
}

TEST_F(LoginPageTest, EnterInTheFieldsMovesOnThenSignsIn) {
    auto page = openPage();
    page->form()->email()->setFocus();
    QTest::keyClicks(page->form()->email(), QStringLiteral("chef@korvane.example"));
    // In the address field Return only moves the focus on. The password is still empty, so nothing
    // could be sent yet.
    QTest::keyClick(page->form()->email(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page->form()->password());
    QTest::keyClicks(page->form()->password(), QStringLiteral("Korvane2025!"));
    QTest::keyClick(page->form()->password(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator_.gone.isEmpty(); }, 5000));
    // This account asks for a code.
    EXPECT_EQ(navigator_.gone, QStringList{QStringLiteral("/mfa")});
    // The password was accepted but the session is not complete, so the route is the code page and
    // not the dashboard.
    EXPECT_EQ(authOf(container())->state().status, AuthStatus::mfaRequired);
}

TEST_F(LoginPageTest, TheLayoutFollowsTheWindowWidth) {
    struct Case {
        int width;
        bool wide;
        // Left empty in the wide row, where the loop goes on before reading it.
        LoginPage::NarrowSizes sizes;
    };
    // The widths stand in pairs on either side of a limit: 1024 and 1023, 768 and 767, 400 and
    // 399, 360 and 359. The limit itself belongs to the larger layout, so 768 still gets 48 as its
    // third size while 767 gets 24.
    const Case cases[] = {
        {1024, true, {}},
        {1023, false, {96, 32, 48, 32}},
        {768, false, {96, 32, 48, 32}},
        {767, false, {80, 26, 24, 32}},
        {400, false, {80, 26, 24, 32}},
        {399, false, {80, 26, 16, 20}},
        {360, false, {80, 26, 16, 20}},
        {359, false, {64, 26, 16, 20}},
    };
    // One page goes through all the widths, so the switch from wide to narrow is tested on a live
    // page and not only on opening.
    auto page = openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        page->resize(c.width, 900);
        // Qt posts layout work as events; without this the sizes below could still be those of the
        // previous width.
        QCoreApplication::processEvents();
        EXPECT_EQ(page->isWide(), c.wide);
        EXPECT_EQ(page->card()->isVisibleTo(page.get()), true);
        if (c.wide) {
            EXPECT_EQ(page->card()->padding(), LoginPage::kWideCardPadding);
            // Only an upper limit: the card may be narrower than this.
            EXPECT_LE(page->card()->width(), LoginPage::kWideCardWidth);
            EXPECT_FALSE(page->headerBand()->isVisibleTo(page.get()));
            continue;
        }
        // First the sizes chosen for the width, then the widgets that should have taken them. A
        // widget left out of the resize shows up in the lines that follow.
        EXPECT_EQ(LoginPage::narrowSizes(c.width), c.sizes);
        EXPECT_EQ(page->logo()->logoSize(), c.sizes.logo);
        EXPECT_EQ(page->narrowTitle()->font().pixelSize(), c.sizes.title);
        EXPECT_EQ(page->card()->padding(), c.sizes.cardPadding);
        EXPECT_TRUE(page->headerBand()->isVisibleTo(page.get()));
        // The card keeps its side padding from the window's edges and never spills over them.
        const QRect card(page->card()->mapTo(page.get(), QPoint(0, 0)), page->card()->size());
        EXPECT_GE(card.left(), c.sizes.sidePadding);
        // QRect::right() is left() + width() - 1, the last pixel inside the card, so a card that
        // exactly fills the space ends one below this limit.
        EXPECT_LE(card.right(), c.width - c.sizes.sidePadding);
    }
}

TEST_F(LoginPageTest, TheHeaderBandTakesAShareOfTheHeightWithinItsBounds) {
    struct Case {
        QSize window;
        int height;
    };
    // The heights fit 34 % of the window at width 800 and 40 % at width 500, held within bounds.
    // At 800 x 900 that gives 306; at 800 x 500 it would be 170 and is raised to 210; at 800 x
    // 1300 it would be 442 and is cut to 380. At width 500 the upper bound is 320 instead, where
    // 40 % of 1000 would be 400.
    const Case cases[] = {
        {{800, 900}, 306}, {{800, 500}, 210}, {{800, 1300}, 380},
        {{500, 700}, 280}, {{500, 400}, 210}, {{500, 1000}, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.height());
        EXPECT_EQ(LoginPage::headerHeight(c.window), c.height);
    }
    auto page = openPage({800, 900});
    // The same 306 as in the first row, now measured on a real page, so the band does use the
    // function.
    EXPECT_EQ(page->headerBand()->height(), 306);
}

TEST_F(LoginPageTest, WithReducedMotionThePageOpensInItsFinalState) {
    auto page = openPage();
    // Read without a wait: the page has to be in its final state by the time it is shown.
    EXPECT_TRUE(page->entrance()->isFinished());
    EXPECT_DOUBLE_EQ(page->logo()->scale(), 1.0);
    EXPECT_EQ(page->card()->graphicsEffect(), nullptr);
    EXPECT_FALSE(page->aurora()->isAnimating());
    EXPECT_FALSE(page->logo()->isAnimating());
    EXPECT_DOUBLE_EQ(page->logo()->pulse(), 1.0);
    EXPECT_DOUBLE_EQ(page->logo()->ringSpin(), 0.0);
}

TEST_F(LoginPageTest, WithoutReducedMotionThePageComesInThenOnlyTheDecorationsMove) {
    // Has to go before the page is built, as the entrance is already under way when the page
    // opens.
    qunsetenv(ReducedMotion::kVariable);
    auto page = openPage();
    EXPECT_TRUE(page->entrance()->isStarted());
    // These two are read while the entrance still runs: the card carries its effect and the logo
    // has not reached full size.
    EXPECT_NE(page->card()->graphicsEffect(), nullptr);
    EXPECT_LT(page->logo()->scale(), 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->entrance()->isFinished(); }, 4000));
    // The effect may go slightly after the entrance reports its end, hence a second wait. If it
    // stayed, the card would go on being drawn through it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->card()->graphicsEffect() == nullptr; }));
    EXPECT_TRUE(page->aurora()->isAnimating());
    EXPECT_TRUE(page->logo()->isAnimating());
    EXPECT_TRUE(AnimationTicker::shared().isRunning());

    // Minimised, nothing ticks.
    page->showMinimized();
    // The change of window state reaches the page through the event loop, so the ticker may run on
    // for a moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return !AnimationTicker::shared().isRunning(); }, 2000));
}

TEST_F(LoginPageTest, FieldsAndTextsAreNamedForAssistiveTechnology) {
    auto page = openPage();
    EXPECT_EQ(page->form()->email()->accessibleName(), QStringLiteral("Email"));
    EXPECT_EQ(page->form()->password()->accessibleName(), QStringLiteral("Mot de passe"));
    EXPECT_EQ(page->form()->heading()->accessibleRole(), QAccessible::Heading);
    // Asks again through the interface that assistive technology uses. The role above is only the
    // label's own property, and an interface that ignored it would pass that check.
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(page->form()->heading());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), QStringLiteral("Bon retour sur KORVANE"));

    // The eye button says what it will do.
    PasswordField* password = page->form()->password();
    EXPECT_TRUE(password->isHiddenText());
    EXPECT_EQ(password->toggle()->toolTip(), QStringLiteral("Afficher le mot de passe"));
    password->toggle()->trigger();
    EXPECT_FALSE(password->isHiddenText());
    EXPECT_EQ(password->toggle()->toolTip(), QStringLiteral("Masquer le mot de passe"));
}

TEST_F(LoginPageTest, TheInformationDialogsAndLinksAskNothingOfTheServer) {
    auto page = openPage();
    // The click has to return while the dialog is open. A dialog run with exec() would hold the
    // test here in its own event loop.
    QTest::mouseClick(page->form()->forgot(), Qt::LeftButton);
    // Searched from the window downwards, so the dialog does not have to be a child of the page
    // itself.
    auto* dialog = page->window()->findChild<QDialog*>(QStringLiteral("forgotPasswordDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("forgotPasswordOk")),
                      Qt::LeftButton);
    // Relies on the dialog still existing after the click that closes it, so any deletion has to
    // wait for the event loop.
    EXPECT_FALSE(dialog->isVisible());

    QTest::mouseClick(page->form()->sso(), Qt::LeftButton);
    // Asserted first, as of() gives null when the page has no notice.
    ASSERT_NE(FloatingNotice::of(page.get()), nullptr);
    EXPECT_EQ(FloatingNotice::of(page.get())->text(),
              QStringLiteral("Le SSO de votre organisation est configuré par votre "
                             "administrateur."));

    // The maker's name opens its web site in the default browser.
    UrlRecorder opener;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener, "open");
    // "maker" is not a web address, so the one that is opened must come from the page's own
    // constant.
    Q_EMIT page->form()->makerLink()->linkActivated(QStringLiteral("maker"));
    // Qt keeps the handler for the whole process. It has to be removed before the recorder goes
    // out of scope, or a later link would call a destroyed object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(opener.urls, QList<QUrl>{QUrl(QString::fromLatin1(LoginPage::kMakerUrl))});
    // Covers the whole test: the dialog, the SSO notice and the link.
    EXPECT_EQ(loginRequests(), 0);
}

}  // namespace

#include "login_page_test.moc"
