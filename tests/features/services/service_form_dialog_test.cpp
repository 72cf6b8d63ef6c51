/*
 * Exercises the dialog that creates or edits a service, in two ways: reading what built() makes of
 * the typed text, and clicking save against the fake server while watching the dialog until the
 * answer lands. Typed values are normalised on the way. An edit starts from an existing service
 * and carries over what was not typed. An accepted save closes the dialog, whereas a refused one
 * leaves it open, with the messages in place, for another try.
 */
#include "features/services/presentation/service_form_dialog.h"
#include "services_app_fixture.h"
#include "shared/components/form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ServiceFormDialogTest : public ServicesAppFixture {
  protected:
    void SetUp() override {
        ServicesAppFixture::SetUp();
        signIn(QStringLiteral("admin@korvane.example"));
        services_ = container_.read(servicesProvider);
    }
    // Without a service the dialog creates one; with a service it edits that one. It is shown at
    // once because several tests check whether it stays visible.
    std::unique_ptr<ServiceFormDialog> dialog(std::optional<Service> service = std::nullopt) {
        auto d = std::make_unique<ServiceFormDialog>(services_, std::move(service));
        d->show();
        return d;
    }
    // Key clicks add to the text already there, so a field filled from an existing service has to
    // be cleared first.
    static void type(QLineEdit* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The structure is 9 and the service inactive, where a new service has 0 and active, so a
    // value lost during an edit cannot pass unnoticed.
    Service stored(int id) {
        Service s;
        s.id = id;
        s.structureId = 9;
        s.code = QStringLiteral("LAB");
        s.libelle = QStringLiteral("Laboratoire");
        s.responsableNom = QStringLiteral("Dr Koné Awa");
        s.actif = false;
        s.structure = QStringLiteral("CHR de Bouaké");
        return s;
    }
};

TEST_F(ServiceFormDialogTest, TheCodeIsSentTrimmedInCapitalsAndABlankManagerAsNone) {
    struct Case {
        QString code;
        QString manager;
        QString sentCode;
        std::optional<QString> sentManager;
    };
    // Only the outer spaces go: "  si " becomes SI, while "s-i 2" keeps its inner space as S-I 2.
    // A manager made of three spaces becomes no value at all, not an empty string.
    const Case cases[] = {
        {QStringLiteral("  si "), QString(), QStringLiteral("SI"), std::nullopt},
        {QStringLiteral("s-i 2"), QStringLiteral("   "), QStringLiteral("S-I 2"), std::nullopt},
        {QStringLiteral("Inf"), QStringLiteral(" Aka Marie "), QStringLiteral("INF"),
         QStringLiteral("Aka Marie")},
    };
    for (const Case& c : cases) {
        auto d = dialog();
        type(d->codeEdit(), c.code);
        type(d->libelleEdit(), QStringLiteral("  Informatique  "));
        type(d->managerEdit(), c.manager);
        const Service built = d->built();
        EXPECT_EQ(built.code, c.sentCode);
        EXPECT_EQ(built.libelle, QStringLiteral("Informatique"));
        EXPECT_EQ(built.responsableNom, c.sentManager);
        EXPECT_FALSE(built.id.has_value());
        EXPECT_EQ(built.structureId, 0);
        EXPECT_TRUE(built.actif);
    }
}

TEST_F(ServiceFormDialogTest, SaveWithBothRequiredFieldsBlankShowsBothMessagesAndSendsNothing) {
    auto d = dialog();
    // The code holds spaces and the libelle is left untouched, so both ways of being blank are
    // covered.
    type(d->codeEdit(), QStringLiteral("   "));
    d->saveButton()->click();
    // Gives a request time to reach the server; checked at once, the empty list below would prove
    // little.
    QTest::qWait(20);
    EXPECT_EQ(d->form().field(QStringLiteral("code"))->error(),
              QStringLiteral("Le code est requis"));
    EXPECT_EQ(d->form().field(QStringLiteral("libelle"))->error(),
              QStringLiteral("Le libellé est requis"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(server_.requestsTo("POST", QStringLiteral("/services")).isEmpty());
}

TEST_F(ServiceFormDialogTest, EditingKeepsIdStructureAndStatusWhateverIsTyped) {
    auto d = dialog(stored(12));
    EXPECT_EQ(d->codeEdit()->text(), QStringLiteral("LAB"));
    EXPECT_EQ(d->managerEdit()->text(), QStringLiteral("Dr Koné Awa"));
    type(d->codeEdit(), QStringLiteral("lbo"));
    // An emptied manager must come out as no value and must not fall back on the name the service
    // had.
    type(d->managerEdit(), QString());
    const Service built = d->built();
    EXPECT_EQ(built.id, 12);
    EXPECT_EQ(built.structureId, 9);
    EXPECT_FALSE(built.actif);
    EXPECT_EQ(built.code, QStringLiteral("LBO"));
    EXPECT_FALSE(built.responsableNom.has_value());
    // The server's joined names are never sent back.
    EXPECT_FALSE(built.structure.has_value());
}

TEST_F(ServiceFormDialogTest, ACreationIsSentAsANewActiveServiceAndClosesOnceStored) {
    auto d = dialog();
    type(d->codeEdit(), QStringLiteral("si"));
    type(d->libelleEdit(), QStringLiteral("Service informatique"));
    d->saveButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->result() == QDialog::Accepted; }, 5000));
    const QList<RecordedRequest> sent = server_.requestsTo("POST", QStringLiteral("/services"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent[0].json.toObject();
    EXPECT_EQ(body.value(QStringLiteral("code")).toString(), QStringLiteral("SI"));
    // The fallbacks, -1 here and false for actif, differ from the expected values, so a missing
    // key fails the check.
    EXPECT_EQ(body.value(QStringLiteral("structure_id")).toInt(-1), 0);
    EXPECT_TRUE(body.value(QStringLiteral("actif")).toBool(false));
}

TEST_F(ServiceFormDialogTest, ARefusedSaveKeepsTheDialogOpenWithWhatWasTyped) {
    // This reply serves one request, so the second save gets the server's usual answer. The 200 ms
    // delay leaves time to observe the dialog while it is saving.
    server_.enqueue(
        "PUT", QStringLiteral("/services/3"),
        FakeReply::failure(422, QStringLiteral("Ce code existe déjà"),
                           QJsonObject{{"code", QJsonArray{QStringLiteral("Ce code existe déjà")}}})
            .after(std::chrono::milliseconds(200)));
    auto d = dialog(stored(3));
    type(d->codeEdit(), QStringLiteral("inf"));
    d->saveButton()->click();
    // Waiting for the answer: nothing can be changed or closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->form().isSaving(); }, 2000));
    EXPECT_FALSE(d->codeEdit()->isEnabled());
    EXPECT_FALSE(d->saveButton()->isEnabled());
    // QDialog also sends the Escape key through reject(), so ignoring it here keeps the dialog
    // open until the answer is known.
    d->reject();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d->form().isSaving(); }, 5000));
    EXPECT_TRUE(d->isVisible());
    // The text survives the refusal, in the capitals in which the code is sent.
    EXPECT_EQ(d->codeEdit()->text(), QStringLiteral("INF"));
    EXPECT_TRUE(d->codeEdit()->isEnabled());
    EXPECT_TRUE(d->messageLabel()->isVisibleTo(d.get()));
    EXPECT_EQ(d->messageLabel()->text(), QStringLiteral("Ce code existe déjà"));
    // The server's message for the code shows under the code.
    EXPECT_EQ(d->form().field(QStringLiteral("code"))->error(),
              QStringLiteral("Ce code existe déjà"));
    // A second try goes through and closes.
    d->saveButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->result() == QDialog::Accepted; }, 5000));
    // One refused and one accepted: the clicks made no other request.
    EXPECT_EQ(server_.requestsTo("PUT", QStringLiteral("/services/3")).size(), 2);
}

}  // namespace
