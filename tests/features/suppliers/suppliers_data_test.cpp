/*
 * Checks the supplier data layer from both ends: JSON text turned into a model and an entity, an
 * entity turned back into JSON, and the repository talking HTTP to a fake server. The model tests
 * need no server. The repository tests register a reply on the fixture's server, build a
 * repository, await the call, then compare the returned value or failure text, and in some tests
 * the requests the server recorded. Failure texts are compared literally, since they are what a
 * caller gets to show.
 */
#include "core/json/json_document.h"
#include "features/suppliers/data/fournisseur_model.h"
#include "suppliers_fixture.h"

namespace {

using Q = QList<QPair<QString, QString>>;

// Values go through the JSON parser as text, so 4.0, 4.9 and null reach the model as parsed input
// and not as values built in C++.
JsonValue parse(const char* text) {
    return JsonDocument::parse(text).root();
}

// Empty stands for success, so a test asserts that a failure exists before it compares the
// wording. The second branch names its type because std::nullopt alone gives the conditional no
// common type.
std::optional<QString> failureText(const Result<QList<Fournisseur>>& result) {
    return result ? std::nullopt : std::optional<QString>(result.error().message());
}

TEST(FournisseurModelFromJson, ReadsTheFlagCountAndDefaults) {
    struct Case {
        const char* json;
        bool actif;
        int count;
        QString nom;
    };
    // A missing key and a null one give the same defaults: active, count 0, empty name. The flag
    // also accepts text: "0" and " False " are false whatever the spaces and case, while "1", an
    // unknown word such as "oui" and the number 2 leave it true. A fractional count loses its
    // fraction, so 4.9 becomes 4.
    const Case cases[] = {
        {R"({})", true, 0, ""},
        {R"({"actif": null, "nom": null, "equipements_count": null})", true, 0, ""},
        {R"({"actif": "0", "equipements_count": 4.0})", false, 4, ""},
        {R"({"actif": " False ", "equipements_count": 4.9})", false, 4, ""},
        {R"({"actif": "1"})", true, 0, ""},
        {R"({"actif": "oui"})", true, 0, ""},
        {R"({"actif": 0, "nom": "Sahel"})", false, 0, "Sahel"},
        {R"({"actif": 2})", true, 0, ""},
        {R"({"actif": false})", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<FournisseurModel> model = FournisseurModel::fromJson(parse(c.json));
        // Stops here on an unreadable object, because the lines below dereference the optional.
        ASSERT_TRUE(model);
        EXPECT_EQ(model->toEntity().actif, c.actif);
        EXPECT_EQ(model->toEntity().equipementsCount, c.count);
        EXPECT_EQ(model->toEntity().nom, c.nom);
        // None of the cases has an id, and it must stay absent instead of turning into 0.
        EXPECT_FALSE(model->toEntity().id);
    }
    // The texts differ from one another, as do the two numbers, so two fields swapped in the
    // mapping would break the equality below.
    const std::optional<FournisseurModel> full = FournisseurModel::fromJson(parse(
        R"({"id": 3, "nom": "Lagune Réseaux", "contact": "Koné", "telephone": "07 08",
            "email": "a@b.ci", "adresse": "Marcory", "notes": "Livre le lundi",
            "siret": "CI-1", "actif": true, "equipements_count": 12})"));
    ASSERT_TRUE(full);
    // The values are positional: id, the texts, the flag, then the count. Their order has to
    // follow that of Fournisseur.
    const Fournisseur expected{3,         "Lagune Réseaux", "Koné",          "07 08", "a@b.ci",
                               "Marcory", "Livre le lundi", QString("CI-1"), true,    12};
    EXPECT_EQ(full->toEntity(), expected);
}

TEST(FournisseurModelFromJson, ValuesOfTheWrongKindMakeItUnreadable) {
    // One wrong kind per input, the last being an array where an object is due. The reading is
    // stricter here than for the flag: a count of "3" as text is refused although a flag of "0" is
    // accepted, and an id of 7.5 is refused although a count of 4.9 is cut to 4.
    for (const char* json : {R"({"id": "7"})", R"({"id": 7.5})", R"({"nom": 12})",
                             R"({"email": true})", R"({"equipements_count": "3"})", R"([])"}) {
        EXPECT_FALSE(FournisseurModel::fromJson(parse(json))) << json;
    }
}

TEST(FournisseurModelToJson, SendsOnlyWhatIsSetAndNeverTheCount) {
    Fournisseur fresh;
    fresh.nom = QStringLiteral("Sahel Informatique");
    fresh.email = QStringLiteral("contact@sahel.ci");
    fresh.actif = false;
    // A count other than zero, so its absence from the JSON shows that it is left out even when it
    // has a value.
    fresh.equipementsCount = 9;
    // Whole objects are compared, so an extra key would fail the test even with a null value. The
    // unset id, phone and siret must therefore be absent, while a false flag is still sent.
    EXPECT_EQ(FournisseurModel::fromEntity(fresh).toJson(),
              (QJsonObject{
                  {"nom", "Sahel Informatique"}, {"email", "contact@sahel.ci"}, {"actif", false}}));
    Fournisseur stored = fresh;
    stored.id = 4;
    stored.siret = QStringLiteral("CI-9");
    EXPECT_EQ(FournisseurModel::fromEntity(stored).toJson(),
              (QJsonObject{{"id", 4},
                           {"nom", "Sahel Informatique"},
                           {"email", "contact@sahel.ci"},
                           {"siret", "CI-9"},
                           {"actif", false}}));
}

using SupplierRepositoryTest = SuppliersFixture;

TEST_F(SupplierRepositoryTest, TheListAsksForEverySupplierAndSendsOnlyARealSearch) {
    // B with id 2 comes before A with id 1, so sorting by name or by id on the client would change
    // the order and fail the test.
    server_.on("GET", "/fournisseurs",
               supplierList(QJsonArray{supplierJson(2, "B"), supplierJson(1, "A", false)}));
    auto repo = repository();
    const Result<QList<Fournisseur>> all = await(repo->getFournisseurs(std::nullopt));
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2);
    EXPECT_EQ((*all)[0].nom, "B");  // the server's order
    EXPECT_FALSE((*all)[1].actif);
    // A null QString still makes an engaged optional, unlike std::nullopt above. Both must lead to
    // a request without a search parameter.
    await(repo->getFournisseurs(QString()));
    await(repo->getFournisseurs(QStringLiteral("sahel")));
    const QList<RecordedRequest> asked = listRequests();
    ASSERT_EQ(asked.size(), 3);
    // The query is compared as an ordered list of pairs, so the position of a parameter counts
    // too: in the third request, search precedes actif.
    EXPECT_EQ(asked[0].query, (Q{{"actif", "all"}}));
    EXPECT_EQ(asked[1].query, (Q{{"actif", "all"}}));
    EXPECT_EQ(asked[2].query, (Q{{"search", "sahel"}, {"actif", "all"}}));
}

TEST_F(SupplierRepositoryTest, ListFailuresAreWordedByTheirCause) {
    struct Case {
        const char* name;
        FakeReply reply;
        QString expected;
        bool prefixOnly;
    };
    const QString text = QStringLiteral("Erreur lors du chargement des fournisseurs");
    // The status decides where the wording comes from. With a 200 that cannot be used, the
    // server's "Non" is dropped for the fixed sentence. With an error status, the server's message
    // wins once trimmed, and when it is empty the first field message is taken, "Trop court" and
    // not "Autre". Without a body, the fixed sentence is followed by a detail. A list that arrives
    // but cannot be read gets the "Erreur: " prefix.
    const Case cases[] = {
        {"refused with a message",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Non"}}), text, false},
        {"not an object", FakeReply::json(200, QJsonArray{1, 2}), text, false},
        {"error status with a message, trimmed",
         FakeReply::failure(403, QStringLiteral("  Accès refusé  ")), "Accès refusé", false},
        {"error status with the field map only",
         FakeReply::json(
             422,
             QJsonObject{{"success", false},
                         {"message", ""},
                         {"errors", QJsonObject{{"search", QJsonArray{"Trop court", "Autre"}}}}}),
         "Trop court", false},
        {"error status without a body", FakeReply::empty(500), text + ": ", true},
        {"a supplier with a text id",
         FakeReply::envelope(QJsonArray{QJsonObject{{"id", "7"}, {"nom", "X"}}}),
         QStringLiteral("Erreur: "), true},
    };
    auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is registered again on each pass while the repository stays the same, so the
        // newest registration has to be the one that answers.
        server_.on("GET", "/fournisseurs", c.reply);
        const std::optional<QString> failure = failureText(await(repo->getFournisseurs({})));
        ASSERT_TRUE(failure);
        if (c.prefixOnly) {
            // The detail after the prefix is left open. The size check only demands that there is
            // one, so a bare "Erreur: " would fail.
            EXPECT_TRUE(failure->startsWith(c.expected)) << failure->toStdString();
            EXPECT_GT(failure->size(), c.expected.size());
        } else {
            EXPECT_EQ(*failure, c.expected);
        }
    }
}

TEST_F(SupplierRepositoryTest, WithoutAServerTheFailureNamesTheOperation) {
    // The temporary repository lives until the end of the full expression, and await returns
    // within it, so the object outlasts its own coroutine.
    const Result<QList<Fournisseur>> list = await(repository(false)->getFournisseurs({}));
    ASSERT_FALSE(list);
    EXPECT_TRUE(list.error().message().startsWith(
        QStringLiteral("Erreur lors du chargement des fournisseurs: ")));
    const Result<void> removed = await(repository(false)->deleteFournisseur(3));
    ASSERT_FALSE(removed);
    EXPECT_TRUE(
        removed.error().message().startsWith(QStringLiteral("Erreur lors de la suppression: ")));
}

TEST_F(SupplierRepositoryTest, WritesSendTheModelAndReadTheirFailures) {
    server_.on("POST", "/fournisseurs", FakeReply::envelope(supplierJson(9, "Nouveau"), 201));
    server_.on("PUT", "/fournisseurs/9", FakeReply::envelope(supplierJson(9, "Renommé")));
    auto repo = repository();
    Fournisseur fresh;
    fresh.nom = QStringLiteral("Nouveau");
    const Result<Fournisseur> created = await(repo->createFournisseur(fresh));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, 9);
    // The body holds just the name and the flag, which is true by default. The id 9 comes from the
    // reply and cannot be in what was sent.
    EXPECT_EQ(server_.requestsTo("POST", "/fournisseurs").at(0).json.toObject(),
              (QJsonObject{{"nom", "Nouveau"}, {"actif", true}}));
    // Starts from the created supplier and not from fresh, because the update needs the id 9 for
    // its path as well as for its body.
    Fournisseur renamed = *created;
    renamed.nom = QStringLiteral("Renommé");
    ASSERT_TRUE(await(repo->updateFournisseur(renamed)));
    EXPECT_EQ(server_.requestsTo("PUT", "/fournisseurs/9").at(0).json.toObject().value("id"), 9);

    struct Case {
        const char* name;
        FakeReply reply;
        QString expected;
    };
    // Creation follows the same split as the list: a 200 with success false yields the fixed
    // sentence and "Doublon" is lost, while a 422 yields the server's message, or a field message
    // when there is no general one.
    const Case cases[] = {
        {"a refusal's message is not read",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Doublon"}}),
         "Erreur lors de la création"},
        {"a 422 message, trimmed", FakeReply::failure(422, QStringLiteral(" Nom déjà pris ")),
         "Nom déjà pris"},
        {"a 422 with the field map only",
         FakeReply::json(
             422, QJsonObject{{"success", false},
                              {"errors", QJsonObject{{"email", QJsonArray{"Email invalide"}}}}}),
         "Email invalide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.on("POST", "/fournisseurs", c.reply);
        const Result<Fournisseur> refused = await(repo->createFournisseur(fresh));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message(), c.expected);
    }
}

}  // namespace
