/*
 * Checks the equipment form at two levels: the JSON body that build() makes from typed values, and
 * the whole page run against a fake server. The page tests sign in, open the form, wait for its
 * lists to load, change fields, then submit and look at the recorded requests, the field errors
 * and the count of pops. Replies put in the server's queue stand in for refusals, slow answers and
 * failures; once they are used up, the seeded data answers again. Signing in and waiting for the
 * lists have to come before a test chooses an entry.
 */
#include "core/errors/failure_message.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "equipment_screens_fixture.h"
#include "features/equipments/presentation/equipment_form_body.h"
#include "features/equipments/presentation/equipment_form_page.h"
#include "features/services/services_providers.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/busy_line_edit.h"
#include "shared/components/clamped_text.h"
#include "shared/components/form_field.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/message_banner.h"
#include "shared/components/optional_date_edit.h"
#include "support/save_dialog_ending.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using Values = EquipmentFormBody::Values;

// Every text has a blank or a line break at one end or both, so a comparison with the bare text
// shows that build() trims each field. The optional values stay unset, which lets a case add just
// the ones it is about.
Values typed() {
    Values v;
    v.numeroSerie = QStringLiteral("  SN-1 ");
    v.marque = QStringLiteral(" HP ");
    v.modele = QStringLiteral("ProBook 450 ");
    v.emplacement = QStringLiteral(" Bureau 102");
    v.description = QStringLiteral(" Neuf \n");
    return v;
}

// Each case changes a fresh copy of typed() and compares the entire object, so a key that should
// not be sent fails the case just as a wrong value does.
TEST(EquipmentFormBody, BuildsWhatTheServerTakes) {
    struct Case {
        const char* name;
        std::function<void(Values&)> change;
        QJsonObject extra;  // keys beside the seven always sent
    };
    // The two warranty cases differ on purpose: "12.5" was entered but is no whole number and goes
    // out as null, while a blank text counts as not entered and leaves the key out.
    const Case cases[] = {
        {"nothing else entered", [](Values&) {}, {}},
        {"a whole warranty and a supplier",
         [](Values& v) {
             // The form holds the warranty and the supplier as text, yet both leave as JSON
             // numbers: " 365 " becomes 365 and "3" becomes 3.
             v.garantieJours = QStringLiteral(" 365 ");
             v.fournisseurId = QStringLiteral("3");
             v.categorieId = 2;
             v.serviceId = 8;
         },
         {{"garantie_jours", 365}, {"fournisseur_id", 3}, {"categorie_id", 2}, {"service_id", 8}}},
        {"a warranty that is not whole",
         [](Values& v) { v.garantieJours = QStringLiteral("12.5"); },
         {{"garantie_jours", QJsonValue::Null}}},
        {"a blank warranty", [](Values& v) { v.garantieJours = QStringLiteral("  "); }, {}},
        {"dates and an amount with a comma and spaces",
         [](Values& v) {
             // Dates leave as year-month-day without a time. The amount is read with the space as
             // grouping and the comma as decimal mark, so "150 000,50" becomes 150000.5.
             v.dateAcquisition = QDate(2024, 3, 7);
             v.garantieFin = QDate(2027, 3, 7);
             v.valeurAchat = QStringLiteral("150 000,50");
         },
         {{"date_acquisition", "2024-03-07"},
          {"garantie_fin", "2027-03-07"},
          {"valeur_achat", 150000.5}}},
        {"a user department and a condition",
         [](Values& v) {
             // Both keys belong to the seven that are always sent, so nothing is listed as extra;
             // the expected object below takes them from the values themselves.
             v.serviceUtilisateur = QStringLiteral("Urgences");
             v.etat = QStringLiteral("hors_service");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values v = typed();
        c.change(v);
        // The two fallbacks are part of what is checked: an unset condition is sent as "bon", and
        // an unset user department as an empty string, not as null.
        QJsonObject expected{{"numero_serie", "SN-1"},
                             {"marque", "HP"},
                             {"modele", "ProBook 450"},
                             {"etat", v.etat.isEmpty() ? QString("bon") : v.etat},
                             {"service_utilisateur", v.serviceUtilisateur.value_or(QString())},
                             {"emplacement", "Bureau 102"},
                             {"description", "Neuf"}};
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it) {
            expected.insert(it.key(), it.value());
        }
        EXPECT_EQ(EquipmentFormBody::build(v, std::nullopt), expected);
    }
}

// typed() sets none of the six optional values, so against a stored equipment that has them they
// count as cleared. Null and an absent key mean different things here: null takes a stored value
// away, an absent key says that there was nothing to take away.
TEST(EquipmentFormBody, ClearedValuesOfAnEditAreSentAsNull) {
    Equipment stored;
    stored.id = 4;
    stored.fournisseurId = 3;
    stored.serviceId = 8;
    stored.dateAcquisition = QDateTime(QDate(2024, 3, 7), QTime(0, 0));
    stored.garantieJours = 365;
    stored.garantieFin = QDateTime(QDate(2025, 3, 7), QTime(0, 0));
    stored.valeurAchat = 1200;
    const QJsonObject edited = EquipmentFormBody::build(typed(), stored);
    for (const char* key : {"fournisseur_id", "service_id", "date_acquisition", "garantie_jours",
                            "garantie_fin", "valeur_achat"}) {
        // The key has to be there and hold null; either half alone would not tell a cleared value
        // from one left out.
        EXPECT_TRUE(edited.contains(key) && edited.value(key).isNull()) << key;
    }
    // Values the equipment never had are not sent at all.
    const QJsonObject fresh = EquipmentFormBody::build(typed(), Equipment{});
    // The inventory number joins the list here: none was entered and none is stored, so it is left
    // out like the others.
    for (const char* key : {"fournisseur_id", "service_id", "date_acquisition", "garantie_jours",
                            "garantie_fin", "valeur_achat", "numero_inventaire"}) {
        EXPECT_FALSE(fresh.contains(key)) << key;
    }
}

TEST(EquipmentFormBody, ReadsTypedAmounts) {
    const QList<std::pair<QString, std::optional<double>>> cases = {
        {"150000", 150000.0},   {" 1 234,5 ", 1234.5},  {"99.90", 99.9},
        {"1\u202F500", 1500.0}, {"abc", std::nullopt},  {"12,3,4", std::nullopt},
        {"", std::nullopt},     {"1e400", std::nullopt}};
    for (const auto& [text, amount] : cases) {
        EXPECT_EQ(EquipmentFormBody::readAmount(text), amount) << text.toStdString();
    }
}

// Opens the form on the fixture's container, clock and navigator, so what the page does can be
// read back from the fake server and from the count of pops.
class EquipmentFormTest : public EquipmentScreensTest {
  protected:
    // Without an equipment the page creates, with one it edits. A test may hand in its own
    // notifier; otherwise the container's is used.
    std::unique_ptr<EquipmentFormPage> open(std::optional<Equipment> equipment = std::nullopt,
                                            std::shared_ptr<EquipmentNotifier> notifier = {}) {
        // The members are filled by position, so their order has to follow the struct. The null
        // stands where other tests pass a snack bar presenter.
        EquipmentFormPage::Dependencies d{
            notifier ? notifier : container_.read(equipmentStateProvider),
            container_.read(servicesProvider),
            container_.read(equipmentRepositoryProvider),
            clock_,
            &navigator_,
            nullptr};
        auto page = std::make_unique<EquipmentFormPage>(d, std::move(equipment));
        page->setSaveTimings(quick());
        page->resize(1000, 800);
        page->show();
        // Both lists arrive after the page is shown, and an index set on an empty combo box would
        // select nothing. The check is an EXPECT because gtest's ASSERT macros need a function
        // that returns void.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return page->choice("categorie_id")->count() > 0 &&
                   page->choice("service_id")->count() > 0;
        }));
        return page;
    }

    // Leaves the service out, since choosing one asks the server for a number and the tests want
    // to decide when that happens. Index 1 needs the category list to be loaded, which open()
    // waits for.
    void fillRequired(EquipmentFormPage& page) {
        page.edit("marque")->setText(QStringLiteral("Dell"));
        page.edit("modele")->setText(QStringLiteral("Latitude 5440"));
        page.choice("categorie_id")->setCurrentIndex(1);
    }

    // Counts the requests the server recorded, so a call whose answer the page later ignores is
    // counted too.
    qsizetype numberCalls() const {
        return server_.requestsTo("GET", "/equipements/next-numero").size();
    }
};

TEST_F(EquipmentFormTest, CreatingNeedsTheNumberingServiceAndEditingDoesNot) {
    signIn();
    auto page = open();
    fillRequired(*page);
    // Index -1 is how a combo box says that nothing is chosen. The refusal has to come from the
    // form itself: the field gets its error and no POST goes out.
    page->choice("service_id")->setCurrentIndex(-1);
    EXPECT_FALSE(await(page->submit()));
    EXPECT_EQ(page->form().field("service_id")->error(), "Requis");
    EXPECT_TRUE(server_.requestsTo("POST", "/equipements").isEmpty());

    const Equipment stored =
        *await(container_.read(equipmentRepositoryProvider)->getEquipmentById(5));
    // The test rests on seeded equipment 5 having no service; if the seed changes, it stops here
    // instead of passing for the wrong reason.
    ASSERT_FALSE(stored.serviceId);
    auto edit = open(stored);
    EXPECT_EQ(edit->choice("service_id")->currentIndex(), -1);
    // The same empty service that stopped the creation is accepted on an edit: one PUT goes out
    // and the form closes. The refused creation popped nothing, so the total is 1.
    EXPECT_TRUE(await(edit->submit()));
    EXPECT_EQ(edit->form().field("service_id")->error(), QString());
    EXPECT_EQ(server_.requestsTo("PUT", "/equipements/5").size(), 1);
    EXPECT_EQ(navigator_.pops, 1);
}

// Goes through the three outcomes of a number request on one page: a number, an answer without
// one, and a failure. Each step starts from the text the step before it left, so their order
// matters.
TEST_F(EquipmentFormTest, AServicePickedWhileCreatingPreviewsItsNumber) {
    signIn();
    auto page = open();
    ASSERT_GE(page->choice("service_id")->count(), 2);
    EXPECT_EQ(page->choice("service_id")->itemText(0), "INF — Informatique");
    page->choice("service_id")->setCurrentIndex(0);
    // Read before the event loop runs again: the loading state has to be set by the choice itself,
    // not by the answer.
    EXPECT_TRUE(page->isNumberLoading());
    EXPECT_TRUE(page->numberEdit()->indicator()->isVisibleTo(page.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isNumberLoading(); }));
    EXPECT_EQ(page->numberEdit()->text(), "BKE-INF-0001");
    EXPECT_FALSE(page->numberEdit()->indicator()->isVisibleTo(page.get()));

    // An answer without a number leaves the field; a failed call empties it.
    server_.enqueue("GET", "/equipements/next-numero", FakeReply::envelope(QJsonObject{}));
    page->choice("service_id")->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isNumberLoading(); }));
    EXPECT_EQ(page->numberEdit()->text(), "BKE-INF-0001");
    server_.enqueue("GET", "/equipements/next-numero", FakeReply::failure(500, "Panne"));
    page->choice("service_id")->setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isNumberLoading(); }));
    EXPECT_EQ(page->numberEdit()->text(), QString());
}

// Two requests overlap and the older one answers last. The page must keep the number of the
// service chosen now, whatever order the answers come in.
TEST_F(EquipmentFormTest, ALateNumberForAServiceNoLongerChosenIsDropped) {
    signIn();
    auto page = open();
    // The queued reply goes to the first request, for index 0, and is held back 400 ms. The second
    // request finds the queue empty and gets the seeded server's prompt answer.
    server_.enqueue("GET", "/equipements/next-numero",
                    FakeReply::envelope(QJsonObject{{"numero_inventaire", "ANCIEN-0001"}})
                        .after(std::chrono::milliseconds(400)));
    page->choice("service_id")->setCurrentIndex(0);
    page->choice("service_id")->setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->numberEdit()->text() == "BKE-URG-0001"; }));
    // Longer than the 400 ms delay, so the late answer has had time to arrive before the text is
    // read again.
    QTest::qWait(600);
    EXPECT_EQ(page->numberEdit()->text(), "BKE-URG-0001");
    EXPECT_FALSE(page->isNumberLoading());
    // Both requests reached the server, which shows that the old answer was dropped on arrival and
    // not that its request was never made.
    EXPECT_EQ(numberCalls(), 2);
}

TEST_F(EquipmentFormTest, EditingShowsStoredChoicesAndAsksNoNumber) {
    signIn();
    Equipment stored = *await(container_.read(equipmentRepositoryProvider)->getEquipmentById(3));
    // Changes the local copy only. The id matches no listed service, so the page has to build an
    // entry from the stored code and name, or the equipment would seem to have no service.
    stored.serviceId = 999;
    stored.serviceCode = QStringLiteral("ARC");
    stored.service = QStringLiteral("Archives");
    stored.serviceUtilisateur = QStringLiteral("Service social");
    auto page = open(stored);
    EXPECT_EQ(page->hero()->subtitleText()->text(), stored.nomComplet());
    EXPECT_EQ(page->numberEdit()->text(), stored.numeroInventaire);
    EXPECT_EQ(page->choice("service_id")->currentText(), "ARC — Archives");
    // The prefix marks a department that is not in the list. It is display text only: values() at
    // the end of the test gives back the bare "Service social".
    EXPECT_EQ(page->choice("service_utilisateur")->currentText(), "Autre : Service social");
    EXPECT_EQ(page->form().field("numero_inventaire")->help(), QString());
    // Choosing another service on an edit must neither ask for a number nor touch the stored one.
    // The short wait gives a wrongly sent request time to be recorded.
    page->choice("service_id")->setCurrentIndex(0);
    QTest::qWait(50);
    EXPECT_EQ(numberCalls(), 0);
    EXPECT_EQ(page->numberEdit()->text(), stored.numeroInventaire);
    EXPECT_EQ(page->values().serviceUtilisateur, "Service social");
}

TEST_F(EquipmentFormTest, WithoutServicesBothNotesShow) {
    signIn();
    // The table is emptied before the page exists, so its services load finds no rows.
    FakeTable& services = world_->table(QStringLiteral("services"));
    for (const QJsonObject& row : services.rows()) {
        services.remove(row.value("id").toInt());
    }
    // Built by hand because open() waits for an entry in the service list, and none will come
    // here.
    EquipmentFormPage::Dependencies d{container_.read(equipmentStateProvider),
                                      container_.read(servicesProvider),
                                      container_.read(equipmentRepositoryProvider),
                                      clock_,
                                      &navigator_,
                                      nullptr};
    EquipmentFormPage page(d, std::nullopt);
    page.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.choice("categorie_id")->count() > 0; }));
    // An empty list gives no count to wait for, so the services answer gets a fixed time to
    // arrive.
    QTest::qWait(100);
    EXPECT_TRUE(page.serviceNote()->isVisibleTo(&page));
    EXPECT_TRUE(page.userDepartmentNote()->isVisibleTo(&page));
    EXPECT_EQ(page.choice("service_utilisateur")->currentText(), "Aucun service");
}

TEST_F(EquipmentFormTest, ASaveClosesTheFormAndAFailureKeepsWhatWasTyped) {
    signIn();
    auto page = open();
    fillRequired(*page);
    page->edit("valeur_achat")->setText(QStringLiteral("abc"));
    EXPECT_FALSE(await(page->submit()));
    // The field's own error is checked because a false result alone would not tell which field
    // stopped the save.
    EXPECT_FALSE(page->form().field("valeur_achat")->error().isEmpty());
    EXPECT_TRUE(server_.requestsTo("POST", "/equipements").isEmpty());

    page->edit("valeur_achat")->setText(QStringLiteral("250 000"));
    page->choice("service_id")->setCurrentIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isNumberLoading(); }));
    // Used up by the first POST, so the same form can be submitted again below and be accepted.
    server_.enqueue("POST", "/equipements",
                    FakeReply::failure(422, "Numéro de série déjà utilisé",
                                       QJsonObject{{"numero_serie", QJsonArray{"Déjà utilisé"}},
                                                   {"garantie_fin", QJsonArray{"Avant l'achat"}}}));
    EXPECT_FALSE(await(page->submit()));
    // After a refusal the form stays open, keeps its texts and can be submitted again. The
    // messages the server gave by key appear at the fields of the same name.
    EXPECT_EQ(navigator_.pops, 0);
    EXPECT_EQ(page->edit("marque")->text(), "Dell");
    EXPECT_TRUE(page->submitButton()->isEnabled());
    EXPECT_TRUE(page->refusal()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->refusal()->text().isEmpty());
    EXPECT_EQ(page->form().field("numero_serie")->error(), "Déjà utilisé");
    // The date pickers show theirs too.
    ASSERT_NE(page->form().field("garantie_fin"), nullptr);
    EXPECT_EQ(page->form().field("garantie_fin")->error(), "Avant l'achat");

    // Counted after the refusal, so the one row added below comes from the accepted save alone.
    const int before = world_->table(QStringLiteral("equipements")).size();
    EXPECT_TRUE(await(page->submit()));
    EXPECT_EQ(navigator_.pops, 1);
    ASSERT_EQ(world_->table(QStringLiteral("equipements")).size(), before + 1);
    // The refused POST was recorded as well, hence the last one. "250 000" has been sent as the
    // number 250000.
    const QJsonObject sent = server_.requestsTo("POST", "/equipements").last().json.toObject();
    EXPECT_EQ(sent.value("valeur_achat").toDouble(), 250000.0);
    EXPECT_EQ(sent.value("etat").toString(), "bon");
    // The number shown in the form is only a preview. It is not sent, and the created row carries
    // the one the server gave it.
    EXPECT_FALSE(sent.contains("numero_inventaire"));
    const auto created = world_->table(QStringLiteral("equipements")).rows().last();
    EXPECT_EQ(created.value("numero_inventaire").toString(), "BKE-INF-0001");
}

// Creations reach the server through an unreachable address while the device is offline.
class QueuedCreations : public EquipmentRepositoryImpl {
  public:
    // The online source goes to the base class and serves all calls but createEquipment, which
    // goes to the offline repository. So only the creation meets a connection failure.
    QueuedCreations(std::shared_ptr<EquipmentRemoteDataSource> online,
                    std::shared_ptr<EquipmentRepositoryImpl> offline,
                    std::shared_ptr<WriteQueue> queue, std::shared_ptr<const Clock> clock)
        : EquipmentRepositoryImpl(std::move(online), std::move(queue), std::move(clock),
                                  AppLogger::instance()),
          offline_(std::move(offline)) {}
    QCoro::Task<Result<Equipment>> createEquipment(QJsonObject data) override {
        return offline_->createEquipment(std::move(data));
    }

  private:
    std::shared_ptr<EquipmentRepositoryImpl> offline_;
};

TEST_F(EquipmentFormTest, ACreationQueuedOfflineClosesTheFormOnce) {
    signIn();
    // Takes the fake server's options and changes only the address, to a loopback port where no
    // server is expected to listen, so the connection fails at once without leaving the machine.
    HttpTransportOptions unreachable = loopbackOptions(server_);
    unreachable.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
    auto offlineClient = std::make_shared<HttpApiClient>(
        std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(unreachable))));
    // Both repositories get this one queue, so the pending count at the end sees the write that
    // the offline one put there.
    auto queue = container_.read(syncServiceProvider);
    auto offline = std::make_shared<EquipmentRepositoryImpl>(
        std::make_shared<EquipmentRemoteDataSource>(offlineClient), queue, clock_,
        AppLogger::instance());
    auto repository = std::make_shared<QueuedCreations>(
        std::make_shared<EquipmentRemoteDataSource>(container_.read(apiClientProvider)), offline,
        queue, clock_);
    auto notifier = std::make_shared<EquipmentNotifier>(
        EquipmentNotifier::Dependencies{repository, nullptr, nullptr});
    auto page = open(std::nullopt, notifier);
    fillRequired(*page);
    page->choice("service_id")->setCurrentIndex(0);
    // The number has to arrive before the connection is switched off, or the form would still be
    // loading when it is submitted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isNumberLoading(); }));
    connectivity_->setOnline(false);
    // Starts as true so that the last check also fails if the signal is never sent.
    bool closedSaved = true;
    QObject::connect(page.get(), &EquipmentFormPage::closed,
                     [&closedSaved](bool saved) { closedSaved = saved; });
    // The task is started but not awaited yet, because the dialog's ending has to be caught while
    // the save is still running.
    auto submitted = page->submit();
    // Said as kept for later, not as a failure.
    const std::optional<SaveDialogEnding> queued =
        waitForSaveDialogEnding(page.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->message, failureMessage(AppLocalizations::current(), OfflineFailure()));
    // A queued creation counts as not saved, so submit() gives false and closed carries false, yet
    // the form closes, once. Leaving it open would invite the person to send the same creation
    // again.
    EXPECT_FALSE(await(std::move(submitted)));
    EXPECT_EQ(notifier->state().error->code(), FailureCode::offlineQueued);
    EXPECT_EQ(navigator_.pops, 1);
    EXPECT_FALSE(closedSaved);
    EXPECT_EQ(await(queue->getPendingCount()), 1);
}

TEST_F(EquipmentFormTest, ADateCanBeClearedAndIsThenLeftOut) {
    signIn();
    Equipment stored = *await(container_.read(equipmentRepositoryProvider)->getEquipmentById(1));
    ASSERT_TRUE(stored.dateAcquisition);
    auto page = open(stored);
    OptionalDateEdit* field = page->dateEdit("date_acquisition");
    ASSERT_NE(field, nullptr);
    // The field shows the day first, unlike the year-first form that is sent to the server.
    EXPECT_EQ(field->text(), stored.dateAcquisition->date().toString("dd/MM/yyyy"));
    QToolButton* clear = nullptr;
    for (QToolButton* button : field->findChildren<QToolButton*>()) {
        // The button carries no name of its own, so it is found through the action it triggers;
        // other tool buttons of the field are passed over.
        clear = button->defaultAction() == field->clearAction() ? button : clear;
    }
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisibleTo(field));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_FALSE(field->date());
    EXPECT_FALSE(field->clearAction()->isVisible());
    EXPECT_FALSE(page->values().dateAcquisition);
    EXPECT_TRUE(await(page->submit()));
    const QJsonObject sent = server_.requestsTo("PUT", "/equipements/1").last().json.toObject();
    // The equipment had a date, so the key is sent with null. QJsonObject gives Undefined for a
    // missing key, and isNull() is false for that, so this check also fails if the key is left
    // out.
    EXPECT_TRUE(sent.value("date_acquisition").isNull());
    EXPECT_TRUE(world_->table("equipements").find(1)->value("date_acquisition").isNull());
}

// The lists arrive and are rebuilt after the fields are filled: what was stored, or chosen since,
// stays chosen through every rebuild.
TEST_F(EquipmentFormTest, ChoicesSurviveTheirListsBeingRebuilt) {
    signIn();
    Equipment stored = *await(container_.read(equipmentRepositoryProvider)->getEquipmentById(1));
    ASSERT_TRUE(stored.fournisseurId);
    auto page = open(stored);
    // Entry 0 means no supplier, so only a second entry shows that the suppliers have arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->choice("fournisseur_id")->count() > 1; }));
    EXPECT_EQ(page->form().value("categorie_id"), QVariant(stored.categorieId));
    // The form keeps the supplier as text but the category as a number, hence the different
    // conversions in the two checks.
    EXPECT_EQ(page->form().value("fournisseur_id"),
              QVariant(QString::number(*stored.fournisseurId)));
    EXPECT_EQ(page->form().value("etat"), QVariant(equipmentStatuses.wire(stored.etat)));

    // The supplier taken off, the category changed; a refused save rebuilds the lists.
    page->choice("fournisseur_id")->setCurrentIndex(0);
    // Takes whichever of the first two entries is not the current one, so the category really
    // changes whatever was stored.
    const int other = page->choice("categorie_id")->currentIndex() == 0 ? 1 : 0;
    page->choice("categorie_id")->setCurrentIndex(other);
    const QVariant category = page->form().value("categorie_id");
    server_.enqueue("PUT", "/equipements/1", FakeReply::failure(422, "Refusé"));
    EXPECT_FALSE(await(page->submit()));
    ASSERT_TRUE(page->refusal()->isVisibleTo(page.get()));
    // Compared after the rebuild: the stored supplier must not come back, since the person took it
    // off.
    EXPECT_EQ(page->choice("fournisseur_id")->currentIndex(), 0);
    EXPECT_EQ(page->form().value("categorie_id"), category);

    EXPECT_TRUE(await(page->submit()));
    const QJsonObject sent = server_.requestsTo("PUT", "/equipements/1").last().json.toObject();
    // The equipment had a supplier, so its removal is sent as null and the server can tell it from
    // an untouched field.
    EXPECT_TRUE(sent.value("fournisseur_id").isNull());
    EXPECT_EQ(sent.value("categorie_id"), QJsonValue(category.toInt()));
}

}  // namespace
