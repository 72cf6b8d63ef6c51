/*
 * Drives the structure form as a user would: fields are found by the server's names for them,
 * save() is called, and the test waits for the dialog to be accepted or to show a message, then
 * reads the body the fake server recorded. The fixture builds each dialog after signing in, with a
 * map picker that answers a prepared point. Saving and loading regions finish later than the calls
 * that start them, so checks on their outcome have to wait. The last test runs the whole
 * application instead, to see that an open form goes with its page.
 */
#include "features/structures/presentation/structure_form_dialog.h"
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "structures_app_fixture.h"
#include "support/signed_in_app.h"

#include "shared/components/form_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class StructureFormDialogTest : public StructuresAppFixture {
  protected:
    // With national false the dialog has no region choice and regionChoice() is null. The picker
    // below captures the fixture, so a dialog must not outlive the test that made it.
    std::unique_ptr<StructureFormDialog> dialog(bool national, std::optional<Structure> s = {}) {
        signIn(QStringLiteral("admin@korvane.example"));
        structures_ = container_.read(structuresProvider);
        StructureFormDialog::Dependencies deps{structures_, true, {}, {}};
        // Records the start point it is given and answers pick_ without opening a map. An empty
        // pick_ answers no point.
        deps.pickLocation =
            [this](QWidget*,
                   std::optional<GeoPoint> start) -> QCoro::Task<std::optional<GeoPoint>> {
            pickedFrom_ = start;
            co_return pick_;
        };
        return std::make_unique<StructureFormDialog>(deps, national, std::move(s));
    }
    // An update is looked up by its route pattern, so the caller need not name the id. With no
    // request the answer is an empty object, so a check that a key is absent needs one beside it
    // on a key that is present.
    QJsonObject lastBody(const QByteArray& method = "POST") const {
        const auto sent =
            server_.requestsTo(method, method == "POST" ? QStringLiteral("/structures")
                                                        : QStringLiteral("/structures/:id"));
        return sent.isEmpty() ? QJsonObject{} : sent.last().json.toObject();
    }

    // What the dialog last handed to the picker as its start; empty when it gave none.
    std::optional<GeoPoint> pickedFrom_;
    std::optional<GeoPoint> pick_;
};

TEST_F(StructureFormDialogTest, EditingShowsSixDecimalsAndSendsWhatWasTyped) {
    Structure s;
    s.id = 7;
    s.code = QStringLiteral("CHR-BKE");
    s.libelle = QStringLiteral("Centre hospitalier régional");
    s.latitude = 5.3;
    s.longitude = -4.0;
    s.regionId = 2;
    s.adresse = QStringLiteral("BP 12");
    auto d = dialog(false, s);
    EXPECT_TRUE(d->isEditing());
    EXPECT_EQ(d->edit(QStringLiteral("latitude"))->text(), QStringLiteral("5.300000"));
    EXPECT_EQ(d->edit(QStringLiteral("longitude"))->text(), QStringLiteral("-4.000000"));
    EXPECT_EQ(d->regionChoice(), nullptr);  // not a national user in this dialog

    // The code is trimmed and upper-cased, and the comma is read as a decimal mark, so "5,25"
    // gives 5.25. Blank text is not handled alike everywhere: responsable_nom becomes absent while
    // ville becomes empty, which the body further down shows as a missing key against "".
    d->edit(QStringLiteral("code"))->setText(QStringLiteral("  etb-7 "));
    d->edit(QStringLiteral("latitude"))->setText(QStringLiteral("5,25"));
    d->edit(QStringLiteral("responsable_nom"))->setText(QStringLiteral("   "));
    d->edit(QStringLiteral("ville"))->setText(QStringLiteral(" "));
    const Structure built = d->built();
    EXPECT_EQ(built.code, QStringLiteral("ETB-7"));
    EXPECT_EQ(built.latitude, 5.25);
    EXPECT_EQ(built.responsableNom, std::nullopt);
    EXPECT_EQ(built.ville, QString());
    EXPECT_EQ(built.regionId, 2);            // kept from the edited structure
    EXPECT_EQ(built.adresse, std::nullopt);  // the address is not the form's

    d->show();
    d->save();
    // save() returns before the server has answered, so the acceptance is waited for, up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->result() == QDialog::Accepted; }, 5000));
    const QJsonObject body = lastBody("PUT");
    EXPECT_EQ(body.value("code"), "ETB-7");
    EXPECT_EQ(body.value("latitude").toDouble(), 5.25);
    EXPECT_EQ(body.value("ville"), "");
    EXPECT_FALSE(body.contains("responsable_nom"));
}

TEST_F(StructureFormDialogTest, UnreadableOrOutOfRangeCoordinatesBlockTheSave) {
    auto d = dialog(false);
    d->edit(QStringLiteral("code"))->setText(QStringLiteral("NEW-1"));
    d->edit(QStringLiteral("libelle"))->setText(QStringLiteral("Nouvelle"));
    // 95 is above the highest latitude of 90, abc is not a number, and -181 is below the lowest
    // longitude of -180. The last pair has a valid latitude, so it is the longitude alone that
    // blocks it.
    const std::pair<const char*, const char*> cases[] = {{"95", "0"}, {"abc", "0"}, {"5", "-181"}};
    d->show();
    for (const auto& [lat, lon] : cases) {
        d->edit(QStringLiteral("latitude"))->setText(QString::fromLatin1(lat));
        d->edit(QStringLiteral("longitude"))->setText(QString::fromLatin1(lon));
        d->save();
        // A blocked save gives nothing to wait for, so a request gets 50 ms to show up before its
        // absence is checked.
        QTest::qWait(50);
        EXPECT_NE(d->result(), QDialog::Accepted) << lat;
        EXPECT_TRUE(server_.requestsTo("POST", "/structures").isEmpty()) << lat;
    }
    // The limits themselves are allowed, and the same dialog still saves after three blocked
    // attempts.
    d->edit(QStringLiteral("latitude"))->setText(QStringLiteral("-90"));
    d->edit(QStringLiteral("longitude"))->setText(QStringLiteral("-180"));
    d->save();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->result() == QDialog::Accepted; }, 5000));
    EXPECT_EQ(lastBody().value("longitude").toDouble(), -180.0);
    EXPECT_EQ(lastBody().value("actif"), 1);
    EXPECT_FALSE(lastBody().contains("region_id"));
}

TEST_F(StructureFormDialogTest, ARefusedSaveKeepsTheDialogAndShowsTheServersWords) {
    auto d = dialog(false);
    d->edit(QStringLiteral("code"))->setText(QStringLiteral("chr-bke"));  // already taken
    d->edit(QStringLiteral("libelle"))->setText(QStringLiteral("Doublon"));
    d->show();
    // Both calls run before control returns to the event loop, so the second finds the first still
    // waiting for its answer.
    d->save();
    d->save();  // while saving: nothing more
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->messageLabel()->isVisible(); }, 5000));
    EXPECT_EQ(server_.requestsTo("POST", "/structures").size(), 1);
    EXPECT_NE(d->result(), QDialog::Accepted);
    // The typed text stays and the button works again, so the user can correct the code and retry.
    EXPECT_EQ(d->edit(QStringLiteral("libelle"))->text(), QStringLiteral("Doublon"));
    EXPECT_TRUE(d->saveButton()->isEnabled());
}

// Every editor is bound under the server's name for it, so a refusal's field messages show under
// the type, the region and the switch as they do under the typed fields.
TEST_F(StructureFormDialogTest, TheServersFieldMessagesShowUnderEveryField) {
    // The dialog must be a national one here, or there would be no region choice to carry the
    // region_id message.
    auto d = dialog(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->regions().size() == 2; }, 5000));
    d->edit(QStringLiteral("code"))->setText(QStringLiteral("NEW-2"));
    d->edit(QStringLiteral("libelle"))->setText(QStringLiteral("Nouvelle"));
    d->show();
    // The general message goes to the label, while each entry of the map goes to the field bound
    // under that name. Messages come as lists, here with one text apiece.
    server_.enqueue("POST", "/structures",
                    FakeReply::failure(422, QStringLiteral("Données invalides"),
                                       {{"type", QJsonArray{"Type inconnu"}},
                                        {"region_id", QJsonArray{"Région fermée"}},
                                        {"actif", QJsonArray{"Statut refusé"}},
                                        {"ville", QJsonArray{"Localité requise"}}}));
    d->save();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->messageLabel()->isVisible(); }, 5000));
    EXPECT_EQ(d->messageLabel()->text(), QStringLiteral("Données invalides"));
    const std::pair<const char*, const char*> expected[] = {{"type", "Type inconnu"},
                                                            {"region_id", "Région fermée"},
                                                            {"actif", "Statut refusé"},
                                                            {"ville", "Localité requise"}};
    for (const auto& [name, message] : expected) {
        FormField* field = d->form().field(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->error(), QString::fromUtf8(message)) << name;
    }
    EXPECT_NE(d->result(), QDialog::Accepted);
    ASSERT_TRUE(d->form().lastFailure());
    EXPECT_FALSE(d->form().lastFailure()->fieldErrors().isEmpty());
}

TEST_F(StructureFormDialogTest, ANationalUserGetsTheFirstRegionOnceListed) {
    auto d = dialog(true);
    ASSERT_NE(d->regionChoice(), nullptr);
    // The regions arrive after the dialog is built, so the choice can only be made then. Its data
    // is the region's id, 1, not its position in the list, which is 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->regions().size() == 2; }, 5000));
    EXPECT_EQ(d->regionChoice()->currentData().toInt(), 1);
    EXPECT_EQ(d->built().regionId, 1);
}

TEST_F(StructureFormDialogTest, ThePickerStartsFromBothCoordinatesAndWritesItsPointBack) {
    auto d = dialog(false);
    d->edit(QStringLiteral("latitude"))->setText(QStringLiteral("5.3"));
    pick_ = GeoPoint{7.5, -5.25};
    d->locateOnMap();
    // The longitude was empty until now, so its filling shows that the picked point was written
    // back.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !d->edit(QStringLiteral("longitude"))->text().isEmpty(); }));
    EXPECT_FALSE(pickedFrom_);  // only one coordinate: no start point
    EXPECT_EQ(d->edit(QStringLiteral("latitude"))->text(), QStringLiteral("7.500000"));
    EXPECT_EQ(d->edit(QStringLiteral("longitude"))->text(), QStringLiteral("-5.250000"));
    // Both fields are now set, so this time the picker gets 7.5 as its starting latitude. It
    // answers no point, which must leave the fields alone; as nothing changes on screen, the wait
    // is a fixed 20 ms.
    pick_.reset();
    d->locateOnMap();
    QTest::qWait(20);
    ASSERT_TRUE(pickedFrom_);
    EXPECT_EQ(pickedFrom_->latitude, 7.5);
    EXPECT_EQ(d->edit(QStringLiteral("latitude"))->text(), QStringLiteral("7.500000"));
}

}  // namespace

// A form left open when its page goes ends with the page: the window restyles without it and
// nothing holds the page's structures any more.
TEST(StructureFormDialogLifetime, AFormOpenWhenItsPageGoesEndsWithIt) {
    SignedInApp signedIn;
    ASSERT_TRUE(signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800)));
    Router& router = signedIn.app().router();
    router.go(QStringLiteral("/parametres/structures"));
    // A QPointer turns null when its object is deleted and does not keep it alive, which is how
    // the end of the page and of the form is seen below.
    QPointer<StructureListPage> page = qobject_cast<StructureListPage*>(router.currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->model()->items().empty(); }, 5000));
    // Held weakly on purpose: a shared pointer kept here would itself hold the structures, and the
    // last wait could not succeed.
    std::weak_ptr<StructuresNotifier> structures = signedIn.container().read(structuresProvider);
    page->openForm(page->model()->items().front());
    QPointer<StructureFormDialog> form;
    // The form is found as a child of the page. Waiting for its regions as well means it is fully
    // loaded when the page goes.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        form = page->findChild<StructureFormDialog*>();
        return form && form->isVisible() && !form->regions().isEmpty();
    }));
    EXPECT_EQ(form->edit(QStringLiteral("code"))->text(), page->model()->items().front().code);

    // The page is left with the form still open, and the theme changes straight after, without
    // waiting for either to be gone.
    router.go(QStringLiteral("/dashboard"));
    QCoro::waitFor(signedIn.container().read(themeModeProvider)->setMode(ThemeMode::dark));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page && !form && structures.expired(); }, 5000));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/dashboard"));
    QTest::qWait(300);  // the cross-fade ends over the window without the form
}
