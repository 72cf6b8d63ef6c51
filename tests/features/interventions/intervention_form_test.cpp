/*
 * Checks how the intervention form turns what is typed into a request body, and how its page
 * behaves around a save. The value tests need no widget: they parse the server's times and compare
 * whole bodies as JSON text. The page tests fill in fields, run submit to its end, then read the
 * writes that reached the fake server, the field errors and the number of pops. A save stopped by
 * a rule sends nothing, a refused one keeps what was typed, and a stored one closes the page. The
 * last test goes through the router, where the edit address has to find its own intervention.
 */
#include "app/app_routes.h"
#include "core/router/router.h"
#include "features/interventions/interventions_module.h"
#include "features/interventions/presentation/intervention_form_values.h"
#include "features/interventions/presentation/widgets/intervention_picker_field.h"
#include "intervention_pages_fixture.h"
#include "shared/components/edit_route_page.h"
#include "shared/components/form_field.h"
#include "shared/components/message_banner.h"
#include "shared/navigation/module_registry.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// QJsonObject sorts its keys, so the expected strings below list them alphabetically and not in
// the order of the form.
QString formJson(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TEST(InterventionFormValues, ReadsTheServersTimesLeniently) {
    struct Case {
        const char* text;
        std::optional<QTime> expected;
    };
    // An hour and a minute are both needed, so "8" gives nothing. Letters count as 0, which turns
    // "ab:15" into 00:15, while 25 hours or 75 minutes fall outside a day and give nothing. Single
    // digits are accepted: "7:5" is 07:05.
    const Case cases[] = {
        {"08:30", QTime(8, 30)}, {"08:30:00", QTime(8, 30)}, {"14:30:00", QTime(14, 30)},
        {"8", std::nullopt},     {"", std::nullopt},         {"ab:15", QTime(0, 15)},
        {"25:00", std::nullopt}, {"10:75", std::nullopt},    {"7:5", QTime(7, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InterventionFormValues::parseTime(QString::fromLatin1(c.text)), c.expected);
    }
    // Writing is stricter than reading: always two digits for each part, and no seconds.
    EXPECT_EQ(InterventionFormValues::formatTime(QTime(8, 5)), QStringLiteral("08:05"));
    EXPECT_EQ(InterventionFormValues::formatTime(QTime(23, 59)), QStringLiteral("23:59"));
}

TEST(InterventionFormValues, BuildsTheBodyAServerKeepsUntouchedValuesWith) {
    // Only the description and the date are set. The type corrective and the status planifiee in
    // the expected bodies are the defaults of the values, and the blanks around "Visite" make the
    // cases check the trimming too.
    InterventionFormValues base;
    base.description = QStringLiteral("  Visite  ");
    base.date = QDate(2026, 3, 5);
    struct Case {
        const char* name;
        std::function<void(InterventionFormValues&)> change;
        bool editing;
        const char* expected;
    };
    // The equipment is typed as text and ends in one of three ways: "  12 " becomes the number 12,
    // "abc" becomes null, and blanks leave the key out. An empty description is still sent,
    // whereas an empty result is not. The status appears only when editing.
    const Case cases[] = {
        {"a minimal creation: type, trimmed description, date", [](auto&) {}, false,
         R"({"date_intervention":"2026-03-05","description":"Visite","type":"corrective"})"},
        {"times on two digits and the ids",
         [](auto& v) {
             v.type = InterventionType::urgence;
             v.heureDebut = QTime(8, 5);
             v.heureFin = QTime(14, 30);
             v.ticketId = 4;
             v.technicienId = 6;
             v.structureId = 7;
         },
         false,
         R"({"date_intervention":"2026-03-05","description":"Visite","heure_debut":"08:05",)"
         R"("heure_fin":"14:30","structure_id":7,"technicien_id":6,"ticket_id":4,"type":"urgence"})"},
        {"an equipment with blanks around its digits",
         [](auto& v) { v.equipementId = QStringLiteral("  12 "); }, false,
         R"({"date_intervention":"2026-03-05","description":"Visite","equipement_id":12,)"
         R"("type":"corrective"})"},
        {"an equipment in letters is sent as null",
         [](auto& v) { v.equipementId = QStringLiteral("abc"); }, false,
         R"({"date_intervention":"2026-03-05","description":"Visite","equipement_id":null,)"
         R"("type":"corrective"})"},
        {"an equipment of blanks is left out",
         [](auto& v) { v.equipementId = QStringLiteral("  "); }, false,
         R"({"date_intervention":"2026-03-05","description":"Visite","type":"corrective"})"},
        {"a description of blanks is sent empty",
         [](auto& v) { v.description = QStringLiteral("   "); }, false,
         R"({"date_intervention":"2026-03-05","description":"","type":"corrective"})"},
        {"an edit always sends the status; an empty result stays out",
         [](auto& v) { v.resultat = QStringLiteral("   "); }, true,
         R"({"date_intervention":"2026-03-05","description":"Visite","statut":"planifiee",)"
         R"("type":"corrective"})"},
        {"an edit sends the trimmed result",
         [](auto& v) {
             v.statut = InterventionStatus::terminee;
             v.resultat = QStringLiteral(" Fait ");
         },
         true,
         R"({"date_intervention":"2026-03-05","description":"Visite","resultat":"Fait",)"
         R"("statut":"terminee","type":"corrective"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so nothing carries over to the next one.
        InterventionFormValues v = base;
        c.change(v);
        EXPECT_EQ(formJson(v.body(c.editing)), QString::fromUtf8(c.expected));
    }
}

// Adds what the form tests share: the writes sent so far, a save that runs to its end, and an
// intervention to edit.
class InterventionFormPageTest : public InterventionPagesFixture {
  protected:
    // Leaves out reads, so that loading a list or an intervention does not disturb the counts. The
    // prefix covers both the creation on /interventions and the edit on /interventions/11.
    QList<RecordedRequest> writes() const {
        QList<RecordedRequest> sent;
        for (const RecordedRequest& r : server_.requests()) {
            if (r.path.startsWith(u"/interventions") && (r.method == "POST" || r.method == "PUT")) {
                sent.append(r);
            }
        }
        return sent;
    }
    // Goes straight to submit, without the button, and waits for its end. False covers both a save
    // stopped by a field's rule and one refused by the server.
    bool save(InterventionFormPage* page) { return await(page->submit()); }
    // A seeded planned intervention as the list hands it to the form.
    Intervention planned() const {
        Intervention i;
        i.id = 11;
        i.type = InterventionType::preventive;
        i.description = QStringLiteral("Vérification des onduleurs");
        // The 09:00 here is not the start time, which heureDebut holds as 14:30. The form must
        // send the day alone from this value.
        i.dateIntervention = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        // Written with seconds as the server gives it; the form has to show and send 14:30.
        i.heureDebut = QStringLiteral("14:30:00");
        i.technicienId = 3;
        i.structureId = 7;
        // Kept as text here, although the body must carry it as the number 2.
        i.equipementId = QStringLiteral("2");
        return i;
    }
};

TEST_F(InterventionFormPageTest, PlansAnInterventionWithTypeDescriptionAndDateOnly) {
    InterventionFormPage* page = openForm();
    EXPECT_FALSE(page->isEditing());
    EXPECT_EQ(page->submitButton()->text(), QStringLiteral("Créer l'intervention"));
    // A creation offers no status: the field is missing, not just disabled.
    EXPECT_EQ(page->fields()->choice(QStringLiteral("statut")), nullptr);
    EXPECT_EQ(page->fields()->choice(QStringLiteral("type"))->currentData().toString(),
              QStringLiteral("corrective"));
    // The spy must be in place before the save, since the signal is emitted while it runs.
    QSignalSpy closed(page, &InterventionFormPage::closed);
    page->descriptionEdit()->setPlainText(QStringLiteral("Remplacer le switch du 2e étage"));
    page->dateField()->setDate(QDate(2026, 3, 9));

    ASSERT_TRUE(save(page));
    const QList<RecordedRequest> sent = writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, QByteArray("POST"));
    // Compared whole, so a time, an id or a status sent without having been entered would fail the
    // test.
    EXPECT_EQ(sent[0].json.toObject(),
              (QJsonObject{{"type", "corrective"},
                           {"description", "Remplacer le switch du 2e étage"},
                           {"date_intervention", "2026-03-09"}}));
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(navigator_.pops, 1);
    // The list shows the new one first.
    ASSERT_FALSE(notifier()->list()->state().items.isEmpty());
    // The list held by the notifier already has the new intervention, without the test loading it
    // again.
    EXPECT_EQ(notifier()->list()->state().items.first().description,
              QStringLiteral("Remplacer le switch du 2e étage"));
}

TEST_F(InterventionFormPageTest, MissingValuesStopTheSaveWithTheirMessages) {
    InterventionFormPage* page = openForm();
    // Nothing typed: the description's rule speaks first.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // A click gives no task to await, so pending events are run before the error is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->fields()->field(QStringLiteral("description"))->error(),
              QStringLiteral("Requis"));
    // A description but no date.
    QTest::keyClicks(page->descriptionEdit(), QStringLiteral("Visite"));
    // The description's error has gone and the date's has come, so the errors follow the latest
    // attempt.
    EXPECT_FALSE(save(page));
    EXPECT_EQ(page->fields()->field(QStringLiteral("description"))->error(), QString());
    EXPECT_EQ(page->fields()->field(QStringLiteral("date_intervention"))->error(),
              QStringLiteral("La date d'intervention est requise"));
    // Blanks alone pass the description's rule.
    page->descriptionEdit()->setPlainText(QStringLiteral("   "));
    EXPECT_FALSE(save(page));
    EXPECT_EQ(page->fields()->field(QStringLiteral("description"))->error(), QString());
    // Covers the three attempts above together: none of them reached the server, and the form
    // stayed open.
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(navigator_.pops, 0);
    // Picking a date takes the message away.
    page->dateField()->setDate(QDate(2026, 3, 9));
    EXPECT_EQ(page->fields()->field(QStringLiteral("date_intervention"))->error(), QString());
}

TEST_F(InterventionFormPageTest, AnEditOpensWithItsValuesAndSendsThemBackAsTheServerExpects) {
    InterventionFormPage* page = openForm(planned());
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(page->submitButton()->text(), QStringLiteral("Enregistrer"));
    // The seconds of "14:30:00" are not shown, and the missing end time below gives an empty field
    // instead of 00:00.
    EXPECT_EQ(fieldEditor<InterventionPickerField>(page, "heure_debut")->text(),
              QStringLiteral("14:30"));
    EXPECT_EQ(fieldEditor<InterventionPickerField>(page, "heure_fin")->text(), QString());
    EXPECT_EQ(page->dateField()->text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(page->fields()->lineEdit(QStringLiteral("technicien_id"))->text(),
              QStringLiteral("3"));
    EXPECT_EQ(page->fields()->lineEdit(QStringLiteral("equipement_id"))->text(),
              QStringLiteral("2"));
    // The choices are compared by the code they hold, not by the label shown, because the code is
    // what goes into the body.
    EXPECT_EQ(page->fields()->choice(QStringLiteral("type"))->currentData().toString(),
              QStringLiteral("preventive"));
    EXPECT_EQ(page->fields()->choice(QStringLiteral("statut"))->currentData().toString(),
              QStringLiteral("planifiee"));

    // Unchanged but for letters in the ticket id (left out) and an emptied structure id.
    page->fields()->lineEdit(QStringLiteral("ticket_id"))->setText(QStringLiteral("douze"));
    page->fields()->lineEdit(QStringLiteral("structure_id"))->clear();
    ASSERT_TRUE(save(page));
    const QList<RecordedRequest> sent = writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, QByteArray("PUT"));
    EXPECT_EQ(sent[0].path, QStringLiteral("/interventions/11"));
    // ticket_id and structure_id are absent, not null. heure_debut has lost its seconds,
    // equipement_id has become a number, and statut is there although nobody touched it.
    EXPECT_EQ(sent[0].json.toObject(), (QJsonObject{{"type", "preventive"},
                                                    {"description", "Vérification des onduleurs"},
                                                    {"date_intervention", "2026-03-02"},
                                                    {"heure_debut", "14:30"},
                                                    {"technicien_id", 3},
                                                    {"equipement_id", 2},
                                                    {"statut", "planifiee"}}));
    // Clearing the date of an edit stops the next save.
    page->dateField()->clearAction()->trigger();
    EXPECT_FALSE(page->dateField()->date());
    EXPECT_FALSE(save(page));
    // Still the single write of the first save: an edit needs its date just as a creation does.
    EXPECT_EQ(writes().size(), 1);
}

TEST_F(InterventionFormPageTest, ARefusedSaveKeepsTheFormAndShowsWhy) {
    server_.on("POST", QStringLiteral("/interventions"),
               FakeReply::failure(422, QStringLiteral("Le technicien n'existe pas")));
    InterventionFormPage* page = openForm();
    // Hidden at first, so that its appearance below can only come from the refused save.
    EXPECT_FALSE(page->refusal()->isVisibleTo(page));
    QTest::keyClicks(page->descriptionEdit(), QStringLiteral("Visite"));
    page->dateField()->setDate(QDate(2026, 3, 9));
    page->fields()->lineEdit(QStringLiteral("technicien_id"))->setText(QStringLiteral("999"));
    EXPECT_FALSE(save(page));
    EXPECT_TRUE(page->refusal()->isVisibleTo(page));
    EXPECT_TRUE(page->refusal()->text().startsWith(QStringLiteral("Erreur lors de la création")))
        << page->refusal()->text().toStdString();
    // The banner repeats the message kept in the notifier's state, so the two must not drift
    // apart.
    EXPECT_EQ(page->refusal()->text(), notifier()->state().errorMessage.value_or(QString()));
    EXPECT_TRUE(page->submitButton()->isEnabled());
    // What was typed must survive the refusal, the rejected 999 included, so that the user can
    // correct it and save again.
    EXPECT_EQ(page->descriptionEdit()->toPlainText(), QStringLiteral("Visite"));
    EXPECT_EQ(page->fields()->lineEdit(QStringLiteral("technicien_id"))->text(),
              QStringLiteral("999"));
    EXPECT_EQ(navigator_.pops, 0);
}

TEST_F(InterventionFormPageTest, TheButtonWaitsWhileTheSaveRuns) {
    // With no answer the save stays pending, which keeps the form in its waiting state for as long
    // as the test looks at it.
    server_.on("POST", QStringLiteral("/interventions"), FakeReply::neverAnswer());
    InterventionFormPage* page = openForm();
    QTest::keyClicks(page->descriptionEdit(), QStringLiteral("Visite"));
    page->dateField()->setDate(QDate(2026, 3, 9));
    // Clicked rather than run through save(), which would wait for an end that never comes.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().isEmpty(); }));
    EXPECT_FALSE(page->submitButton()->isEnabled());
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // Leaves time for a second request to go out if the disabled button had let the click through;
    // only then does a count of 1 mean something.
    QTest::qWait(50);
    EXPECT_EQ(writes().size(), 1);
}

TEST_F(InterventionFormPageTest, AnEarlierFailureShowsAsTheFormOpens) {
    signIn(QStringLiteral("admin@korvane.example"));
    // The id 0 cannot be loaded, so a message stays in the state of the notifier. The form reads
    // that state as it opens, and so shows a failure that it did not cause.
    await(notifier()->loadInterventionById(0));
    ASSERT_TRUE(notifier()->state().errorMessage.has_value());
    InterventionFormPage* page = openForm();
    EXPECT_TRUE(page->refusal()->isVisibleTo(page));
    EXPECT_EQ(page->refusal()->text(), *notifier()->state().errorMessage);
}

// Opened by its address, the edit route loads the intervention of its id and edits it.
TEST_F(InterventionFormPageTest, TheEditRouteWithoutAnInterventionEditsTheOneOfItsAddress) {
    signIn(QStringLiteral("admin@korvane.example"));
    auto registry = std::make_shared<ModuleRegistry>();
    // The module is declared before the routes are built from the registry, so that its edit
    // address is among them.
    declareInterventionsModule(*registry);
    Router router(buildAppRoutes(registry, container_));
    // Without transitions the current page can be read right after go or push.
    router.setTransitionDurations(0, 0);
    router.view()->resize(1000, 700);
    router.view()->show();
    router.go(QStringLiteral("/interventions/11/modifier"));
    // The address only carries an id, so the route first shows a page that loads the intervention.
    // Its form is null until the answer is there, hence the wait below.
    auto* loading = qobject_cast<EditRoutePage*>(router.currentPage());
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading->form() != nullptr; }, 5000));
    auto* page = qobject_cast<InterventionFormPage*>(loading->form());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(page->submitButton()->text(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(page->descriptionEdit()->toPlainText(), planned().description);
    // Handed the intervention itself, the route has nothing to load: the current page is the form
    // at once, with no loading page around it.
    router.push(QStringLiteral("/interventions/11/modifier"), planned());
    page = qobject_cast<InterventionFormPage*>(router.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isEditing());
}

}  // namespace
