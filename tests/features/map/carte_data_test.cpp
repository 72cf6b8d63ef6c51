/*
 * Checks how the map's JSON becomes points, statistics, details and labels, and how the repository
 * reports answers it can't use. The reading tests pass literal JSON straight to the models:
 * numbers and ids are read loosely and fall back to 0 or nothing, while a point's text fields are
 * strict and refuse the point. The repository tests put replies on a fake server and await real
 * calls, so they cover the answer's envelope, transport errors and their wording as well.
 */
#include "carte_fixture.h"
#include "features/map/data/carte_detail_model.h"
#include "features/map/data/carte_point_model.h"
#include "features/map/data/carte_stats_model.h"
#include "features/map/presentation/carte_l10n.h"
#include "l10n/app_localizations.h"
#include "support/coro.h"

namespace {

// For JSON that must be readable: a refusal is recorded as a failure and a default point returned,
// so the calling test goes on. Tests that expect a refusal call fromJson() themselves.
CartePoint point(const QByteArray& json) {
    const Result<CartePoint> p = CartePointModel::fromJson(parseJson(json));
    EXPECT_TRUE(p) << json.constData();
    return p.value_or(CartePoint{});
}

TEST(CartePointRead, LooseIdsCoordinatesAndRegions) {
    struct Case {
        const char* json;
        int id;
        double latitude;
        std::optional<int> regionId;
    };
    // Ids accept whole numbers, also as text, but 17.0 written with a fraction reads as 0. A
    // region id that can't be read is none rather than 0, so it can't be mistaken for a region.
    // Coordinates accept integers, decimals and numeric text; "nord" gives 0.
    const Case cases[] = {
        {R"({"id": 17, "latitude": 5.36, "region_id": 12})", 17, 5.36, 12},
        {R"({"id": "17", "latitude": "5.36", "region_id": "12"})", 17, 5.36, 12},
        {R"({"id": 17.0, "latitude": 5, "region_id": ""})", 0, 5.0, std::nullopt},
        {R"({"id": "abc", "latitude": "nord", "region_id": 12.5})", 0, 0.0, std::nullopt},
        {R"({"latitude": null, "region_id": null})", 0, 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        const CartePoint p = point(c.json);
        EXPECT_EQ(p.id, c.id) << c.json;
        EXPECT_DOUBLE_EQ(p.latitude, c.latitude) << c.json;
        EXPECT_EQ(p.regionId, c.regionId) << c.json;
    }
}

TEST(CartePointRead, APointWithoutCoordinatesStaysListedButHasNoPosition) {
    const CartePoint none = point(R"({"id": 1, "type": "equipement"})");
    EXPECT_EQ(none.latitude, 0.0);
    EXPECT_EQ(none.longitude, 0.0);
    // The coordinates are 0 both when missing and when truly 0, so hasPosition is what tells the
    // two apart.
    EXPECT_FALSE(none.hasPosition);
    EXPECT_FALSE(point(R"({"latitude": "?", "longitude": [1]})").hasPosition);
    // A real position on the equator or the meridian is still a position.
    EXPECT_TRUE(point(R"({"latitude": 0, "longitude": 0})").hasPosition);
    // One readable coordinate is enough for a position; the missing longitude then counts as 0.
    EXPECT_TRUE(point(R"({"latitude": 5.3})").hasPosition);
}

TEST(CartePointRead, DataKeepsTheServersOrderAndOnlyAnObject) {
    const CartePoint p = point(R"({"data": {"serie": "SN-1", "valeur": 12.5, "note": null}})");
    ASSERT_EQ(p.data.size(), 3);
    // Values are turned into text for display, so 12.5 becomes "12.5" and a null is kept as the
    // word "null" instead of being dropped.
    EXPECT_EQ(p.data[0], (CartePointFact{"serie", "SN-1"}));
    EXPECT_EQ(p.data[1], (CartePointFact{"valeur", "12.5"}));
    EXPECT_EQ(p.data[2], (CartePointFact{"note", "null"}));
    EXPECT_TRUE(point(R"({"data": [1, 2]})").data.isEmpty());
    EXPECT_TRUE(point(R"({"data": null})").data.isEmpty());
}

TEST(CartePointRead, ATextFieldHoldingAnythingElseRefusesThePoint) {
    for (const char* json : {R"({"code": 12})", R"({"libelle": true})", R"({"etat": ["a"]})",
                             R"({"couleur": {}})", R"({"agent_qelt_email": 3})"}) {
        EXPECT_FALSE(CartePointModel::fromJson(parseJson(json))) << json;
    }
    // Null is allowed where a number, a boolean, a list or an object is not.
    EXPECT_TRUE(CartePointModel::fromJson(parseJson(R"({"code": null, "ville": "Bouaké"})")));
}

TEST(CarteStatsRead, CountsAreLooseAndFirstKeysWin) {
    const CarteStats a = CarteStatsModel::fromJson(parseJson(
        R"({"equipements_geolocalises": "12", "total_interventions": 3.9,
            "total_structures": "x", "maintenances_en_cours": -2.5})"));
    // "12" is read as a number, 3.9 is cut to 3, "x" gives 0 and -2.5 is cut toward zero to -2,
    // not down to -3.
    EXPECT_EQ(a, (CarteStats{12, 3, 0, -2, 0}));
    const CarteStats b = CarteStatsModel::fromJson(
        parseJson(R"({"total_equipements": 4, "equipements_geolocalises": 9,
                      "total_structures": null, "structures_geolocalisees": 6,
                      "interventions_en_cours": true})"));
    // The total, 4, is preferred to the geolocated 9. A null total counts as absent, so the
    // structures fall back to 6, and true is no count and gives 0.
    EXPECT_EQ(b, (CarteStats{4, 0, 6, 0, 0}));
}

TEST(CarteDetailRead, LooseCounts) {
    struct Case {
        const char* value;
        int expected;
    };
    // Numbers lose their fraction (7.9 gives 7, -7.9 gives -7), but text must hold a whole number
    // once trimmed: " 3 " gives 3 while "12.5" in quotes gives 0, not 12.
    const Case cases[] = {{"12", 12},  {"12.0", 12}, {"\"12\"", 12}, {"\"12.5\"", 0}, {"7.9", 7},
                          {"true", 0}, {"null", 0},  {"\" 3 \"", 3}, {"-7.9", -7},    {"{}", 0}};
    for (const Case& c : cases) {
        // The value is pasted in as raw JSON, so the quotes inside a case decide whether the
        // reader meets a number or a text.
        const QByteArray json = QByteArray(R"({"stats": {"equipements": )") + c.value + "}}";
        // Regions and structures must follow the same rules for counts, so each case goes through
        // both readers.
        EXPECT_EQ(CarteDetailModel::region(parseJson(json)).equipements, c.expected) << c.value;
        EXPECT_EQ(CarteDetailModel::structure(parseJson(json)).equipements, c.expected) << c.value;
    }
}

TEST(CarteDetailRead, RegionContactsAndTheirRoles) {
    const CarteRegionDetail d = CarteDetailModel::region(parseJson(R"({
        "region": {"libelle": "Bouaké", "chef_lieu": ""},
        "stats": [1, 2],
        "contacts": [
            {"role_code": "chef_service", "prenom": " ", "nom": null, "telephone": "01"},
            "bad",
            {"role_code": "admin_regional", "prenom": " Awa ", "nom": "Koné", "fonction": 3},
            {"role_code": "admin_regional", "prenom": "Second", "nom": "Admin"}
        ]})"));
    ASSERT_TRUE(d.region);
    EXPECT_EQ(d.region->libelle, QStringLiteral("Bouaké"));
    // An empty chef_lieu is read as none, not as an empty text.
    EXPECT_FALSE(d.region->chefLieu);
    // Statistics sent as a list hold no counts, which gives 0 without refusing the region.
    EXPECT_EQ(d.structures, 0);
    // Four entries were sent; "bad" is not an object and is skipped, leaving three.
    ASSERT_EQ(d.contacts.size(), 3);
    // Two contacts have this role and the first one wins. Its name is trimmed before being joined,
    // so " Awa " and "Koné" give a single space between them.
    EXPECT_EQ(d.contactOfRole("admin_regional")->displayName(), QStringLiteral("Awa Koné"));
    EXPECT_FALSE(d.contactOfRole("admin_regional")->fonction);
    // A contact with a blank first name and a null last name is still kept; it merely has an empty
    // name to show.
    EXPECT_EQ(d.contactOfRole("chef_service")->displayName(), QString());
    EXPECT_FALSE(d.contactOfRole("technicien"));
    // A region that isn't an object leaves the region empty, and contacts of the wrong kind don't
    // cause an error either.
    EXPECT_FALSE(CarteDetailModel::region(parseJson(R"({"region": "x", "contacts": {}})")).region);
}

TEST(CarteDetailRead, StructureRecordNamesAreNonBlankTexts) {
    const CarteStructureDetail d = CarteDetailModel::structure(parseJson(
        R"({"chef": {"nom": "  "}, "agent": {"nom": " Yao ", "contact": 225, "email": null},
            "stats": {"tickets_ouverts": "3", "interventions_mois": 2.9}})"));
    EXPECT_FALSE(d.chefNom);
    EXPECT_EQ(d.agentNom, QStringLiteral("Yao"));
    // A phone number sent as a JSON number is kept as its digits, unlike a contact's fonction
    // above, where a number is dropped.
    EXPECT_EQ(d.agentContact, QStringLiteral("225"));
    EXPECT_FALSE(d.agentEmail);
    EXPECT_EQ(d.ticketsOuverts, 3);
    EXPECT_EQ(d.interventionsMois, 2);
    const CarteStructureDetail empty =
        CarteDetailModel::structure(parseJson(R"({"chef": "x", "agent": [], "stats": 4})"));
    // Parts of the wrong kind read as if they were absent, so the detail comes back empty instead
    // of failing.
    EXPECT_FALSE(empty.chefNom);
    EXPECT_FALSE(empty.agentNom);
    EXPECT_EQ(empty.equipements, 0);
}

TEST(CarteRegionCodes, TrimmedUpperCaseIntegerIdsLaterDuplicateWins) {
    // Ids 1 and 8 both give ABJ once trimmed and put in upper case, and the later 8 stays. The
    // numeric code 7 becomes "7". The id in quotes, the id 5.5, the null or blank codes and the
    // bare text are skipped, which leaves two entries.
    const JsonValue list = parseJson(R"([
        {"id": 1, "code": " abj "},
        {"id": "2", "code": "BKE"},
        {"id": 3, "code": null},
        {"id": 4, "code": "   "},
        {"id": 5.5, "code": "SAN"},
        "not a region",
        {"id": 6, "code": 7},
        {"id": 8, "code": "Abj"}
    ])");
    QList<JsonValue> regions;
    for (const JsonValue& r : list) {
        regions.append(r);
    }
    const QHash<QString, int> codes = CarteDetailModel::regionCodes(regions);
    EXPECT_EQ(codes, (QHash<QString, int>{{"ABJ", 8}, {"7", 6}}));
}

TEST(CarteLabels, PointAndStructureTypes) {
    const AppLocalizations& fr = AppLocalizations::current();
    struct Case {
        const char* type;
        std::optional<QString> structure;
        const char16_t* expected;
    };
    // The structure type matters only when the point itself is a structure: "capteur" keeps its
    // own name even with "dren". Types without a translation, such as "annexe", are shown as they
    // came.
    const Case cases[] = {
        {"structure", std::nullopt, u"Structure"},
        {"structure", QStringLiteral("dren"), u"Direction régionale"},
        {"structure", QStringLiteral("etablissement"), u"Établissement"},
        {"structure", QStringLiteral("annexe"), u"annexe"},
        {"equipement", std::nullopt, u"Équipement"},
        {"intervention", std::nullopt, u"Intervention"},
        {"capteur", QStringLiteral("dren"), u"capteur"},
        {"structure", QStringLiteral("service"), u"Service"},
        {"structure", QStringLiteral("direction"), u"Direction"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CarteL10n::mapPointTypeLabel(fr, QString::fromLatin1(c.type), c.structure),
                  QString::fromUtf16(c.expected))
            << c.type;
    }
}

using CarteRepositoryTest = CarteFixture;

TEST_F(CarteRepositoryTest, ListAnswersOfEveryShape) {
    const QJsonObject p1 = cartePointJson(1, "equipement");
    const QJsonObject p2 = cartePointJson(2, "equipement");
    struct Case {
        const char* name;
        FakeReply reply;
        std::optional<int> count;  // none: a failure with this text
        QString error;
    };
    // An object without a list succeeds with no points, whereas data that is neither a list nor an
    // object fails. Success must be a real boolean, so "true" as text is a refusal, and a single
    // unreadable point refuses the whole answer and names the field.
    const Case cases[] = {
        {"plain list", FakeReply::envelope(QJsonArray{p1, p2}), 2, {}},
        {"paged object", FakeReply::envelope(QJsonObject{{"data", QJsonArray{p1, p2}}}), 2, {}},
        {"object without a list",
         FakeReply::envelope(QJsonObject{{"items", QJsonArray{p1}}}),
         0,
         {}},
        {"refusal with a message",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Carte fermée"}}),
         std::nullopt, "Exception: Carte fermée"},
        {"refusal without a message", FakeReply::json(200, QJsonObject{{"success", false}}),
         std::nullopt, "Exception: Erreur de récupération des données"},
        {"success given as text",
         FakeReply::json(200, QJsonObject{{"success", "true"}, {"data", QJsonArray{p1}}}),
         std::nullopt, "Exception: Erreur de récupération des données"},
        {"data of another kind", FakeReply::json(200, QJsonObject{{"success", true}, {"data", 3}}),
         std::nullopt, "Exception: Erreur de récupération des données"},
        {"one unreadable point",
         FakeReply::envelope(QJsonArray{p1, QJsonObject{{"id", 2}, {"code", 12}}}), std::nullopt,
         QStringLiteral("Point de carte illisible : « code » n'est pas un texte")},
    };
    const auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One reply is queued and one call made per case, so a reply can't spill over into the
        // next case.
        server_.enqueue("GET", QStringLiteral("/carte/equipements"), c.reply);
        const Result<QList<CartePoint>> points = await(repo->getEquipements());
        if (c.count) {
            ASSERT_TRUE(points);
            EXPECT_EQ(points->size(), *c.count);
        } else {
            ASSERT_FALSE(points);
            EXPECT_EQ(points.error().message(), c.error);
        }
    }
}

TEST_F(CarteRepositoryTest, StatsAsAListAreAFailure) {
    server_.on("GET", QStringLiteral("/carte/stats"), FakeReply::envelope(QJsonArray{1, 2}));
    // Statistics need an object; a list is refused here, although inside a region's detail it only
    // gives zero counts.
    EXPECT_FALSE(await(repository()->getStats()));
}

TEST_F(CarteRepositoryTest, TransportFailuresAreWordedForUsers) {
    const QJsonObject refusal{{"success", false}, {"message", "Accès refusé"}};
    // The same refusal is sent with status 403 and with 200, to show that the wording differs: the
    // server's message alone for the first, preceded by "Exception: " for the second.
    server_.on("GET", QStringLiteral("/carte/structures"), FakeReply::json(403, refusal));
    server_.on("GET", QStringLiteral("/carte/interventions"), FakeReply::json(200, refusal));
    // Answers after 1500 ms, well past the 300 ms the repository below is given, so the time runs
    // out first.
    server_.on("GET", QStringLiteral("/carte/equipements"),
               FakeReply::envelope(QJsonArray{}).after(std::chrono::milliseconds(1500)));
    server_.on("GET", QStringLiteral("/carte/stats"), FakeReply::raw(500, "oops", "text/plain"));
    struct Case {
        const char* name;
        // Held as a function so that each request starts only when its case runs, and not while
        // the table is being built.
        std::function<QCoro::Task<Result<QList<CartePoint>>>()> call;
        QString expected;
        FailureCode code;
    };
    const auto repo = repository(true, std::chrono::milliseconds(300));
    const auto unreachable = repository(false);
    const Case cases[] = {
        {"error status with a message", [&] { return repo->getStructures(); }, "Accès refusé",
         FailureCode::server},
        {"refusal with success status", [&] { return repo->getInterventions(); },
         "Exception: Accès refusé", FailureCode::server},
        {"slow answer", [&] { return repo->getEquipements(); }, "Delai de reponse depasse.",
         FailureCode::timeout},
        {"nobody listening", [&] { return unreachable->getEquipements(); },
         "Impossible de se connecter au serveur.", FailureCode::network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QList<CartePoint>> r = await(c.call());
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), c.expected);
        EXPECT_EQ(r.error().code(), c.code);
    }
    // Statistics have a result type of their own, so they can't share the table of calls that
    // return points.
    const Result<CarteStats> stats = await(repo->getStats());
    ASSERT_FALSE(stats);
    // Only the start of the message is fixed; what follows describes the error and is left free.
    EXPECT_TRUE(stats.error().message().startsWith("Erreur reseau: "));
    EXPECT_EQ(stats.error().code(), FailureCode::unknown);
}

TEST_F(CarteRepositoryTest, DetailsAreReadFromTheirPaths) {
    server_.on("GET", QStringLiteral("/carte/region/4"),
               FakeReply::envelope(QJsonObject{{"region", QJsonObject{{"libelle", "Bouaké"}}}}));
    server_.on("GET", QStringLiteral("/carte/structure/9"),
               FakeReply::envelope(QJsonObject{{"chef", QJsonObject{{"nom", "Yao"}}}}));
    // Reports success but carries no data, which must be a failure and not an empty structure.
    server_.on("GET", QStringLiteral("/carte/structure/10"),
               FakeReply::json(200, QJsonObject{{"success", true}}));
    const auto repo = repository();
    const Result<CarteRegionDetail> region = await(repo->getRegionDetail(4));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->region->libelle, QStringLiteral("Bouaké"));
    const Result<CarteStructureDetail> structure = await(repo->getStructureDetail(9));
    ASSERT_TRUE(structure);
    EXPECT_EQ(structure->chefNom, QStringLiteral("Yao"));
    EXPECT_FALSE(await(repo->getStructureDetail(10)));
}

}  // namespace

namespace {

TEST_F(CarteRepositoryTest, ALongListIsReadWholeAndInOrderOrRefusedWhole) {
    QJsonArray list;
    for (int i = 1; i <= 1200; ++i) {
        list.append(cartePointJson(i, "equipement"));
    }
    server_.enqueue("GET", QStringLiteral("/carte/equipements"), FakeReply::envelope(list));
    // Position 900 counts from zero, so this replaces the point with id 901. Its ville is a
    // number, and a text field holding a number refuses the point.
    list.replace(900, QJsonObject{{"id", 901}, {"ville", 3}});
    server_.enqueue("GET", QStringLiteral("/carte/equipements"), FakeReply::envelope(list));
    const auto repo = repository();
    // The queued replies are served in order: this call receives the sound list and the one at the
    // end of the test receives the altered list.
    const Result<QList<CartePoint>> whole = await(repo->getEquipements());
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->size(), 1200);
    EXPECT_EQ(whole->first().id, 1);
    EXPECT_EQ(whole->last().id, 1200);
    // One bad point among 1200 refuses them all; the other 1199 are not returned as a partial
    // list.
    EXPECT_FALSE(await(repo->getEquipements()));
}

}  // namespace
