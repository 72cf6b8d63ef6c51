/*
 * Drives the user detail page as a person would, with a fake server behind it and a fake navigator
 * beside it, and checks what is drawn, what is sent and where the page goes. A test signs in,
 * opens an account through the fixture, clicks, and then waits on the event loop for the page, a
 * dialog or the shared user state to change. The page reads that shared state, which outlives it,
 * so several tests look at what happens when the state holds another account or when the page is
 * destroyed before a reply arrives. Helpers that reach into the sheet need the content to be on
 * screen, which is why tests assert the body first.
 */
#include "features/users/presentation/user_detail_page.h"

#include "core/router/navigator.h"
#include "core/theme/app_theme.h"
#include "features/users/presentation/widgets/user_status_toggle.h"
#include "l10n/app_localizations_en.h"
#include "shared/components/clamped_text.h"
#include "users_app_fixture.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

// Records what the page asks of navigation.
class FakeNavigator : public Navigator {
  public:
    // The extra is ignored here, unlike in push, so a test can check where go led but not what was
    // passed along.
    void go(const QString& location, std::any) override { gone.append(location); }
    void push(const QString& location, std::any extra) override {
        pushed.append(location);
        extras.append(std::move(extra));
    }
    void pop() override { ++pops; }
    bool canPop() const override { return poppable; }
    QString currentLocation() const override { return QString(); }

    QStringList gone;
    QStringList pushed;
    // Filled together with pushed, so the same index in both lists belongs to the same call.
    QList<std::any> extras;
    int pops = 0;
    // Set by a test before the click. It decides how the page leaves after a deletion: by pop when
    // true, by go to the list when false.
    bool poppable = true;
};

// A separate function with a by-value parameter, so the coroutine's frame holds its own copy of
// the answer and depends on no lambda capture.
QCoro::Task<bool> answerWith(bool answer) {
    co_return answer;
}

class UserDetailPageTest : public UsersAppFixture {
  protected:
    // Members are destroyed in reverse order, so navigator_ would go before page_, which holds a
    // pointer to it. Releasing the page here keeps that pointer valid for the page's whole life.
    void TearDown() override { page_.reset(); }

    // Signs in an account the fake server does not know yet, with any role code.
    void signInAs(int id, const QString& roleCode) {
        // The tokens come from the server's own authority, so that the requests made after the
        // login can carry tokens it issued. The reply is queued before signIn, which then receives
        // this account instead of a seeded one.
        const FakeTokenAuthority::Tokens tokens = server_.tokens().issue();
        const QJsonObject user{{"id", id},
                               {"email", "autre@korvane.example"},
                               {"nom", "Essoh"},
                               {"prenom", "Luc"},
                               {"role_code", roleCode},
                               {"role_id", 1}};
        server_.enqueue(
            "POST", "/auth/login",
            FakeReply::envelope(QJsonObject{
                {"user", user}, {"token", tokens.access}, {"refresh_token", tokens.refresh}}));
        signIn(QStringLiteral("autre@korvane.example"));
    }

    void signOut() {
        // The page goes first, so it is not there to react when the signed-in account disappears.
        page_.reset();
        await(container_.read(authProvider)->logout());
    }

    // A page for the account, shown, and its load answered.
    UserDetailPage* open(int id, int width = 1280) {
        const QString path = QStringLiteral("/users/%1").arg(id);
        // The same path may have been requested earlier in the test. Comparing with this count
        // makes the wait below look for a new request.
        const qsizetype before = server_.requestsTo("GET", path).size();
        page_ = std::make_unique<UserDetailPage>(
            id, UserDetailPage::Dependencies{
                    userNotifier(), container_.read(authProvider), &navigator_, {}});
        page_->setProgressTimings(quickProgress());
        // Stands in for the question box: it records the title and text joined by a bar and
        // replies at once. answer_ is read when the question is asked, so a test may change it
        // after opening the page.
        page_->confirmed().setConfirm([this](QWidget*, ConfirmQuestion question) {
            questions_.append(question.title + QLatin1Char('|') + question.text);
            return answerWith(answer_);
        });
        page_->resize(width, 900);
        page_->show();
        // Both conditions are needed. Before the page starts its load the state is not loading
        // either, so testing isLoading alone could succeed at once with nothing loaded. EXPECT is
        // used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return server_.requestsTo("GET", path).size() > before &&
                   !userNotifier()->state().isLoading;
        }));
        // Let the shown view lay itself out before the test clicks in it.
        QTest::qWait(20);
        return page_.get();
    }

    // The outcome message of the save dialog, once it shows one.
    QString dialogOutcome(SaveProgressDialog::Phase phase) {
        // Stays empty if no dialog reaches the phase before the wait times out, so the caller's
        // comparison fails along with the expectation here.
        QString message;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (auto* dialog : page_->findChildren<SaveProgressDialog*>()) {
                if (dialog->phase() == phase) {
                    message = dialog->message();
                    return true;
                }
            }
            return false;
        }));
        return message;
    }

    // Needs a living page, as do the helpers below that build on it.
    DetailFrame::Body body() const { return page_->screen()->frame()->body(); }
    // The sheet on screen; none unless the content is shown.
    DetailSheet* sheet() const {
        return body() == DetailFrame::Body::content ? page_->screen()->sheet() : nullptr;
    }
    // Null has two meanings: the sheet has no such button, or no sheet is shown. Assert the
    // content body first when a missing button is meant to prove that the action is withheld.
    QPushButton* button(const char* name) const {
        return sheet() ? sheet()->button(QString::fromLatin1(name)) : nullptr;
    }
    UserStatusToggle* toggle() const {
        return sheet() ? sheet()->findChild<UserStatusToggle*>() : nullptr;
    }
    // Every text the sheet paints as a label.
    QStringList texts() const {
        QStringList shown;
        // Uses the sheet without a null check, so the content must be on screen when this is
        // called.
        for (const QLabel* label : sheet()->findChildren<QLabel*>()) {
            shown.append(label->text());
        }
        return shown;
    }
    // The account the shared state opened.
    User opened() { return *userNotifier()->state().selectedUser; }

    std::unique_ptr<UserDetailPage> page_;
    FakeNavigator navigator_;
    QStringList questions_;
    bool answer_ = true;
};

TEST_F(UserDetailPageTest, ActionsFollowTheRoleCodeAndTheOwnAccount) {
    struct Case {
        const char* name;
        const char* email;  // null: an extra account holding `roleCode`
        const char* roleCode;
        int signedInId;
        int shownId;
        bool edits;
        bool manages;
    };
    // A national or regional administrator may edit any account shown here but cannot delete or
    // deactivate their own. The codes super_admin and admin grant neither action. signedInId is
    // used just for the rows without an email, where the account has to be made up; in the others
    // it tells the reader who is signed in.
    const Case cases[] = {
        {"national admin, own account", "admin@korvane.example", "", 1, 1, true, false},
        {"national admin, another account", "admin@korvane.example", "", 1, 6, true, true},
        {"regional admin, another account", "regional@korvane.example", "", 4, 7, true, true},
        {"regional admin, own account", "regional@korvane.example", "", 4, 4, true, false},
        {"ZOLT supervisor", "superviseur@korvane.example", "", 5, 6, false, false},
        {"super_admin code", nullptr, "super_admin", 90, 6, false, false},
        {"admin code", nullptr, "admin", 91, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.email) {
            signIn(QString::fromLatin1(c.email));
        } else {
            signInAs(c.signedInId, QString::fromLatin1(c.roleCode));
        }
        open(c.shownId);
        ASSERT_EQ(body(), DetailFrame::Body::content);
        EXPECT_EQ(opened().id, c.shownId);
        EXPECT_EQ(sheet()->description().hero.title, opened().fullName());
        EXPECT_EQ(button("editUser") != nullptr, c.edits);
        EXPECT_EQ(button("deleteUser") != nullptr, c.manages);
        EXPECT_EQ(toggle()->isInteractive(), c.manages);
        const auto buttons = sheet()->hero()->findChildren<QPushButton*>();
        // The flags count as 0 or 1: an administrator on their own account gives 1 + 0 = 1 and the
        // supervisor gives 0. An unexpected extra button in the hero therefore fails as well.
        EXPECT_EQ(buttons.size(), int(c.edits) + int(c.manages));
        if (c.edits) {
            EXPECT_EQ(button("editUser")->text(), QStringLiteral("Modifier"));
        }
        if (c.manages) {
            EXPECT_EQ(button("deleteUser")->text(), QStringLiteral("Supprimer"));
        }
        // A click on a read-only chip asks nothing of the server.
        server_.clearRequests();
        if (!c.manages) {
            QTest::mouseClick(toggle(), Qt::LeftButton);
            // A request that should not happen cannot be waited for, so this gives a wrong one
            // time to reach the server before the check.
            QTest::qWait(50);
            EXPECT_TRUE(
                server_.requestsTo("PUT", QStringLiteral("/users/%1").arg(c.shownId)).isEmpty());
        }
        signOut();
    }
}

TEST_F(UserDetailPageTest, TheActionsOnThePageTakeTheColoursOfTheThemeShown) {
    // AppTheme::apply acts on the whole application, so the palette and the style sheet are kept
    // here and put back at the end for the tests that follow.
    const QPalette palette = QApplication::palette();
    const QString sheet = qApp->styleSheet();
    AppTheme::apply(AppTheme::lightTheme());
    signIn(QStringLiteral("admin@korvane.example"));
    open(6);
    ASSERT_NE(button("editUser"), nullptr);
    ASSERT_NE(button("deleteUser"), nullptr);
    const struct {
        const char* name;
        const ThemeData& theme;
        QRgb accent;
        QRgb error;
    } cases[] = {
        {"switched to dark", AppTheme::darkTheme(), 0xFF4C9A7C, 0xFFEF9A9A},
        {"back to light", AppTheme::lightTheme(), 0xFF0B6E4F, 0xFFC62828},
    };
    // The page was opened under the light theme and is not reopened, so the existing view has to
    // follow each switch. Going dark and then back to light shows that the colours are not fixed
    // at creation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppTheme::apply(c.theme);
        EXPECT_EQ(button("editUser")->palette().color(QPalette::ButtonText).rgba(), c.accent);
        EXPECT_EQ(button("deleteUser")->palette().color(QPalette::ButtonText).rgba(), c.error);
        // The glyphs beside the texts are drawn in the same colours.
        const QImage edit = button("editUser")->icon().pixmap(QSize(24, 24), 1.0).toImage();
        // Edge pixels of the glyph are partly transparent, so the most opaque one is taken as its
        // colour. An icon with nothing drawn leaves this at 0, which matches neither accent.
        QRgb strongest = 0;
        for (int y = 0; y < edit.height(); ++y) {
            for (int x = 0; x < edit.width(); ++x) {
                if (qAlpha(edit.pixel(x, y)) > qAlpha(strongest)) {
                    strongest = edit.pixel(x, y);
                }
            }
        }
        EXPECT_EQ(strongest, c.accent);
    }
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
}

TEST_F(UserDetailPageTest, SectionsShowOnlyWhatTheAccountHas) {
    // No role code, no contact details, no assignment names, two-factor on, inactive.
    server_.on("GET", "/users/40",
               FakeReply::envelope(QJsonObject{{"id", 40},
                                               {"nom", "Gnahoré"},
                                               {"prenom", "Alice"},
                                               {"email", "alice@korvane.example"},
                                               {"role_id", 0},
                                               {"actif", 0},
                                               {"mfa_actif", 1}}));
    // Only a department.
    server_.on("GET", "/users/41",
               FakeReply::envelope(QJsonObject{{"id", 41},
                                               {"nom", "Kra"},
                                               {"prenom", "Jean"},
                                               {"email", "jean@korvane.example"},
                                               {"role_code", "chef_service"},
                                               {"role_id", 3},
                                               {"service_nom", "Maintenance"},
                                               {"actif", 1}}));
    struct Case {
        const char* name;
        int id;
        bool english;
        QString title;
        QStringList generalRows;
        QString role;
        std::optional<QString> badge;
        QString status;
        bool mfa;
        QStringList assignment;  // key=value; empty: no section
    };
    // The rows cover the ways a section can shrink. Account 40 has no role code, so its role reads
    // "N/A" and it gets no role badge, while its two-factor badge remains. Account 41 has just a
    // department, which is enough for the assignment section to appear with a single row. Account
    // 1 has no assignment names and so no section.
    const Case cases[] = {
        {"seeded agent",
         6,
         false,
         "Aminata Koné",
         {"email", "telephone", "matricule", "fonction"},
         "Agent",
         QStringLiteral("Agent"),
         "Actif",
         false,
         {"region=Bouaké", "structure=Centre hospitalier régional"}},
        {"seeded administrator without assignment names",
         1,
         false,
         "Awa Kouassi",
         {"email", "telephone", "matricule", "fonction"},
         "Super Admin",
         QStringLiteral("Super Admin"),
         "Actif",
         false,
         {}},
        {"no role code, nothing optional",
         40,
         false,
         "Alice Gnahoré",
         {"email"},
         "N/A",
         std::nullopt,
         "Inactif",
         true,
         {}},
        {"department only, in English",
         41,
         true,
         "Jean Kra",
         {"email"},
         "CSIA",
         QStringLiteral("CSIA"),
         "Active",
         false,
         {"service=Maintenance"}},
    };
    // Each row's label, French and English.
    const struct {
        QString key;
        QString fr;
        QString en;
    } labels[] = {{"email", "Email", "Email"},
                  {"telephone", "Téléphone", "Phone"},
                  {"matricule", "Matricule", "Staff ID"},
                  {"fonction", "Fonction", "Position"},
                  {"role", "Rôle", "Role"},
                  {"status", "Statut", "Status"},
                  {"region", "Région", "Region"},
                  {"structure", "Structure", "Structure"},
                  {"service", "Service", "Department"}};
    signIn(QStringLiteral("admin@korvane.example"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the English texts for one pass of the loop. It is set before the page opens, and
        // the page is released at the end of the pass while it is still in force.
        std::optional<ScopedLocalizations> english;
        if (c.english) {
            english.emplace(AppLocalizationsEn::instance());
        }
        // Turns a language-neutral key into the label on screen and reads that row. An empty
        // result is treated below as a row that is not shown.
        const auto row = [&](const QString& key) {
            for (const auto& label : labels) {
                if (label.key == key) {
                    return sheet()->rowValue(c.english ? label.en : label.fr);
                }
            }
            return QString();
        };
        open(c.id);
        ASSERT_EQ(body(), DetailFrame::Body::content);
        const User user = opened();
        EXPECT_EQ(sheet()->findChild<QLabel*>("detailTitle")->text(), c.title);
        EXPECT_TRUE(texts().contains(user.email));
        // The status is the hero's first badge.
        EXPECT_EQ(sheet()->badgeTexts().value(0), c.status);

        EXPECT_TRUE(texts().contains(c.english ? QStringLiteral("General information")
                                               : QStringLiteral("Informations générales")));
        // Checked in both directions: a listed row must have a value and an unlisted one must be
        // missing, so an empty optional field may not leave a bare label behind.
        for (const QString key : {"email", "telephone", "matricule", "fonction"}) {
            EXPECT_EQ(!row(key).isEmpty(), c.generalRows.contains(key)) << key.toStdString();
        }
        EXPECT_EQ(row("email"), user.email);

        EXPECT_TRUE(texts().contains(c.english ? QStringLiteral("Access and security")
                                               : QStringLiteral("Accès et sécurité")));
        EXPECT_EQ(row("role"), c.role);
        // Index 1 is the access section. QList::value returns an empty default when the index is
        // out of range, so a missing section shows up as a failed expectation instead of an
        // invalid access.
        const QList<ListChip> access = sheet()->description().sections.value(1).badges;
        // The role badge comes before the two-factor one when both exist. For account 40 the first
        // badge is the two-factor text, so this is false, as expected. Comparing with the French
        // text is enough because the English row has two-factor off.
        const bool badge =
            !access.isEmpty() &&
            access.first().text != QStringLiteral("Authentification à deux facteurs activée");
        EXPECT_EQ(badge, c.badge.has_value());
        if (badge && c.badge) {
            EXPECT_EQ(access.first().text, *c.badge);
            EXPECT_TRUE(sheet()->badgeTexts().contains(*c.badge));
        }
        if (c.id == 6) {
            EXPECT_EQ(access.first().colour, QColor::fromRgba(0xFF1E8E5A));
        }
        EXPECT_EQ(row("status"), c.status);
        EXPECT_EQ(toggle()->isActive(), user.actif);
        EXPECT_EQ(sheet()->badgeTexts().contains(
                      QStringLiteral("Authentification à deux facteurs activée")),
                  c.mfa);

        const QString assignmentTitle =
            c.english ? QStringLiteral("Assignment") : QStringLiteral("Rattachement");
        // The title must be absent when the account has no assignment, not merely followed by no
        // rows.
        ASSERT_EQ(texts().contains(assignmentTitle), !c.assignment.isEmpty());
        // Built in the fixed order region, structure, service, so account 6 gives "region=Bouaké"
        // and then "structure=Centre hospitalier régional".
        QStringList shown;
        for (const QString key : {"region", "structure", "service"}) {
            if (!row(key).isEmpty()) {
                shown.append(key + QLatin1Char('=') + row(key));
            }
        }
        EXPECT_EQ(shown, c.assignment);
        // Released before the scoped language ends, so this page does not see the texts change
        // back.
        page_.reset();
    }
}

TEST_F(UserDetailPageTest, ARefusedIdShowsTheErrorViewAndRetryLoadsAgain) {
    signIn(QStringLiteral("admin@korvane.example"));
    // A route id that is not a number reaches the page as 0.
    UserDetailPage* page = open(0);
    ASSERT_EQ(body(), DetailFrame::Body::error);
    DetailFrame* frame = page->screen()->frame();
    EXPECT_EQ(frame->errorText()->text(), QStringLiteral("Une erreur inattendue est survenue."));
    EXPECT_EQ(frame->retryButton()->text(), QStringLiteral("Réessayer"));
    // The error view has no sheet, so no action can be pressed for an account that failed to load.
    EXPECT_EQ(button("editUser"), nullptr);

    // Queued after the first load has failed, so this reply goes to the retry.
    server_.enqueue("GET", "/users/0",
                    FakeReply::envelope(QJsonObject{{"id", 0},
                                                    {"nom", "Zéro"},
                                                    {"prenom", "Compte"},
                                                    {"email", "zero@korvane.example"},
                                                    {"role_code", "agent"}}));
    QTest::mouseClick(frame->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return body() == DetailFrame::Body::content; }));
    // One request from opening the page and one from the retry button.
    EXPECT_EQ(server_.requestsTo("GET", "/users/0").size(), 2);
    EXPECT_EQ(sheet()->findChild<QLabel*>("detailTitle")->text(), QStringLiteral("Compte Zéro"));
}

TEST_F(UserDetailPageTest, AnotherAccountLeftInTheSharedStateIsNeverShown) {
    signIn(QStringLiteral("admin@korvane.example"));
    // Loads account 3 through the shared state without a page, leaving it selected for the page
    // opened next.
    await(userNotifier()->loadUserById(3));
    ASSERT_EQ(userNotifier()->state().selectedUser->id, 3);

    // Until its own load starts, the page shows the indicator, not account 3 with live buttons.
    server_.enqueue("GET", "/users/6",
                    FakeReply::envelope(QJsonObject{{"id", 6},
                                                    {"nom", "Koné"},
                                                    {"prenom", "Aminata"},
                                                    {"email", "user6@korvane.example"},
                                                    {"role_code", "agent"}})
                        .after(std::chrono::milliseconds(300)));
    // Built by hand because open() returns after the load has finished, and this test has to look
    // at the page before and during it.
    page_ = std::make_unique<UserDetailPage>(
        6, UserDetailPage::Dependencies{
               userNotifier(), container_.read(authProvider), &navigator_, {}});
    EXPECT_EQ(body(), DetailFrame::Body::loading);
    EXPECT_EQ(button("deleteUser"), nullptr);
    page_->resize(1280, 900);
    page_->show();
    // The reply is held back 300 ms, which leaves time to observe the loading state between the
    // request and the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return userNotifier()->state().isLoading; }));
    EXPECT_EQ(body(), DetailFrame::Body::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return body() == DetailFrame::Body::content; }));
    EXPECT_EQ(sheet()->description().hero.subtitle, QStringLiteral("user6@korvane.example"));

    // A server that answers with another account than the one asked for: nothing to show.
    server_.enqueue("GET", "/users/8",
                    FakeReply::envelope(QJsonObject{{"id", 9}, {"nom", "Autre"}, {"prenom", "X"}}));
    // The page compares the id it was given with the one in the state: 8 was asked for and 9 came
    // back, so the load succeeds and there is still nothing to show.
    UserDetailPage* page = open(8);
    ASSERT_EQ(body(), DetailFrame::Body::notFound);
    EXPECT_EQ(page->screen()->frame()->notFoundLabel()->text(),
              QStringLiteral("Utilisateur introuvable"));
}

TEST_F(UserDetailPageTest, DeletionAsksFirstThenClosesThePageOnSuccess) {
    struct Case {
        const char* name;
        int id;
        bool english;
        bool answer;
        std::optional<FakeReply> refusal;
        bool canPop;
        QString question;
        int deletes;
        int pops;
        QStringList gone;
        QString failure;
    };
    // An empty question means the wording is not compared, though the question must still be
    // asked. The rows that delete use accounts 9 and 10, so no row opens an account that an
    // earlier one removed. The last row has no page to return to and expects the list route in
    // place of a pop.
    const Case cases[] = {
        {"cancelled",
         6,
         false,
         false,
         std::nullopt,
         true,
         "Supprimer l'utilisateur|Êtes-vous sûr de vouloir supprimer \"Aminata Koné\" ?\n\n"
         "L'utilisateur ne pourra plus se connecter au système.",
         0,
         0,
         {},
         {}},
        {"cancelled in English",
         6,
         true,
         false,
         std::nullopt,
         true,
         "Delete user|Are you sure you want to delete \"Aminata Koné\"?\n\nThe user will no "
         "longer be able to sign in to the system.",
         0,
         0,
         {},
         {}},
        {"refused",
         7,
         false,
         true,
         FakeReply::failure(403, "Suppression interdite"),
         true,
         {},
         1,
         0,
         {},
         "Suppression interdite"},
        {"deleted", 9, false, true, std::nullopt, true, {}, 1, 1, {}, {}},
        {"deleted with no page under it",
         10,
         false,
         true,
         std::nullopt,
         false,
         {},
         1,
         0,
         {"/utilisateurs"},
         {}},
    };
    signIn(QStringLiteral("admin@korvane.example"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ScopedLocalizations> english;
        if (c.english) {
            english.emplace(AppLocalizationsEn::instance());
        }
        // Replaced by assignment, so the object keeps its address and the counters start from zero
        // for each row.
        navigator_ = FakeNavigator{};
        navigator_.poppable = c.canPop;
        questions_.clear();
        answer_ = c.answer;
        const QString path = QStringLiteral("/users/%1").arg(c.id);
        if (c.refusal) {
            server_.enqueue("DELETE", path, *c.refusal);
        }
        UserDetailPage* page = open(c.id);
        ASSERT_EQ(body(), DetailFrame::Body::content);
        QList<int> deleted;
        // The lambda writes to a local of this pass. Releasing the page at the end of the pass
        // drops the connection before that local goes away.
        QObject::connect(page, &UserDetailPage::userDeleted, [&](int id) { deleted.append(id); });
        server_.clearRequests();
        QTest::mouseClick(button("deleteUser"), Qt::LeftButton);
        // The question must come before any deletion, and its arrival is awaited because the click
        // does not have to produce it at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !questions_.isEmpty(); }));
        if (!c.question.isEmpty()) {
            EXPECT_EQ(questions_.first(), c.question);
        }
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(dialogOutcome(SaveProgressDialog::Phase::failure), c.failure);
        }
        if (c.pops > 0 || !c.gone.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !deleted.isEmpty(); }));
            EXPECT_EQ(deleted, QList<int>{c.id});
        }
        // Leaves time for an unwanted second request or navigation, since the counts below are
        // exact and several of them are zero.
        QTest::qWait(100);
        EXPECT_EQ(server_.requestsTo("DELETE", path).size(), c.deletes);
        EXPECT_EQ(navigator_.pops, c.pops);
        EXPECT_EQ(navigator_.gone, c.gone);
        // After a cancelled or refused deletion the page stays usable and reports nothing to its
        // listeners.
        if (c.pops == 0 && c.gone.isEmpty()) {
            EXPECT_TRUE(deleted.isEmpty());
            EXPECT_EQ(body(), DetailFrame::Body::content);
        }
        page_.reset();
    }
}

TEST_F(UserDetailPageTest, TheToggleSendsTheOppositeStatusAsAnIntegerAndRedraws) {
    signIn(QStringLiteral("admin@korvane.example"));
    open(6);
    ASSERT_EQ(body(), DetailFrame::Body::content);
    struct Step {
        int sent;
        QString success;
        QString shown;
    };
    // The order matters: account 6 starts active, so the first click sends 0 and the second sends
    // 1 from the state the first one left.
    const Step steps[] = {{0, "Compte désactivé", "Inactif"}, {1, "Compte activé", "Actif"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sent);
        server_.clearRequests();
        // The toggle is looked up again for each use, because the redraw after a change may
        // replace the widget.
        QTest::mouseClick(toggle(), Qt::LeftButton);
        EXPECT_EQ(dialogOutcome(SaveProgressDialog::Phase::success), step.success);
        const QList<RecordedRequest> puts = server_.requestsTo("PUT", "/users/6");
        ASSERT_EQ(puts.size(), 1);
        EXPECT_EQ(puts.first().json.toObject(), (QJsonObject{{"actif", step.sent}}));
        // Searches the raw bytes as well: the first step needs "actif":0 in the body, so neither
        // false nor a quoted "0" would match.
        EXPECT_TRUE(puts.first().body.contains("\"actif\":" + QByteArray::number(step.sent)));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return toggle() && toggle()->isActive() == (step.sent == 1); }));
        EXPECT_EQ(sheet()->rowValue(QStringLiteral("Statut")), step.shown);
        EXPECT_EQ(sheet()->badgeTexts().value(0), step.shown);
        // The next step waits for a dialog in the same phase, so this one has to be gone or its
        // message could be read again.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page_->findChildren<SaveProgressDialog*>().isEmpty(); }));
    }

    // A refused change leaves the status as it was.
    server_.enqueue("PUT", "/users/6", FakeReply::failure(403, "Action non autorisée"));
    // The second step left the account active, so this click asks for 0, and the refusal must
    // leave the toggle active.
    QTest::mouseClick(toggle(), Qt::LeftButton);
    EXPECT_EQ(dialogOutcome(SaveProgressDialog::Phase::failure),
              QStringLiteral("Action non autorisée"));
    EXPECT_TRUE(toggle()->isActive());
}

// Offline, a change waits in the offline queue: the dialog says so as queued, in the queue's
// words and never as a failure, since a second press would queue it again. A queued deletion
// leaves the page like a done one.
TEST_F(UserDetailPageTest, AQueuedToggleOrDeletionEndsAsQueued) {
    queueEveryWrite();
    signIn(QStringLiteral("admin@korvane.example"));
    const QString notice = QStringLiteral(
        "Opération mise en file d'attente — elle sera synchronisée au retour en "
        "ligne.");
    UserDetailPage* page = open(6);
    ASSERT_EQ(body(), DetailFrame::Body::content);
    QTest::mouseClick(toggle(), Qt::LeftButton);
    EXPECT_EQ(dialogOutcome(SaveProgressDialog::Phase::queued), notice);
    EXPECT_TRUE(server_.requestsTo("PUT", "/users/6").isEmpty());
    // The deletion below ends with the same phase and the same words, so the toggle's dialog must
    // have closed for the next check to prove anything.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->findChildren<SaveProgressDialog*>().isEmpty(); }));

    answer_ = true;
    QList<int> deleted;
    QObject::connect(page, &UserDetailPage::userDeleted, [&](int id) { deleted.append(id); });
    QTest::mouseClick(button("deleteUser"), Qt::LeftButton);
    EXPECT_EQ(dialogOutcome(SaveProgressDialog::Phase::queued), notice);
    // The signal is sent although the server has deleted nothing yet, so listeners treat a queued
    // deletion as a completed one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deleted.isEmpty(); }));
    EXPECT_EQ(deleted, QList<int>{6});
    EXPECT_EQ(navigator_.pops, 1);
    EXPECT_TRUE(server_.requestsTo("DELETE", "/users/6").isEmpty());
}

TEST_F(UserDetailPageTest, EditPushesTheFormWithTheShownUser) {
    signIn(QStringLiteral("admin@korvane.example"));
    open(1);
    ASSERT_EQ(body(), DetailFrame::Body::content);
    QTest::mouseClick(button("editUser"), Qt::LeftButton);
    // Asserted before extras is read, since first() needs a non-empty list.
    ASSERT_EQ(navigator_.pushed, QStringList{QStringLiteral("/utilisateurs/1/modifier")});
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The stored
    // type has to be User itself; a pointer or an optional would not match.
    const User* extra = std::any_cast<User>(&navigator_.extras.first());
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(*extra, opened());
}

TEST_F(UserDetailPageTest, ClosingThePageMidRequestIsHarmless) {
    signIn(QStringLiteral("admin@korvane.example"));
    // During the load.
    server_.enqueue("GET", "/users/6",
                    FakeReply::envelope(QJsonObject{{"id", 6}, {"nom", "Koné"}})
                        .after(std::chrono::milliseconds(200)));
    // open() would wait for the reply, and here the page must be closed while that reply is still
    // 200 ms away.
    page_ = std::make_unique<UserDetailPage>(
        6, UserDetailPage::Dependencies{
               userNotifier(), container_.read(authProvider), &navigator_, {}});
    page_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return userNotifier()->state().isLoading; }));
    page_.reset();
    // The load goes on in the shared state after the page is gone. Waiting for its end makes sure
    // that whatever follows the reply has run without the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !userNotifier()->state().isLoading; }));

    // During a status change.
    open(7);
    ASSERT_EQ(body(), DetailFrame::Body::content);
    server_.enqueue("PUT", "/users/7",
                    FakeReply::envelope(QJsonObject{{"id", 7}, {"nom", "Ouattara"}, {"actif", 0}})
                        .after(std::chrono::milliseconds(200)));
    QTest::mouseClick(toggle(), Qt::LeftButton);
    // Closing before the request has left would test something else, so the page is kept until the
    // server has recorded the PUT.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.requestsTo("PUT", "/users/7").isEmpty(); }));
    page_.reset();
    // The change still reaches the shared state with no page left. The selected user is tested
    // first because it may be empty.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return userNotifier()->state().selectedUser && !userNotifier()->state().selectedUser->actif;
    }));
    // A page closed in the middle of a request must not navigate when the reply arrives.
    EXPECT_EQ(navigator_.pops, 0);
}

}  // namespace
