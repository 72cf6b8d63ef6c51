/*
 * Drives the maintenance form as a user would, typing and pressing save, and checks the JSON that
 * reaches a fake server as well as what the form shows afterwards. The fixture signs in, builds
 * the form over the real providers and waits for its services and technicians before handing it to
 * the test. A test then edits fields, and either reads the body of the request sent or polls the
 * save dialog for its phase. Server, provider container and navigator come from the list page
 * fixture, so a reply must be queued or a provider replaced before the form or object that uses it
 * is opened.
 */
#include "features/maintenances/presentation/maintenance_form_page.h"
#include "core/errors/failure_message.h"
#include "features/maintenances/presentation/widgets/maintenance_technician_field.h"
#include "features/services/services_providers.h"
#include "l10n/app_localizations.h"
#include "maintenance_list_page_fixture.h"
#include "maintenance_queuing_repository.h"
#include "maintenances_fixture.h"
#include "shared/components/clamped_text.h"
#include "shared/components/form_field.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/save_progress_dialog.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Shortens every stage of the save dialog so a save ends within milliseconds. The failure stage
// keeps the longest hold, 150 ms, because a test has to catch it by polling while the dialog is
// still up.
SaveProgressTimings quick() {
    SaveProgressTimings t;
    t.gauge = std::chrono::milliseconds(20);
    t.successHold = std::chrono::milliseconds(10);
    t.failureHold = std::chrono::milliseconds(150);
    t.ring = std::chrono::milliseconds(1);
    t.fade = std::chrono::milliseconds(1);
    return t;
}

// Adds a form and its helpers to the list page fixture. The inherited page_ stays null here, and
// resetting it on the way out does nothing.
class MaintenanceFormPageTest : public MaintenanceListPageFixture {
  protected:
    // Signs in unless that account already is.
    void signInOnce(const QString& email) {
        // Tests that load a job first sign in by themselves, and openForm then signs in again
        // through here. Comparing the email turns that second call into nothing, while a different
        // account still gets its own login.
        const AuthState& state = container_.read(authProvider)->state();
        if (!state.isAuthenticated || !state.user || state.user->email != email) {
            signIn(email);
        }
    }

    // The form goes first, while the container and navigator it points to still exist. The base
    // then waits for loads in flight, with no form left to start new ones.
    void TearDown() override {
        form_.reset();
        MaintenanceListPageFixture::TearDown();
    }

    // Without a job the form is for creation, with one it is for an edit. The pointer returned
    // belongs to form_ and is valid until form_ is reset or openForm is called again.
    MaintenanceFormPage* openForm(const QString& email, std::optional<Maintenance> job = {}) {
        signInOnce(email);
        ProviderContainer* owner = &container_;
        MaintenanceFormPage::Dependencies deps{
            notifier(),
            container_.read(servicesProvider),
            container_.read(sessionProvider),
            &navigator_,
            [owner](int structureId) {
                // Looks the agents up per structure when the form asks, through a pointer to the
                // fixture's container, which must therefore outlive the form.
                return owner->read(maintenanceStructureAgentsProvider, structureId);
            },
            quick()};
        form_ = std::make_unique<MaintenanceFormPage>(std::move(deps), std::move(job));
        form_->resize(1100, 1400);
        form_->show();
        // The form fills itself asynchronously, so tests may only touch it once the services are
        // in and the technician field has left its loading state. A count above two means more
        // than "Aucun service" and one "Autre : …" entry. A timeout is recorded as a failure, yet
        // the form is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !server_.requestsTo("GET", "/services").isEmpty() &&
                   form_->serviceChoice()->count() > 2 &&
                   form_->technicianField()->variant() !=
                       MaintenanceTechnicianField::Variant::loading;
        }));
        return form_.get();
    }

    // Returns a copy, so a test can change the job before opening the form without altering the
    // notifier's state. The id has to exist on the server, since the selected job is dereferenced
    // without a check.
    Maintenance loaded(int id) {
        await(notifier()->loadMaintenanceById(id));
        return *notifier()->state().selectedMaintenance;
    }

    // Presses save and returns the JSON body of the request that results. Paths with an id are
    // given as the route pattern, such as "/maintenances/:id".
    QJsonObject saveAndReadBody(const char* method, const char* path) {
        // Emptying the log first makes the first match below belong to this save and not to an
        // earlier one in the same test.
        server_.clearRequests();
        QTest::mouseClick(form_->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server_.requestsTo(method, path).isEmpty(); }));
        // Waiting for the save to end, not just for the request, lets the caller check errors,
        // buttons and navigation right after this returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->isSaving(); }));
        const auto sent = server_.requestsTo(method, path);
        // With nothing sent the caller gets an empty object, so its comparison fails instead of
        // first() running on an empty list.
        return sent.isEmpty() ? QJsonObject{} : sent.first().json.toObject();
    }

    // The text must match an entry exactly, code and label included. A failed ASSERT leaves only
    // this helper, so the test goes on with the old choice.
    void chooseService(const QString& text) {
        QComboBox* box = form_->serviceChoice();
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to stand for the click.
        Q_EMIT box->activated(at);
    }

    // Held by the fixture rather than by each test so that TearDown decides when the form is
    // destroyed.
    std::unique_ptr<MaintenanceFormPage> form_;
};

}  // namespace

TEST_F(MaintenanceFormPageTest, ANewJobSendsTheDepositorFieldsAndNoIds) {
    MaintenanceFormPage* page = openForm(QStringLiteral("admin@korvane.example"));
    EXPECT_EQ(page->hero()->titleText()->text(), QStringLiteral("Nouvelle maintenance"));
    EXPECT_EQ(page->saveButton()->text(), QStringLiteral("Créer la maintenance"));
    // This seeded account has no structure, so there is no list of technicians to offer.
    EXPECT_EQ(page->technicianField()->variant(), MaintenanceTechnicianField::Variant::noStructure);
    EXPECT_EQ(page->technicianField()->placeholder()->placeholderText(),
              QStringLiteral("Structure non déterminée"));
    EXPECT_EQ(page->diagnosticEdit(), nullptr);
    EXPECT_EQ(page->serviceChoice()->currentText(), QStringLiteral("Aucun service"));
    EXPECT_EQ(page->serviceChoice()->itemText(1), QStringLiteral("INF — Informatique"));

    // Nothing is sent while a required field is empty; spaces alone pass.
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // Gives a request sent by mistake the time to reach the server before its absence is checked.
    QTest::qWait(20);
    EXPECT_TRUE(server_.requestsTo("POST", "/maintenances").isEmpty());
    EXPECT_EQ(page->form().field(QStringLiteral("deposant_nom"))->error(),
              QStringLiteral("Requis"));

    page->nameEdit()->setText(QStringLiteral("  "));
    page->descriptionEdit()->setPlainText(QStringLiteral("Écran noir"));
    // "12a" is not a whole number, so the body below carries no equipement_id at all rather than
    // 12 or 0.
    page->equipmentEdit()->setText(QStringLiteral("12a"));
    const QJsonObject body = saveAndReadBody("POST", "/maintenances");
    // The comparison covers the whole object, so an extra key fails it too. No service chosen goes
    // out as an empty string on a new job, and the priority untouched is "normale".
    EXPECT_EQ(body, (QJsonObject{{"deposant_nom", "  "},
                                 {"deposant_service", ""},
                                 {"deposant_telephone", ""},
                                 {"description_panne", "Écran noir"},
                                 {"priorite", "normale"}}));
    // The server refuses a blank name: the form stays open with what was typed, the server's
    // message under the name.
    EXPECT_TRUE(navigator_.pushed.isEmpty());
    EXPECT_EQ(page->nameEdit()->text(), QStringLiteral("  "));
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_EQ(page->form().field(QStringLiteral("deposant_nom"))->error(),
              QStringLiteral("Ce champ est obligatoire."));
}

// An edit the server refuses field by field shows each message under its field; the save dialog
// says it failed.
TEST_F(MaintenanceFormPageTest, AnEditRefusedFieldByFieldShowsEachMessageUnderItsField) {
    signInOnce(QStringLiteral("admin@korvane.example"));
    const Maintenance job = loaded(1);
    // Queued before the form opens, this reply answers the coming PUT in place of the seeded
    // server's own handler.
    server_.enqueue(
        "PUT", "/maintenances/:id",
        FakeReply::failure(422, QStringLiteral("Données invalides"),
                           QJsonObject{{"cout", QJsonArray{"Le coût doit être positif."}},
                                       {"deposant_telephone", QJsonArray{"Numéro invalide."}}}));
    MaintenanceFormPage* page = openForm(QStringLiteral("admin@korvane.example"), job);
    // A negative cost is not stopped by the form: it reaches the server, and the message expected
    // below is the server's.
    page->costEdit()->setText(QStringLiteral("-5"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QString shown;
    // The dialog closes itself after its hold, so its message is copied as soon as the failure
    // phase is seen; looking it up afterwards could find no dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* dialog = page->findChild<SaveProgressDialog*>();
        if (dialog && dialog->phase() == SaveProgressDialog::Phase::failure) {
            shown = dialog->message();
        }
        return !shown.isEmpty();
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isSaving(); }));
    EXPECT_EQ(page->form().field(QStringLiteral("cout"))->error(),
              QStringLiteral("Le coût doit être positif."));
    EXPECT_EQ(page->form().field(QStringLiteral("deposant_telephone"))->error(),
              QStringLiteral("Numéro invalide."));
    // A field the reply does not name stays without an error.
    EXPECT_TRUE(page->form().field(QStringLiteral("deposant_nom"))->error().isEmpty());
    EXPECT_TRUE(navigator_.pushed.isEmpty());
    EXPECT_EQ(page->costEdit()->text(), QStringLiteral("-5"));
}

TEST_F(MaintenanceFormPageTest, ANewJobCarriesTheChoicesMade) {
    // A user of a structure: its technicians are offered.
    world_->table(QStringLiteral("users")).update(1, {{"structure_id", "7"}});
    // The user's row was changed before this call signs in, so the session starts with structure 7
    // and the technician field opens with choices.
    MaintenanceFormPage* page = openForm(QStringLiteral("admin@korvane.example"));
    ASSERT_EQ(page->technicianField()->variant(), MaintenanceTechnicianField::Variant::choices);
    QComboBox* technicians = page->technicianField()->choice();
    // Nobody is preselected on a new job; the technician has to be picked.
    EXPECT_EQ(technicians->currentIndex(), -1);
    // Entries carry the technician's id as their data, so the lookup is by id 3 and not by
    // position or label.
    const int agent = technicians->findData(3);
    ASSERT_GE(agent, 0);
    EXPECT_TRUE(technicians->itemText(agent).startsWith(QStringLiteral("Koffi Yao — +225")));
    technicians->setCurrentIndex(agent);
    Q_EMIT technicians->activated(agent);
    page->nameEdit()->setText(QStringLiteral("Brou"));
    page->descriptionEdit()->setPlainText(QStringLiteral("Écran"));
    page->equipmentEdit()->setText(QStringLiteral("4"));
    page->phoneEdit()->setText(QStringLiteral("0700"));
    // The priority is found by the value sent, "urgente", not by the label shown, and needs no
    // activated signal to reach the body.
    page->priorityChoice()->setCurrentIndex(page->priorityChoice()->findData("urgente"));
    chooseService(QStringLiteral("CPT — Comptabilité"));
    const QJsonObject body = saveAndReadBody("POST", "/maintenances");
    // The texts are converted on the way: equipment "4" becomes the number 4, and "CPT —
    // Comptabilité" is sent as "Comptabilité", without its code.
    EXPECT_EQ(body, (QJsonObject{{"equipement_id", 4},
                                 {"technicien_id", 3},
                                 {"deposant_nom", "Brou"},
                                 {"deposant_service", "Comptabilité"},
                                 {"deposant_telephone", "0700"},
                                 {"description_panne", "Écran"},
                                 {"priorite", "urgente"}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator_.pushed.isEmpty(); }));
    // The "go " prefix is the test navigator's mark for go(), so this also checks that the form
    // replaces the location and does not push a new one.
    EXPECT_EQ(navigator_.pushed, (QStringList{QStringLiteral("go /maintenances")}));
}

TEST_F(MaintenanceFormPageTest, AnEditSendsItsFieldsWithTheUnchangedStatus) {
    signInOnce(QStringLiteral("admin@korvane.example"));
    Maintenance job = loaded(1);
    job.deposantService = QStringLiteral("Atelier");  // no longer a listed department
    // A cost with decimals, to tell the value shown from the value sent: the field reads "12500"
    // while the untouched job still sends 12500.4.
    job.cout = 12500.4;
    MaintenanceFormPage* page = openForm(QStringLiteral("admin@korvane.example"), job);
    EXPECT_EQ(page->hero()->titleText()->text(), QStringLiteral("Mettre à jour"));
    EXPECT_EQ(page->hero()->subtitleText()->text(), QStringLiteral("REC-2026-0001"));
    // A department missing from the services gets an entry of its own, so opening and saving an
    // old job does not lose it. The "Autre : " prefix is display only; the body carries "Atelier".
    EXPECT_EQ(page->serviceChoice()->currentText(), QStringLiteral("Autre : Atelier"));
    EXPECT_EQ(page->costEdit()->text(), QStringLiteral("12500"));
    // What an edit cannot send is shown, not offered.
    EXPECT_TRUE(page->equipmentEdit()->isReadOnly());
    EXPECT_TRUE(page->descriptionEdit()->isReadOnly());
    EXPECT_FALSE(page->priorityChoice()->isEnabled());
    EXPECT_EQ(page->equipmentEdit()->text(), QStringLiteral("1"));
    // The job's structure decides the technicians offered, whoever edits.
    ASSERT_EQ(page->technicianField()->variant(), MaintenanceTechnicianField::Variant::choices);
    // The job's own technician is preselected, although the same account is offered none on a new
    // job.
    EXPECT_EQ(page->technicianField()->choice()->currentData().toInt(), 3);

    QJsonObject body = saveAndReadBody("PUT", "/maintenances/:id");
    // Equipment, description and priority are absent, in line with their locked fields. The status
    // goes out as loaded, and empty notes are sent as an empty string.
    EXPECT_EQ(body, (QJsonObject{{"statut", "livre"},
                                 {"diagnostic", "Pièce remplacée"},
                                 {"notes", ""},
                                 {"cout", 12500.4},
                                 {"deposant_nom", "Koné Aminata"},
                                 {"deposant_service", "Atelier"},
                                 {"deposant_telephone", "+225 27 31 00 00"},
                                 {"technicien_id", 3}}));

    // Destroys the first form before the second is built; assigning over it would have both alive
    // for a moment. The local job still holds its original values.
    form_.reset();
    page = openForm(QStringLiteral("admin@korvane.example"), job);
    chooseService(QStringLiteral("Aucun service"));
    page->costEdit()->clear();
    page->diagnosticEdit()->setPlainText(QStringLiteral("Alimentation"));
    body = saveAndReadBody("PUT", "/maintenances/:id");
    // On an edit, clearing the service or the cost leaves the key out, unlike a new job, which
    // sends an empty service. contains() is needed here because a missing key and an empty string
    // both read as "" through toString().
    EXPECT_FALSE(body.contains(QStringLiteral("deposant_service")));
    EXPECT_FALSE(body.contains(QStringLiteral("cout")));
    EXPECT_EQ(body.value(QStringLiteral("diagnostic")).toString(), QStringLiteral("Alimentation"));
}

TEST_F(MaintenanceFormPageTest, ATechnicianOutsideTheListIsStillSent) {
    signInOnce(QStringLiteral("admin@korvane.example"));
    Maintenance job = loaded(1);
    // No agent of the job's structure has id 77, as when a technician has since left it.
    job.technicienId = 77;
    MaintenanceFormPage* page = openForm(QStringLiteral("admin@korvane.example"), job);
    ASSERT_EQ(page->technicianField()->variant(), MaintenanceTechnicianField::Variant::choices);
    // The box shows no selection, so the id sent below can only come from the job: saving without
    // touching the field keeps the assignment.
    EXPECT_EQ(page->technicianField()->choice()->currentIndex(), -1);
    const QJsonObject body = saveAndReadBody("PUT", "/maintenances/:id");
    EXPECT_EQ(body.value(QStringLiteral("technicien_id")).toInt(), 77);
}

TEST_F(MaintenanceFormPageTest, TheTechnicianFieldHasFiveFaces) {
    using V = MaintenanceTechnicianField::Variant;
    signIn(QStringLiteral("admin@korvane.example"));
    const auto remote = container_.read(maintenanceRemoteDataSourceProvider);

    // The field is tested on its own, without a form. A null agents object is how it learns that
    // there is no structure.
    MaintenanceTechnicianField none(nullptr, std::nullopt);
    EXPECT_EQ(none.variant(), V::noStructure);

    // Each queued reply serves the next technicians request, so it is queued just before the
    // object that will ask. This one stays open, which holds the field in its loading state.
    server_.enqueue("GET", "/users/technicians", FakeReply::neverAnswer());
    auto waiting = std::make_shared<MaintenanceStructureAgents>(remote, 7);
    MaintenanceTechnicianField loading(waiting, std::nullopt);
    EXPECT_EQ(loading.variant(), V::loading);
    EXPECT_EQ(loading.placeholder()->placeholderText(), QStringLiteral("…"));

    server_.enqueue("GET", "/users/technicians", FakeReply::failure(500, "Panne"));
    auto failing = std::make_shared<MaintenanceStructureAgents>(remote, 7);
    // Technician 3 is preselected before any list exists; the id must survive the failed load and
    // the retry, and then match an entry.
    MaintenanceTechnicianField failed(failing, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.variant() == V::failed; }));
    EXPECT_EQ(failed.placeholder()->placeholderText(),
              QStringLiteral("Erreur de chargement des agents"));
    ASSERT_NE(failed.retryButton(), nullptr);
    failed.retryButton()->click();  // asks again; the seeded server answers this time
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.variant() == V::choices; }));
    EXPECT_EQ(failed.technicienId(), 3);
    EXPECT_EQ(failed.choice()->currentData().toInt(), 3);

    // The only agent returned has no id and is dropped, since it could not be assigned. A list
    // that is not empty on the wire therefore still ends in the empty state.
    server_.enqueue("GET", "/users/technicians",
                    FakeReply::envelope(QJsonArray{QJsonObject{{"nom_complet", "Sans id"}}}));
    auto empty = std::make_shared<MaintenanceStructureAgents>(remote, 7);
    MaintenanceTechnicianField nobody(empty, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nobody.variant() == V::empty; }));
    EXPECT_EQ(nobody.placeholder()->placeholderText(),
              QStringLiteral("Aucun agent dans cette structure"));
}

// A write queued for later says so in the save dialog, as queued and not as a failure, and closes
// the form: a second press would queue the same job twice.
TEST_F(MaintenanceFormPageTest, AQueuedWriteSaysSoAndCloses) {
    // Replaced before openForm first reads the notifier, so that the notifier works over the
    // queuing repository. It wraps the real implementation, built from the same providers as
    // usual.
    container_.overrideProvider(maintenanceRepositoryProvider, [](ProviderContainer& c) {
        return std::make_shared<QueuingRepository>(std::make_shared<MaintenanceRepositoryImpl>(
            c.read(maintenanceRemoteDataSourceProvider), c.read(maintenanceLocalDataSourceProvider),
            c.read(syncServiceProvider), AppLogger::instance()));
    });
    MaintenanceFormPage* page = openForm(QStringLiteral("admin@korvane.example"));
    page->nameEdit()->setText(QStringLiteral("Brou"));
    page->descriptionEdit()->setPlainText(QStringLiteral("Écran"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QString shown;
    // The queued phase is short-lived like the failure one, so the message is copied while the
    // dialog still shows it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* dialog = page->findChild<SaveProgressDialog*>();
        if (dialog && dialog->phase() == SaveProgressDialog::Phase::queued) {
            shown = dialog->message();
        }
        return !shown.isEmpty();
    }));
    EXPECT_EQ(shown, failureMessage(AppLocalizations::current(), OfflineFailure()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator_.pushed.isEmpty(); }));
    EXPECT_EQ(navigator_.pushed, (QStringList{QStringLiteral("go /maintenances")}));
    // Confirms that the job was held back: the form closed without any POST reaching the server.
    EXPECT_TRUE(server_.requestsTo("POST", "/maintenances").isEmpty());
}
