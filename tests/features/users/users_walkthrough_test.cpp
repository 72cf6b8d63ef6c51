// The accounts as an administrator manages them in the whole application: the pages the routes
// build, each action once against the seeded fake server; then one's own profile and settings.
#include "core/theme/theme_providers.h"
#include "features/auth/auth_providers.h"
#include "features/users/presentation/profile_page.h"
#include "features/users/presentation/settings_page.h"
#include "features/users/presentation/user_detail_page.h"
#include "features/users/presentation/user_form_page.h"
#include "features/users/presentation/user_list_page.h"
#include "features/users/presentation/widgets/settings_tile.h"
#include "features/users/presentation/widgets/theme_mode_selector.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/picker_field.h"
#include "support/app_walkthrough.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Structure 7 of the seeded world, in region 2 (Bouaké).
const QString kWalkHospital = QStringLiteral("CHR-BKE — Centre hospitalier régional");

// Adds access to the detail page's buttons, which are there only once the page has a sheet to show
// them on.
class UsersWalkthroughTest : public AppWalkthrough {
  protected:
    static QPushButton* button(UserDetailPage* detail, const char* name) {
        // Null as long as there is no sheet, so this can be called repeatedly while the page is
        // still loading.
        DetailSheet* sheet = detail->screen()->sheet();
        return sheet ? sheet->button(QString::fromLatin1(name)) : nullptr;
    }
    UserDetailPage* shownUser() {
        auto* detail = shown<UserDetailPage>();
        if (detail) {
            // The page can be on screen before its account has arrived. A visible edit button
            // marks it as ready, and the button is looked up anew in each round because it may not
            // exist yet. After five seconds a failure is recorded and the page is returned all the
            // same.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return button(detail, "editUser") && button(detail, "editUser")->isVisible();
                },
                5000));
        }
        return detail;
    }
};

TEST_F(UsersWalkthroughTest, AnAdministratorCreatesEditsDeletesAndExportsAccounts) {
    start();
    auto* list = go<UserListPage>(QStringLiteral("/utilisateurs"));
    ASSERT_NE(list, nullptr);
    // The rows arrive after the page is shown, so the first load is waited for before the list is
    // left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));

    // A new agent of a structure.
    Walk::click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/utilisateurs/nouveau")));
    auto* form = shown<UserFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->firstNameEdit(), QStringLiteral("Awa"));
    Walk::type(form->lastNameEdit(), QStringLiteral("Marcheuse"));
    Walk::type(form->emailEdit(), QStringLiteral("awa.marcheuse@korvane.example"));
    QComboBox* role = form->roleBox();
    // Takes the last role offered, whatever its label, so the choice depends on the order of the
    // entries.
    Walk::choose(role, role->itemText(role->count() - 1));
    QComboBox* structure = form->structurePicker()->box();
    // The structures are loaded after the form appears; findText() gives -1 until the wanted entry
    // is there to be chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return structure->findText(kWalkHospital) >= 0; }, 5000));
    Walk::choose(structure, kWalkHospital);
    Walk::type(form->passwordEdit(), QStringLiteral("Marche2025!"));
    Walk::type(form->confirmationEdit(), QStringLiteral("Marche2025!"));
    Walk::click(form->submitButton());
    // The request has to be recorded before its body is read, since last() needs a list that is
    // not empty. A timeout ends the test here.
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/users"), 1, 15000));
    const QJsonObject created =
        server().requestsTo("POST", QStringLiteral("/users")).last().json.toObject();
    EXPECT_EQ(created.value(QStringLiteral("email")).toString(),
              QStringLiteral("awa.marcheuse@korvane.example"));
    // The box shows a label, but the request must carry the id of the structure behind it.
    EXPECT_EQ(created.value(QStringLiteral("structure_id")).toInt(), 7);
    ASSERT_TRUE(reached(QStringLiteral("/utilisateurs"), 15000));

    // Its detail, from its row (searched by its name).
    list = shown<UserListPage>();
    // The page is looked up again after each navigation, because the one found earlier may have
    // been replaced by a new one.
    ASSERT_NE(list, nullptr);
    // Searching by the last name brings the new account into the loaded rows, wherever it stands
    // in the full list.
    Walk::type(list->filterBar()->searchBar()->field(), QStringLiteral("Marcheuse"));
    int row = -1;
    // The search bar waits for a pause in typing before the list is loaded again, so the row is
    // sought in each round until it appears. The email identifies it, as its position is not known
    // beforehand.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            row = Walk::rowOf<User>(list->model(), [](const User& u) {
                return u.email == QStringLiteral("awa.marcheuse@korvane.example");
            });
            return row >= 0;
        },
        5000));
    // The server chose the id, so it is read from the model. The row number holds just for the
    // present list, while the id serves for the rest of the test: 42 would give /utilisateurs/42
    // in the application and /users/42 on the server.
    const int id = list->model()->items()[static_cast<std::size_t>(row)].id;
    ASSERT_GT(id, 0);
    Walk::openRow(list->content()->table(), row);
    const QString location = QStringLiteral("/utilisateurs/%1").arg(id);
    ASSERT_TRUE(reached(location));
    UserDetailPage* detail = shownUser();
    ASSERT_NE(detail, nullptr);

    // Its edit: a position.
    Walk::click(button(detail, "editUser"));
    ASSERT_TRUE(reached(location + QStringLiteral("/modifier")));
    // Creating and editing share one page class; isEditing() tells the two uses apart, and here it
    // has to be true.
    form = shown<UserFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    Walk::type(form->positionEdit(), QStringLiteral("Technicienne de la marche"));
    Walk::click(form->submitButton());
    const QString path = QStringLiteral("/users/%1").arg(id);
    ASSERT_TRUE(waitSent("PUT", path, 1, 15000));
    // The position field of the form travels under the key "fonction".
    EXPECT_EQ(server().requestsTo("PUT", path).last().json[QStringLiteral("fonction")].toString(),
              QStringLiteral("Technicienne de la marche"));
    ASSERT_TRUE(reached(location, 15000));

    // Its deletion, the question answered yes.
    detail = shownUser();
    ASSERT_NE(detail, nullptr);
    Walk::click(button(detail, "deleteUser"));
    ASSERT_TRUE(waitSent("DELETE", path, 1, 15000));
    // This is the first question of the whole test, so neither the creation nor the edit asked for
    // a confirmation.
    ASSERT_EQ(desktop().questions.size(), 1);
    ASSERT_TRUE(reached(QStringLiteral("/utilisateurs"), 15000));

    // The export of the list, kept through the desktop.
    list = shown<UserListPage>();
    ASSERT_NE(list, nullptr);
    Walk::chooseFromMenu(list->exportButton(), QStringLiteral("csv"));
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/users/export")));
    // A request that was sent does not mean a file was kept, so the saving is awaited separately.
    // Only the two ends of the file name are checked; the part between them is left open.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return desktop().wasSaved([](const QString& n) {
                return n.startsWith(QStringLiteral("liste_utilisateurs_")) &&
                       n.endsWith(QStringLiteral(".csv"));
            });
        },
        10000));
}

TEST_F(UsersWalkthroughTest, OneEditsOwnProfileChangesSettingsAndSignsOut) {
    start();
    auto* profile = go<ProfilePage>(QStringLiteral("/profile"));
    ASSERT_NE(profile, nullptr);

    // One's own profile: a telephone number.
    Walk::click(profile->editButton());
    ASSERT_TRUE(reached(QStringLiteral("/profile/modifier")));
    auto* form = shown<UserFormPage>();
    ASSERT_NE(form, nullptr);
    // The same form as in the administrator's edit, but opened from the profile. The request below
    // goes to /users/1, the account that is signed in.
    EXPECT_TRUE(form->isSelf());
    Walk::type(form->phoneEdit(), QStringLiteral("0707070707"));
    Walk::click(form->submitButton());
    ASSERT_TRUE(waitSent("PUT", QStringLiteral("/users/1"), 1, 15000));
    EXPECT_EQ(server()
                  .requestsTo("PUT", QStringLiteral("/users/1"))
                  .last()
                  .json[QStringLiteral("telephone")]
                  .toString(),
              QStringLiteral("0707070707"));
    ASSERT_TRUE(reached(QStringLiteral("/profile"), 15000));

    // The settings: the dark theme, the server's test, then signing out (the build's support
    // contacts, which the about card links, are a deployment's, none here).
    auto* settings = go<SettingsPage>(QStringLiteral("/parametres"));
    ASSERT_NE(settings, nullptr);
    Walk::click(settings->themeSelector()->button(ThemeMode::dark));
    // Looks at the provider instead of the button, so the choice must have reached the state the
    // application shares.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return container().read(themeModeProvider)->state() == ThemeMode::dark; }, 5000));

    Walk::click(settings->serverTestButton());
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/health")));
    // The request alone proves little; the page must also have turned the answer into a result of
    // its own.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return settings->serverResult() == SettingsPage::ServerResult::reachable; }, 10000));

    SettingsTile* signOut = nullptr;
    for (SettingsTile* tile : settings->tiles()) {
        // The tile is found by its visible title, so a change to that label has to be made here as
        // well.
        if (tile->title() == QStringLiteral("Se déconnecter")) {
            signOut = tile;
        }
    }
    Walk::click(signOut);
    // The question may come some time after the click, so it is polled for before its title is
    // read; first() needs at least one entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop().questions.isEmpty(); }, 5000));
    EXPECT_EQ(desktop().questions.first().title, QStringLiteral("Déconnexion"));
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/auth/logout")));
    // Arriving at the login page shows that the session ended in the application too, beyond the
    // request sent to the server.
    ASSERT_TRUE(reached(QStringLiteral("/login"), 10000));
}

}  // namespace
