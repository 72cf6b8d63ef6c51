/*
 * Drives UserFormPage with real clicks and key presses against a scripted server, then checks the
 * recorded requests, the page's state and the way it closed. The fixture signs in, builds the page
 * around a scripted picker, recorded snack bars and a counting navigator, and waits for the region
 * and structure lists before handing the page over. Replies for those lists must therefore be
 * registered before the page is built. Accounts to edit are loaded by seeded() after signing in.
 * submit() is for saves that reach an outcome; tests of a form refused on the page click the
 * button directly.
 */
#include "features/users/presentation/user_form_page.h"
#include "core/router/navigator.h"
#include "core/router/route.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "shared/components/clamped_text.h"
#include "shared/components/form_field.h"
#include "shared/components/image_picker.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/photo_field.h"
#include "shared/components/picker_field.h"
#include "support/qt_printers.h"
#include "support/recording_snack_bars.h"
#include "users_app_fixture.h"

#include "support/scripted_image_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace {

// Counts pops and ignores other navigation. Since pop() destroys nothing, a page stays usable
// after it has closed and can still be inspected.
class PopCountingNavigator final : public Navigator {
  public:
    void go(const QString&, std::any) override {}
    void push(const QString&, std::any) override {}
    void pop() override { ++pops; }
    bool canPop() const override { return true; }
    QString currentLocation() const override { return {}; }
    int pops = 0;
};

const QString kPng = QStringLiteral("/home/awa/Images/portrait.png");

class UserFormPageTest : public UsersAppFixture {
  protected:
    // Destroys the page while the navigator it points to and the fixture's container and server
    // still exist.
    void TearDown() override { page_.reset(); }

    // Without a user the page opens for creation; with one it opens for editing.
    UserFormPage* open(const QString& email, std::optional<User> user = std::nullopt) {
        signIn(email);
        return openSignedIn(std::move(user));
    }

    // Without a photo fetch unless given one.
    UserFormPage::Dependencies dependencies(UserAvatar::ImageFetch fetch = {}) {
        // The navigator is passed as a plain pointer, so no page may outlive the fixture. The
        // notifiers come from the same container the tests read, so a test sees the state the page
        // works on.
        return {userNotifier(),
                container_.read(authProvider),
                container_.read(userAssignmentRepositoryProvider),
                picker_,
                snacks_,
                &navigator_,
                std::move(fetch)};
    }

    // Expects a session to exist already. The result is owned by page_ and becomes invalid when
    // page_ is reset or another page is opened.
    UserFormPage* openSignedIn(std::optional<User> user) {
        page_ = std::make_unique<UserFormPage>(dependencies(), std::move(user));
        page_->setProgressTimings(quickProgress());
        // The page is also the context object, so the connection ends with it. closed_ belongs to
        // the fixture and keeps adding up over several pages.
        QObject::connect(page_.get(), &UserFormPage::closed, page_.get(),
                         [this](bool saved) { closed_.append(saved); });
        page_->resize(1280, 900);
        page_->show();
        // EXPECT is used because gtest's ASSERT macros need a function returning void. After a
        // timeout the page is still returned, with the failure recorded.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page_->state().listsLoading; }));
        return page_.get();
    }

    // Goes through the notifier and thus through the server, so callers sign in first. value()
    // throws if the load left no selected user.
    User seeded(int id) {
        await(userNotifier()->loadUserById(id));
        return userNotifier()->state().selectedUser.value();
    }

    static void type(QLineEdit* edit, const QString& text) {
        // Selecting and deleting first makes the new text replace the old, so an empty text simply
        // clears the field.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text) {
            // For "Koné" the first three letters go through keyClick and the last one through the
            // hand-made key events below.
            if (ch.unicode() < 128) {
                QTest::keyClick(edit, ch.toLatin1());
                continue;
            }
            // QTest spells ASCII keys only; an accented letter comes as the text of a key.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            // sendEvent delivers before it returns, so events living on the stack are enough.
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &release);
        }
    }

    // Opens the choice's list and clicks the line, as a user does.
    static void choose(QComboBox* box, int index) {
        // The index is the line in the list as currently offered. With the five roles of a
        // national administrator, 0 is Super Admin, 3 is CSIA and 4 is Agent.
        box->showPopup();
        QAbstractItemView* view = box->view();
        // The popup is a window of its own and has to be on screen before a click at the line's
        // position can land. A failed ASSERT leaves this helper only, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect line = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
        // The list must be gone before the next click, which could otherwise go to the popup.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    }

    // The Super Admin's notice stands in for the region and structure choices.
    static bool showsNotice(UserFormPage* page) {
        // isVisibleTo(page) ignores whether the page itself is on screen and looks only at widgets
        // hidden between the two. The notice has to be there and both fields gone.
        return page->superAdminNotice()->isVisibleTo(page) &&
               !page->field(QStringLiteral("region_id"))->isVisibleTo(page) &&
               !page->field(QStringLiteral("structure_id"))->isVisibleTo(page);
    }

    static QStringList items(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) {
            texts.append(box->itemText(i));
        }
        return texts;
    }

    void fillIdentity(const QString& email = QStringLiteral("jean.kone@korvane.example")) {
        // The spaces around the name show in the request whether it was trimmed, and the accented
        // last name takes the key event path of type().
        type(page_->firstNameEdit(), QStringLiteral(" Jean "));
        type(page_->lastNameEdit(), QStringLiteral("Koné"));
        type(page_->emailEdit(), email);
    }

    void fillPassword(const QString& password) {
        type(page_->passwordEdit(), password);
        type(page_->confirmationEdit(), password);
    }

    // Presses the button and waits until the save has ended: closed, or a failure told.
    void submit() {
        // Counts what is there already, because earlier saves or messages may have left entries.
        // The wait then looks for growth instead of a fixed number.
        const qsizetype before = closed_.size() + snacks_->shown.size();
        QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
        // A form refused by its own rules neither closes nor shows a snack bar, so calling this
        // for one would wait the full ten seconds and fail.
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed_.size() + snacks_->shown.size() > before; },
                                    10000));
    }

    RecordedRequest lastWrite(const QByteArray& method, const QString& path) {
        const QList<RecordedRequest> writes = server_.requestsTo(method, path);
        EXPECT_FALSE(writes.isEmpty());
        // Returns an empty request after the failure is recorded, because last() may not be called
        // on an empty list.
        return writes.isEmpty() ? RecordedRequest{} : writes.last();
    }

    // Keeps the order and any repeated names, so comparing the result with a list also catches a
    // part sent twice.
    static QStringList partNames(const RecordedRequest& request) {
        QStringList names;
        for (const RecordedPart& part : request.parts) {
            names.append(part.name);
        }
        return names;
    }

    // Call before opening the page, which asks for the lists as soon as it is built.
    void serveStructures(const QJsonArray& structures) {
        server_.on("GET", "/users/structures", FakeReply::envelope(structures));
    }

    static QJsonObject structure(int id, const QString& code, const QString& libelle,
                                 const QString& ville, QJsonValue regionId) {
        return {{"id", id},
                {"code", code},
                {"libelle", libelle},
                {"ville", ville},
                {"region_id", regionId}};
    }

    std::shared_ptr<ScriptedImagePicker> picker_ = std::make_shared<ScriptedImagePicker>();
    std::shared_ptr<RecordingSnackBars> snacks_ = std::make_shared<RecordingSnackBars>();
    PopCountingNavigator navigator_;
    // One entry for each closed signal: true for a completed save, false for an edit left in the
    // offline queue.
    QList<bool> closed_;
    // Declared last and so destroyed first among these members, ahead of the navigator it points
    // to.
    std::unique_ptr<UserFormPage> page_;
};

// Structure 7 of the seeded world, in region 2 (Bouaké).
const QString kBouakeHospital = QStringLiteral("CHR-BKE — Centre hospitalier régional");

// Follows one creation from typing to the stored result, including a first attempt that is refused
// on the page.
TEST_F(UserFormPageTest, CreationSendsJsonWithNullsAndThePasswordAsTyped) {
    UserFormPage* page = open(QStringLiteral("admin@korvane.example"));
    EXPECT_FALSE(page->isEditing());
    EXPECT_EQ(page->hero()->titleText()->text(), QStringLiteral("Créer l'utilisateur"));
    EXPECT_EQ(page->submitButton()->text(), QStringLiteral("Créer l'utilisateur"));
    EXPECT_TRUE(page->hero()->subtitleText()->text().isEmpty() ||
                page->hero()->subtitleText()->isHidden());
    // A national administrator starts with no region; every structure is listed.
    EXPECT_EQ(page->state().regionId, std::nullopt);
    EXPECT_EQ(page->regionPicker()->shown(), PickerField::Shown::choices);
    EXPECT_EQ(page->structurePicker()->box()->placeholderText(),
              QStringLiteral("Sélectionnez d'abord une région"));
    // With no region chosen, the list has to contain structures of different regions, as
    // visibleStructures() returns them unfiltered.
    const QStringList structures = items(page->structurePicker()->box());
    EXPECT_TRUE(structures.contains(QStringLiteral("DREN-ABJ1 — DREN Abidjan 1")));
    EXPECT_TRUE(structures.contains(kBouakeHospital));

    fillIdentity();
    choose(page->roleBox(), 4);
    ASSERT_EQ(page->state().role, UserRole(UserRole::viewer));
    // Ten characters including the two leading spaces, so it passes the minimum of eight. The body
    // must contain it with those spaces.
    fillPassword(QStringLiteral("  secret 1"));
    // An agent without a structure is refused before anything is sent.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    EXPECT_EQ(page->field(QStringLiteral("structure_id"))->error(),
              QStringLiteral("La structure est obligatoire pour un agent"));
    EXPECT_TRUE(server_.requestsTo("POST", "/users").isEmpty());

    // Its structure brings its region along.
    choose(page->structurePicker()->box(),
           page->structurePicker()->box()->findText(kBouakeHospital));
    EXPECT_EQ(page->state().regionId, 2);
    EXPECT_EQ(page->regionPicker()->box()->currentText(), QStringLiteral("Bouaké"));
    submit();
    EXPECT_EQ(closed_, QList<bool>{true});
    // Closing pops the page exactly once; a second pop would also leave the page underneath.
    EXPECT_EQ(navigator_.pops, 1);
    // Fields never touched are sent as explicit nulls, and actif is 1 because a new account starts
    // active.
    EXPECT_EQ(lastWrite("POST", "/users").json.toObject(),
              (QJsonObject{{"nom", "Koné"},
                           {"prenom", "Jean"},
                           {"email", "jean.kone@korvane.example"},
                           {"telephone", QJsonValue::Null},
                           {"role_code", "agent"},
                           {"actif", 1},
                           {"region_id", 2},
                           {"structure_id", 7},
                           {"matricule", QJsonValue::Null},
                           {"fonction", QJsonValue::Null},
                           {"mot_de_passe", "  secret 1"}}));
    // The new account is at the head of the notifier's list once the page has closed.
    EXPECT_EQ(userNotifier()->state().users.first().email,
              QStringLiteral("jean.kone@korvane.example"));
}

TEST_F(UserFormPageTest, EmptyFormShowsEachRuleUnderItsFieldAndSendsNothing) {
    UserFormPage* page = open(QStringLiteral("admin@korvane.example"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    EXPECT_EQ(page->firstNameField()->error(), QStringLiteral("Le prénom est requis"));
    EXPECT_EQ(page->lastNameField()->error(), QStringLiteral("Le nom est requis"));
    EXPECT_EQ(page->emailField()->error(), QStringLiteral("L'email est requis"));
    EXPECT_EQ(page->field(QStringLiteral("role_code"))->error(),
              QStringLiteral("Le rôle est requis"));
    // Empty password and empty confirmation: only the password is refused.
    EXPECT_EQ(page->field(QStringLiteral("mot_de_passe"))->error(),
              QStringLiteral("Le mot de passe est requis"));
    EXPECT_EQ(page->field(QStringLiteral("mot_de_passe_confirmation"))->error(), QString());

    // The confirmation is still empty here, so the seven-character password breaks two rules at
    // once and each message must appear under its own field.
    type(page->emailEdit(), QStringLiteral("jean.korvane"));
    type(page->passwordEdit(), QStringLiteral("Abcdef1"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    EXPECT_EQ(page->emailField()->error(), QStringLiteral("Email invalide"));
    EXPECT_EQ(page->field(QStringLiteral("mot_de_passe"))->error(),
              QStringLiteral("Minimum 8 caractères"));
    EXPECT_EQ(page->field(QStringLiteral("mot_de_passe_confirmation"))->error(),
              QStringLiteral("Les mots de passe ne correspondent pas"));
    EXPECT_TRUE(server_.requestsTo("POST", "/users").isEmpty());
    // A refused form must also stay open, not just send nothing.
    EXPECT_TRUE(closed_.isEmpty());

    // The eye shows the typed text, and hides it again.
    QLineEdit* password = page->passwordEdit();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The eye is a button inside the line edit, so it is looked up among that edit's children.
    QToolButton* eye = password->findChild<QToolButton*>();
    ASSERT_NE(eye, nullptr);
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    // Each password field has its own eye: revealing one must leave the other masked.
    EXPECT_EQ(page->confirmationEdit()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST_F(UserFormPageTest, PickedPictureGoesAsJpegMultipartWithoutNulls) {
    signIn(QStringLiteral("admin@korvane.example"));
    UserFormPage* page = openSignedIn(seeded(3));
    EXPECT_EQ(page->hero()->titleText()->text(), QStringLiteral("Mettre à jour"));
    PhotoField* photo = page->photoField();
    EXPECT_EQ(photo->pickButton()->text(), QStringLiteral("Charger la photo"));
    EXPECT_TRUE(photo->removeButton()->isHidden());
    EXPECT_EQ(photo->shown(), PhotoField::Shown::placeholder);

    // A real PNG is encoded in memory because the field shows a picked picture only if its bytes
    // can be decoded.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    // The picker's answer has three forms: a picture, an empty optional when nothing was chosen,
    // or an error text.
    picker_->next = std::optional<PickedImage>(PickedImage{kPng, png});
    QTest::mouseClick(photo->pickButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->photoField()->picked().has_value(); }));
    // The page hands its size limit to the picker along with the request.
    EXPECT_EQ(picker_->limit, UserFormPage::kMaxPhotoBytes);
    EXPECT_EQ(photo->shown(), PhotoField::Shown::picked);
    EXPECT_EQ(photo->pickButton()->text(), QStringLiteral("Changer la photo"));
    EXPECT_FALSE(photo->removeButton()->isHidden());

    // Clearing the phone makes it null, and multipart has no null, so telephone is missing from
    // the parts below while the other fields are sent.
    type(page->phoneEdit(), QString());
    submit();
    EXPECT_EQ(closed_, QList<bool>{true});
    const RecordedRequest put = lastWrite("PUT", "/users/3");
    EXPECT_EQ(partNames(put),
              (QStringList{"nom", "prenom", "email", "role_code", "actif", "region_id",
                           "structure_id", "matricule", "fonction", "avatar"}));
    EXPECT_EQ(put.part("actif")->text(), QStringLiteral("1"));
    EXPECT_EQ(put.part("structure_id")->text(), QStringLiteral("7"));
    EXPECT_EQ(put.part("role_code")->text(), QStringLiteral("agent"));
    const RecordedPart avatar = *put.part("avatar");
    EXPECT_EQ(avatar.fileName, QStringLiteral("portrait.png"));
    EXPECT_EQ(avatar.contentType, QByteArray("image/jpeg"));
    // The bytes go out exactly as picked: still PNG data, although the part is declared as
    // image/jpeg.
    EXPECT_EQ(avatar.bytes, png);
}

TEST_F(UserFormPageTest, SuperAdminReplacesTheAssignmentAndSendsNeitherId) {
    UserFormPage* page = open(QStringLiteral("admin@korvane.example"));
    // This line has to be region 2. The structures narrow to the chosen region, and findText would
    // give -1 for a hospital outside it.
    choose(page->regionPicker()->box(), 1);
    choose(page->structurePicker()->box(),
           page->structurePicker()->box()->findText(kBouakeHospital));
    ASSERT_EQ(page->state().structureId, 7);
    choose(page->roleBox(), 0);
    EXPECT_TRUE(showsNotice(page));
    EXPECT_EQ(page->state().regionId, std::nullopt);
    EXPECT_EQ(page->state().structureId, std::nullopt);
    // Another role afterwards leaves them empty.
    choose(page->roleBox(), 3);
    EXPECT_FALSE(showsNotice(page));
    EXPECT_EQ(page->regionPicker()->shown(), PickerField::Shown::choices);
    EXPECT_EQ(page->regionPicker()->box()->currentIndex(), -1);
    // Back to Super Admin, so that the save below is made with that role.
    choose(page->roleBox(), 0);

    fillIdentity();
    fillPassword(QStringLiteral("Motdepasse1"));
    // A picture without a file name is sent as avatar.jpg.
    picker_->next = std::optional<PickedImage>(PickedImage{QString(), QByteArray("jpeg bytes")});
    QTest::mouseClick(page->photoField()->pickButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->photoField()->picked().has_value(); }));
    // Bytes that are no picture still leave the person icon.
    EXPECT_EQ(page->photoField()->shown(), PhotoField::Shown::placeholder);
    submit();
    const RecordedRequest post = lastWrite("POST", "/users");
    // Besides the two ids, telephone, matricule and fonction are missing because they were left
    // blank. The undecodable picture is sent all the same.
    EXPECT_EQ(partNames(post), (QStringList{"nom", "prenom", "email", "role_code", "actif",
                                            "mot_de_passe", "avatar"}));
    EXPECT_EQ(post.part("role_code")->text(), QStringLiteral("admin_national"));
    EXPECT_EQ(post.part("mot_de_passe")->text(), QStringLiteral("Motdepasse1"));
    EXPECT_EQ(post.part("avatar")->fileName, QStringLiteral("avatar.jpg"));
}

TEST_F(UserFormPageTest, OfferedRolesAndStartingRegionFollowTheSignedInAdministrator) {
    struct Case {
        const char* email;
        QStringList roles;
        std::optional<int> region;
        QString regionShown;
    };
    const Case cases[] = {
        {"regional@korvane.example", {"CSIA", "Agent"}, 2, "Bouaké"},
        {"admin@korvane.example",
         {"Super Admin", "Superviseur ZOLT", "CSI", "CSIA", "Agent"},
         std::nullopt,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        // The first row starts with its own region 2 chosen; the second starts with none and an
        // empty box.
        UserFormPage* page = open(QString::fromLatin1(c.email));
        EXPECT_EQ(items(page->roleBox()), c.roles);
        EXPECT_EQ(page->state().regionId, c.region);
        EXPECT_EQ(page->regionPicker()->box()->currentText(), c.regionShown);
        // The page has to go before the logout, as it works with the session that is about to end.
        // The logout then lets the next row sign in as someone else.
        page_.reset();
        await(container_.read(authProvider)->logout());
    }
}

TEST_F(UserFormPageTest, HeldRoleThatIsNotOfferedIsKeptAndSent) {
    signIn(QStringLiteral("regional@korvane.example"));
    UserFormPage* page = openSignedIn(seeded(5));  // superviseur_zolt
    // A regional administrator is offered CSIA and Agent only, so no line can be selected. The
    // placeholder names the held role, and the save must send that role rather than drop it.
    EXPECT_EQ(page->roleBox()->currentIndex(), -1);
    EXPECT_EQ(page->roleBox()->placeholderText(), QStringLiteral("Superviseur ZOLT"));
    EXPECT_EQ(page->activeLine()->text(), QStringLiteral("L'utilisateur peut se connecter"));
    // On the box itself, as a person clicks it.
    QTest::mouseClick(page->activeSwitch(), Qt::LeftButton, {},
                      QPoint(8, page->activeSwitch()->height() / 2));
    EXPECT_FALSE(page->state().actif);
    EXPECT_EQ(page->activeLine()->text(), QStringLiteral("L'utilisateur ne peut pas se connecter"));
    submit();
    const QJsonObject body = lastWrite("PUT", "/users/5").json.toObject();
    EXPECT_EQ(body.value("role_code"), QJsonValue("superviseur_zolt"));
    EXPECT_EQ(body.value("actif"), QJsonValue(0));
    // The account had no region: the regional administrator's own is sent.
    EXPECT_EQ(body.value("region_id"), QJsonValue(2));
}

TEST_F(UserFormPageTest, RegionChoiceNarrowsStructuresAndAnAgentNeedsOneWhenListed) {
    // Both replies are registered before the page exists, since it loads its lists on opening.
    server_.on("GET", "/users/regions",
               FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1}, {"libelle", "Abidjan"}},
                                              QJsonObject{{"id", 2}, {"libelle", "Bouaké"}},
                                              QJsonObject{{"id", 3}, {"libelle", "Korhogo"}}}));
    serveStructures({structure(10, "CHU-ABJ", "CHU de Cocody", "Abidjan", 1),
                     structure(11, "", "Centre de santé", "", 1),
                     structure(7, "CHR-BKE", "Centre hospitalier régional", "Bouaké", 2)});
    signIn(QStringLiteral("admin@korvane.example"));
    UserFormPage* page = openSignedIn(seeded(3));  // agent of region 2, structure 7
    EXPECT_EQ(page->regionPicker()->box()->currentText(), QStringLiteral("Bouaké"));
    EXPECT_EQ(page->structurePicker()->box()->currentText(),
              QStringLiteral("CHR-BKE — Centre hospitalier régional"));

    choose(page->regionPicker()->box(), 0);
    EXPECT_EQ(page->state().structureId, std::nullopt);
    EXPECT_EQ(items(page->structurePicker()->box()),
              (QStringList{"CHU-ABJ — CHU de Cocody", "Centre de santé"}));
    EXPECT_EQ(page->structurePicker()->box()->currentIndex(), -1);
    EXPECT_EQ(page->structurePicker()->box()->placeholderText(),
              QStringLiteral("Sélectionner une structure"));
    // Two structures are on offer, so the agent must pick one. The refusal stays on the page,
    // hence a direct click instead of submit().
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    EXPECT_EQ(page->field(QStringLiteral("structure_id"))->error(),
              QStringLiteral("La structure est obligatoire pour un agent"));
    EXPECT_TRUE(server_.requestsTo("PUT", "/users/3").isEmpty());

    // A region without structures lets the agent go without one.
    choose(page->regionPicker()->box(), 2);
    PickerField* structures = page->structurePicker();
    EXPECT_EQ(structures->shown(), PickerField::Shown::empty);
    EXPECT_TRUE(structures->box()->isHidden());
    EXPECT_FALSE(structures->emptyText()->isHidden());
    EXPECT_EQ(structures->emptyText()->text(), QStringLiteral("Aucune structure enregistrée"));
    EXPECT_EQ(page->field(QStringLiteral("structure_id"))->error(), QString());
    submit();
    const QJsonObject body = lastWrite("PUT", "/users/3").json.toObject();
    EXPECT_EQ(body.value("region_id"), QJsonValue(3));
    // A missing key would read as Undefined and fail, so this asks for structure_id to be sent as
    // an explicit null.
    EXPECT_EQ(body.value("structure_id"), QJsonValue(QJsonValue::Null));
}

TEST_F(UserFormPageTest, PictureSizeLimitAndPickingFailures) {
    UserFormPage* page = open(QStringLiteral("admin@korvane.example"));
    struct Case {
        const char* name;
        ImagePick pick;
        bool picked;
        std::optional<QPair<QString, SnackBarKind>> snack;
    };
    // The rows share one page and their order matters: the first three must leave nothing picked,
    // and the last one leaves the picture that the checks after the loop use. Cancelling shows no
    // message, an oversized picture is told as information and a read failure as an error.
    const Case cases[] = {
        {"one byte too many",
         std::optional<PickedImage>(
             PickedImage{kPng, QByteArray(UserFormPage::kMaxPhotoBytes + 1, 'x')}),
         false,
         QPair<QString, SnackBarKind>{"Image trop volumineuse (max 5 Mo)", SnackBarKind::info}},
        {"nothing picked", std::optional<PickedImage>(), false, std::nullopt},
        {"unreadable file", tl::unexpected(QStringLiteral("Permission refusée")), false,
         QPair<QString, SnackBarKind>{"Erreur lors du choix de la photo : Permission refusée",
                                      SnackBarKind::error}},
        {"exactly the limit",
         std::optional<PickedImage>(
             PickedImage{kPng, QByteArray(UserFormPage::kMaxPhotoBytes, 'x')}),
         true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snacks_->shown.clear();
        picker_->next = c.pick;
        // Three of the four rows leave picked() empty, so the picker's own counter is what shows
        // that the click has been handled.
        const int asked = picker_->asked;
        QTest::mouseClick(page->photoField()->pickButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker_->asked > asked; }));
        // Gives the page a moment to act on the answer after the picker was asked.
        QTest::qWait(10);
        EXPECT_EQ(page->photoField()->picked().has_value(), c.picked);
        if (c.snack) {
            EXPECT_EQ(snacks_->shown, (QList<QPair<QString, SnackBarKind>>{*c.snack}));
        } else {
            EXPECT_TRUE(snacks_->shown.isEmpty());
        }
    }
    // The limit is inclusive: exactly kMaxPhotoBytes is accepted, one byte more is not.
    EXPECT_EQ(page->photoField()->picked()->bytes.size(), UserFormPage::kMaxPhotoBytes);
    EXPECT_EQ(page->photoField()->picked()->fileName(), QStringLiteral("portrait.png"));
    QTest::mouseClick(page->photoField()->removeButton(), Qt::LeftButton);
    EXPECT_FALSE(page->photoField()->picked().has_value());
    EXPECT_TRUE(page->photoField()->removeButton()->isHidden());
    EXPECT_EQ(page->photoField()->pickButton()->text(), QStringLiteral("Charger la photo"));
}

// Stands in for the shared image loader. A value that does not end in .png gives a null pixmap,
// the sign of a failed load. The value is taken by copy so the coroutine owns it, while the list
// behind asked must outlive the task.
QCoro::Task<QPixmap> fetchStored(QStringList* asked, QString value) {
    asked->append(value);
    QPixmap pixmap;
    if (value.endsWith(u".png")) {
        pixmap = QPixmap(8, 8);
        pixmap.fill(Qt::blue);
    }
    co_return pixmap;
}

TEST_F(UserFormPageTest, StoredAvatarShowsThroughTheSharedLoaderUntilAPictureIsPicked) {
    signIn(QStringLiteral("admin@korvane.example"));
    struct Case {
        const char* avatar;
        PhotoField::Shown shown;
    };
    const Case cases[] = {{"/storage/avatars/3.png", PhotoField::Shown::stored},
                          {"/storage/avatars/broken", PhotoField::Shown::placeholder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        User user = seeded(3);
        user.avatar = QString::fromLatin1(c.avatar);
        QStringList asked;
        // Built directly because openSignedIn() passes no photo fetch. The page is never put on
        // screen, so the checks use shown() and isHidden() instead of real visibility.
        page_ = std::make_unique<UserFormPage>(
            dependencies([&asked](QString value) { return fetchStored(&asked, std::move(value)); }),
            user);
        PhotoField* photo = page_->photoField();
        // The stored value must be asked for once and unchanged. The check needs no wait because a
        // QCoro::Task starts running as soon as it is called.
        EXPECT_EQ(asked, QStringList{user.avatar.value()});
        EXPECT_TRUE(QTest::qWaitFor([&] { return photo->shown() == c.shown; }));
        // The button speaks of changing the photo even when the stored one cannot be loaded: the
        // account having an avatar is enough.
        EXPECT_EQ(photo->pickButton()->text(), QStringLiteral("Changer la photo"));

        picker_->next = std::optional<PickedImage>(PickedImage{kPng, QByteArray("not an image")});
        QTest::mouseClick(photo->pickButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->photoField()->picked().has_value(); }));
        // A picked file takes precedence even if it cannot be decoded, so the placeholder covers
        // the stored picture instead of showing an outdated one.
        EXPECT_EQ(photo->shown(), PhotoField::Shown::placeholder);
        // Removing the picked picture brings the stored one back; it cannot be removed itself.
        QTest::mouseClick(photo->removeButton(), Qt::LeftButton);
        EXPECT_EQ(photo->shown(), c.shown);
        EXPECT_TRUE(photo->removeButton()->isHidden());
        // The page's fetch function refers to asked, which ends with this pass of the loop, so the
        // page has to end first.
        page_.reset();
    }
}

TEST_F(UserFormPageTest, FailedListsOfferRetryAndTheFormStillSaves) {
    // Only the regions fail here. The page treats both lists as one load, so the structure field
    // is hidden as well.
    server_.on("GET", "/users/regions", FakeReply::failure(500, "Erreur interne"));
    UserFormPage* page = open(QStringLiteral("admin@korvane.example"));
    PickerField* regions = page->regionPicker();
    EXPECT_EQ(regions->shown(), PickerField::Shown::failed);
    EXPECT_FALSE(regions->failureText()->isHidden());
    EXPECT_TRUE(page->field(QStringLiteral("structure_id"))->isHidden());
    EXPECT_EQ(regions->failureText()->text(),
              QStringLiteral("Impossible de charger les régions et structures"));
    EXPECT_EQ(regions->retryButton()->text(), QStringLiteral("Réessayer"));
    EXPECT_TRUE(page->regionPicker()->box()->isHidden() ||
                !page->regionPicker()->box()->isVisible());

    fillIdentity();
    choose(page->roleBox(), 4);  // an agent, whose structure cannot be shown
    fillPassword(QStringLiteral("Motdepasse1"));
    // The agent rule applies only where a structure can be chosen, so this save goes through and
    // both ids are sent as null.
    submit();
    EXPECT_EQ(closed_, QList<bool>{true});
    const QJsonObject body = lastWrite("POST", "/users").json.toObject();
    EXPECT_EQ(body.value("region_id"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(body.value("structure_id"), QJsonValue(QJsonValue::Null));

    // Retry loads again; the lists then show.
    server_.on("GET", "/users/regions",
               FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1}, {"libelle", "Abidjan"}},
                                              QJsonObject{{"id", 2}, {"libelle", "Bouaké"}}}));
    // The page has already closed but still exists, as page_ owns it, so the same widgets can be
    // used for the retry.
    QTest::mouseClick(regions->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return regions->shown() == PickerField::Shown::choices; }));
    EXPECT_EQ(items(page->regionPicker()->box()), (QStringList{"Abidjan", "Bouaké"}));
}

TEST_F(UserFormPageTest, RefusedSaveShowsTheServerTextAndKeepsTheInput) {
    // Queued for the next POST: the general message goes to the snack bar and the entry under
    // email goes to that field.
    server_.enqueue("POST", "/users",
                    FakeReply::failure(422, "Données invalides",
                                       QJsonObject{{"email", QJsonArray{"Email déjà utilisé"}}}));
    UserFormPage* page = open(QStringLiteral("admin@korvane.example"));
    fillIdentity();
    choose(page->roleBox(), 3);
    fillPassword(QStringLiteral("Motdepasse1"));
    // Returns on the snack bar this time, since the page does not close.
    submit();
    EXPECT_TRUE(closed_.isEmpty());
    EXPECT_EQ(navigator_.pops, 0);
    EXPECT_EQ(snacks_->shown,
              (QList<QPair<QString, SnackBarKind>>{{"Données invalides", SnackBarKind::error}}));
    // The server's word on a field shows under that field; the others stay clear.
    EXPECT_EQ(page->emailField()->error(), QStringLiteral("Email déjà utilisé"));
    EXPECT_TRUE(page->firstNameField()->error().isEmpty());
    // The spaces typed around the name are still there: trimming is done for the request and never
    // written back to the field.
    EXPECT_EQ(page->firstNameEdit()->text(), QStringLiteral(" Jean "));
    EXPECT_EQ(page->passwordEdit()->text(), QStringLiteral("Motdepasse1"));
    EXPECT_EQ(page->state().role, UserRole(UserRole::chefService));
}

// Offline, an edit waits in the offline queue: the page says so as a notice, not as a failure,
// and closes, since a second press would queue the same write twice.
TEST_F(UserFormPageTest, AQueuedEditSaysItWillBeSentAndClosesThePage) {
    // Has to be in force before the save, so that the edit goes to the queue and not to the
    // server.
    queueEveryWrite();
    signIn(QStringLiteral("admin@korvane.example"));
    UserFormPage* page = openSignedIn(seeded(3));
    type(page->positionEdit(), QStringLiteral("Chef de projet"));
    submit();
    // False tells whoever opened the page that nothing has been saved yet, although the page
    // closes and pops as after a normal save.
    EXPECT_EQ(closed_, QList<bool>{false});
    EXPECT_EQ(navigator_.pops, 1);
    EXPECT_EQ(snacks_->shown, (QList<QPair<QString, SnackBarKind>>{
                                  {QStringLiteral("Opération mise en file d'attente — elle sera "
                                                  "synchronisée au retour en ligne."),
                                   SnackBarKind::info}}));
    EXPECT_TRUE(server_.requestsTo("PUT", "/users/3").isEmpty());
}

TEST_F(UserFormPageTest, AnEditReadsTheSessionAgainBeforeClosing) {
    signIn(QStringLiteral("admin@korvane.example"));
    // Another account: the session is read again all the same, and the page waits for it.
    server_.enqueue("GET", "/auth/verify",
                    FakeReply::envelope(QJsonObject{{"id", 1}, {"prenom", "Awa-Marie"}})
                        .after(std::chrono::milliseconds(300)));
    std::optional<QString> prenomAtClose;
    UserFormPage* page = openSignedIn(seeded(3));
    // The name is read while closed is being emitted. That pins down the order: the session must
    // be renewed before the signal, not just soon after it.
    QObject::connect(page, &UserFormPage::closed, page,
                     [&] { prenomAtClose = container_.read(authProvider)->state().user->prenom; });
    submit();
    EXPECT_EQ(prenomAtClose, QStringLiteral("Awa-Marie"));
    page_.reset();
    // Empties the record so that the check further down sees the second page's result alone.
    closed_.clear();

    // One's own account: no role section, no role_code, the subtitle; the session has the new
    // name when the page closes.
    page = openSignedIn(seeded(1));
    EXPECT_TRUE(page->isSelf());
    // These sections are not built at all for one's own account, so the accessors return null and
    // must not be used without a check.
    EXPECT_EQ(page->roleBox(), nullptr);
    EXPECT_EQ(page->activeSwitch(), nullptr);
    EXPECT_EQ(page->passwordEdit(), nullptr);
    EXPECT_EQ(page->hero()->subtitleText()->text(),
              QStringLiteral("Coordonnées et informations personnelles"));
    // A national administrator holds the Super Admin role: the notice stands in.
    EXPECT_TRUE(showsNotice(page));
    QObject::connect(page, &UserFormPage::closed, page,
                     [&] { prenomAtClose = container_.read(authProvider)->state().user->prenom; });
    type(page->firstNameEdit(), QStringLiteral("Awa Grâce"));
    submit();
    EXPECT_EQ(closed_, QList<bool>{true});
    EXPECT_EQ(prenomAtClose, QStringLiteral("Awa Grâce"));
    const QJsonObject body = lastWrite("PUT", "/users/1").json.toObject();
    EXPECT_FALSE(body.contains("role_code"));
    // The flag is still sent although the page has no switch for it; it keeps the value the
    // account had.
    EXPECT_EQ(body.value("actif"), QJsonValue(1));
    EXPECT_EQ(body.value("region_id"), QJsonValue(QJsonValue::Null));
}

TEST_F(UserFormPageTest, ClosingThePageWhileListsLoadIsHarmless) {
    server_.on("GET", "/users/regions",
               FakeReply::envelope(QJsonArray{}).after(std::chrono::milliseconds(200)));
    signIn(QStringLiteral("admin@korvane.example"));
    // Built directly because openSignedIn() would wait until the lists have loaded.
    page_ = std::make_unique<UserFormPage>(dependencies(), std::nullopt);
    EXPECT_EQ(page_->regionPicker()->shown(), PickerField::Shown::loading);
    EXPECT_FALSE(page_->regionPicker()->progress()->isHidden());
    page_.reset();
    // Waits well past the 200 ms so that the reply arrives with the page already gone. A callback
    // still holding the page would fail here.
    QTest::qWait(400);
    EXPECT_EQ(server_.requestsTo("GET", "/users/regions").size(), 1);
}

TEST_F(UserFormPageTest, TheRouteExtraDecidesTheMode) {
    User user;
    user.id = 3;
    // Passes the extra through a PageRequest as a route would. extraAs gives a value only if
    // exactly a User is held: the text "3" is not turned into an account, and like an absent extra
    // it gives nothing, which opens the form for creation.
    const auto handedOver = [](std::any extra) {
        PageRequest request;
        request.extra = std::move(extra);
        return request.extraAs<User>();
    };
    EXPECT_EQ(handedOver(user), user);
    EXPECT_EQ(handedOver(std::any()), std::nullopt);
    EXPECT_EQ(handedOver(QStringLiteral("3")), std::nullopt);
}

}  // namespace
