/*
 * Checks how intervention data crosses the boundary between server and application, from JSON to
 * record and back, then labels, query parameters and the repository itself. The model tests are
 * pure and feed JSON text to the parser, while the repository tests queue replies on a fake server
 * and read the result or the failure message. Together they fix which malformed input is
 * tolerated, which makes an object unreadable, and which French text a user gets for each failed
 * operation.
 */
#include "features/interventions/data/intervention_model.h"
#include "features/interventions/domain/intervention_l10n.h"
#include "interventions_fixture.h"
#include "l10n/app_localizations.h"
#include "support/coro.h"

#include <QJsonDocument>

namespace {

// Reads one record and reports the JSON if that fails. The check is not fatal, so an empty record
// is returned in its place and the caller can go on comparing.
Intervention entity(const char* json) {
    const std::optional<Intervention> read = InterventionModel::entityOf(parseJson(json));
    EXPECT_TRUE(read) << json;
    return read.value_or(Intervention{});
}

// Numbers may come as text and unknown values fall back to a default, so one odd value does not
// lose the whole record.
TEST(InterventionModelRead, LooseValuesAndFallBacks) {
    struct Case {
        const char* json;
        std::optional<int> id;
        std::optional<int> satisfaction;
        InterventionStatus statut;
        InterventionType type;
        std::optional<QString> equipment;
    };
    // The text "12" reads as 12, but "abc" and 12.5 give no id, as neither is a whole number.
    // Status names are matched with their case: "EN_COURS" is unknown and becomes `planifiee`,
    // just like a missing one. An unknown or missing type becomes `corrective`. The equipment
    // reference is kept as text, so the number 7 becomes "7" beside codes such as "PC-12".
    const Case cases[] = {
        {R"({"id": 3})", 3, std::nullopt, InterventionStatus::planifiee,
         InterventionType::corrective, std::nullopt},
        {R"({"id": "12", "satisfaction": "4", "statut": "en_cours", "type": "urgence"})", 12, 4,
         InterventionStatus::enCours, InterventionType::urgence, std::nullopt},
        {R"({"id": "abc", "statut": "EN_COURS", "type": ""})", std::nullopt, std::nullopt,
         InterventionStatus::planifiee, InterventionType::corrective, std::nullopt},
        {R"({"id": 12.5, "satisfaction": null, "statut": "terminee", "equipement_id": 7})",
         std::nullopt, std::nullopt, InterventionStatus::terminee, InterventionType::corrective,
         QStringLiteral("7")},
        {R"({"id": 5, "statut": "annulee", "type": "installation", "equipement_id": "PC-12"})", 5,
         std::nullopt, InterventionStatus::annulee, InterventionType::installation,
         QStringLiteral("PC-12")},
    };
    for (const Case& c : cases) {
        const Intervention i = entity(c.json);
        EXPECT_EQ(i.id, c.id) << c.json;
        EXPECT_EQ(i.satisfaction, c.satisfaction) << c.json;
        EXPECT_EQ(i.statut, c.statut) << c.json;
        EXPECT_EQ(i.type, c.type) << c.json;
        EXPECT_EQ(i.equipementId, c.equipment) << c.json;
    }
}

// A bare day has no zone and is taken as midnight where the user is; a time ending in Z keeps its
// UTC meaning. Mixing the two up would move some interventions to the neighbouring day.
TEST(InterventionModelRead, DatesAreLocalMidnightForADayAndNoneWhenUnreadable) {
    EXPECT_EQ(entity(R"({"date_intervention": "2025-03-07"})").dateIntervention,
              QDateTime(QDate(2025, 3, 7), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(entity(R"({"date_intervention": "2025-03-07T10:15:00Z"})").dateIntervention,
              QDateTime(QDate(2025, 3, 7), QTime(10, 15), Qt::UTC));
    // Empty text, a word, an impossible date (month 13, day 40) and a missing key all give no
    // date, and the record around it stays readable.
    for (const char* json : {R"({"date_intervention": ""})", R"({"date_intervention": "demain"})",
                             R"({"date_intervention": "2025-13-40"})", R"({})"}) {
        EXPECT_FALSE(entity(json).dateIntervention) << json;
    }
}

// The counterpart of the loose numbers above: a text key holding a number, list or object rejects
// the whole object. A status of 1 is therefore unreadable, whereas an unknown status text falls
// back to the default.
TEST(InterventionModelRead, TextKeysOfAnotherTypeMakeTheObjectUnreadable) {
    for (const char* json : {R"({"heure_debut": 8})", R"({"description": ["a"]})",
                             R"({"statut": 1})", R"({"technicien_nom": {}})"}) {
        EXPECT_FALSE(InterventionModel::fromJson(parseJson(json))) << json;
    }
}

// The names joined in by the server are there for display. They are read but must not be sent
// back.
TEST(InterventionModelWrite, AMinimalRecordWritesOnlyItsFourFixedKeysAndNeverJoinedNames) {
    const auto model = InterventionModel::fromJson(parseJson(
        R"({"id": 3, "technicien_nom": "Yao", "structure_nom": "CHR", "ticket_sujet": "x"})"));
    ASSERT_TRUE(model);
    const QJsonObject json = model->toJson();
    // Compares whole objects, so an extra key fails as surely as a missing one. The description
    // and the date are written as empty text when unset, the type and status as their defaults.
    EXPECT_EQ(json, (QJsonObject{{"id", 3},
                                 {"type", "corrective"},
                                 {"description", ""},
                                 {"date_intervention", ""},
                                 {"statut", "planifiee"}}));
}

// Starts from a record with its optional fields filled, so that clearing one of them is a real
// difference.
TEST(InterventionRecord, EqualityCoversEveryField) {
    const char* json = R"({"id": 1, "ticket_id": 2, "technicien_id": 3, "structure_id": 4,
        "equipement_id": 5, "type": "urgence", "description": "d", "date_intervention": "2025-01-02",
        "heure_debut": "08:00", "heure_fin": "09:00", "duree_minutes": 60, "resultat": "r",
        "statut": "terminee", "satisfaction": 5, "feedback": "f", "technicien_nom": "N",
        "technicien_prenom": "P", "structure_nom": "S", "ticket_sujet": "T"})";
    const Intervention a = entity(json);
    EXPECT_EQ(a, entity(json));
    // Each change touches a single field of a fresh copy, so a failure points to that field being
    // left out of the comparison. A new field in the record needs its own entry here to be
    // covered.
    const std::vector<std::function<void(Intervention&)>> changes = {
        [](Intervention& i) { i.id = 9; },
        [](Intervention& i) { i.ticketId.reset(); },
        [](Intervention& i) { i.equipementId = QStringLiteral("6"); },
        [](Intervention& i) { i.type = InterventionType::preventive; },
        [](Intervention& i) { i.dateIntervention.reset(); },
        [](Intervention& i) { i.statut = InterventionStatus::annulee; },
        [](Intervention& i) { i.feedback.reset(); },
        [](Intervention& i) { i.ticketSujet = QStringLiteral("U"); },
    };
    for (const auto& change : changes) {
        Intervention b = a;
        change(b);
        EXPECT_NE(a, b);
    }
}

TEST(InterventionRecord, DurationAndTechnicianTexts) {
    // 135 minutes are 2 × 60 + 15, hence "2h 15min"; below 60 the hours are left out, while a full
    // hour keeps its "0min". An unknown duration shows a dash, which differs from a known 0. For
    // -30 the sign does not show.
    const std::pair<std::optional<int>, const char*> durations[] = {
        {std::nullopt, "\u2014"}, {0, "0min"},       {59, "59min"},
        {60, "1h 0min"},          {135, "2h 15min"}, {-30, "30min"}};
    for (const auto& [minutes, text] : durations) {
        Intervention i;
        i.dureeMinutes = minutes;
        // The -1 only labels the unknown duration in a failure message; it takes no part in the
        // comparison.
        EXPECT_EQ(i.dureeFormatted(), QString::fromUtf8(text)) << minutes.value_or(-1);
    }
    struct Names {
        std::optional<QString> prenom, nom;
        const char* full;
    };
    // A missing half leaves no stray space, and the fallback text appears only when both halves
    // are missing.
    const Names names[] = {{QStringLiteral("Koffi"), QStringLiteral("Yao"), "Koffi Yao"},
                           {std::nullopt, QStringLiteral("Yao"), "Yao"},
                           {QStringLiteral("Koffi"), std::nullopt, "Koffi"},
                           {std::nullopt, std::nullopt, "Non assigné"}};
    for (const Names& n : names) {
        Intervention i;
        i.technicienPrenom = n.prenom;
        i.technicienNom = n.nom;
        EXPECT_EQ(i.technicienComplet(), QString::fromUtf8(n.full));
    }
}

// Ratings just outside the range, 0 and 6, are treated like no rating at all instead of being
// clamped to the nearest label.
TEST(InterventionLabels, SatisfactionOutsideOneToFiveIsNotRated) {
    const auto english = lookupAppLocalizations(QStringLiteral("en"));
    ASSERT_TRUE(english.has_value());
    // Makes English current for this scope. It must stay alive while `l10n` is used, and it is set
    // up first because current() is read right after.
    ScopedLocalizations scoped(**english);
    const AppLocalizations& l10n = AppLocalizations::current();
    for (const std::optional<int> rating :
         {std::optional<int>(0), std::optional<int>(6), std::optional<int>()}) {
        EXPECT_EQ(InterventionL10n::interventionSatisfactionLabel(l10n, rating), "Not rated");
    }
    EXPECT_EQ(InterventionL10n::interventionSatisfactionLabel(l10n, 2), "Unsatisfied");
    EXPECT_EQ(InterventionL10n::interventionStatusLabel(l10n, InterventionStatus::annulee),
              "Cancelled");
    EXPECT_EQ(InterventionL10n::interventionTypeLabel(l10n, InterventionType::urgence),
              "Emergency");
}

// Filters that are not set are left out of the query entirely, with no empty key sent in their
// place.
TEST(InterventionQueries, ListAndExportParametersInTheServersOrder) {
    using Q = QueryParams;
    EXPECT_EQ(InterventionRemoteDataSource::listQuery(2, 8, {}, {}, {}),
              (Q{{"page", "2"}, {"per_page", "8"}}));
    // Status and search are set but the type is not: `search` follows `statut` directly.
    EXPECT_EQ(InterventionRemoteDataSource::listQuery(1, 8, QStringLiteral("terminee"), {},
                                                      QStringLiteral("wifi")),
              (Q{{"page", "1"}, {"per_page", "8"}, {"statut", "terminee"}, {"search", "wifi"}}));
    EXPECT_EQ(InterventionRemoteDataSource::listQuery(
                  1, 8, QStringLiteral("en_cours"), QStringLiteral("urgence"), QStringLiteral("x")),
              (Q{{"page", "1"},
                 {"per_page", "8"},
                 {"statut", "en_cours"},
                 {"type", "urgence"},
                 {"search", "x"}}));
    // The same filters as for the list, but without page and page size, since an export is not
    // paged.
    EXPECT_EQ(InterventionRemoteDataSource::exportQuery("csv", QStringLiteral("terminee"),
                                                        QStringLiteral("wifi"), {}),
              (Q{{"format", "csv"}, {"statut", "terminee"}, {"search", "wifi"}}));
    // A selection sends its ids in the order ticked, and nothing of the filters.
    EXPECT_EQ(InterventionRemoteDataSource::exportQuery("pdf", QStringLiteral("terminee"),
                                                        QStringLiteral("wifi"), {12, 7, 30}),
              (Q{{"format", "pdf"}, {"ids", "12,7,30"}}));
    // With neither a filter nor a selection, the format alone is sent.
    EXPECT_EQ(InterventionRemoteDataSource::exportQuery("pdf", {}, {}, {}), (Q{{"format", "pdf"}}));
}

// Adds nothing to the fixture; it gives the repository tests a suite name of their own.
class InterventionRepositoryTest : public InterventionsFixture {};

TEST_F(InterventionRepositoryTest, ReadsAPageAndAnEmptyPage) {
    // Both replies wait on the same route and are used in the order queued: the first call gets
    // the full page, the second the empty one.
    server_.enqueue("GET", "/interventions", FakeReply::page(interventionList(9, 8), 17, 2, 8));
    server_.enqueue("GET", "/interventions", FakeReply::page(QJsonArray(), 0, 1, 8));
    const auto repo = repository();
    const auto page = await(repo->getInterventions(2, 8, {}, {}, {}));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->items.size(), 8);
    // The total comes from the reply's paging data, not from the rows: 17 in all, with 8 on this
    // page.
    EXPECT_EQ(page->total, 17);
    EXPECT_EQ(page->page, 2);
    const auto empty = await(repo->getInterventions(1, 8, {}, {}, {}));
    ASSERT_TRUE(empty);
    // No rows is a success with an empty list, not a failure.
    EXPECT_TRUE(empty->items.isEmpty());
    EXPECT_EQ(empty->total, 0);
}

// Separates two kinds of failure: an answer that arrives but refuses or cannot be read, in the
// table, and a call that fails as an HTTP request, after it.
TEST_F(InterventionRepositoryTest, EachOperationWordsItsFailures) {
    const auto repo = repository();
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        FakeReply reply;
        std::function<QCoro::Task<QString>()> run;
        QString expected;
    };
    // Turns any operation into its message so that differing result types fit one table. The task
    // is taken by value because the coroutine must own it while it is suspended.
    const auto messageOf = [](auto task) -> QCoro::Task<QString> {
        auto result = co_await std::move(task);
        co_return result ? QStringLiteral("<success>") : result.error().message();
    };
    // The text "true" is not the boolean true, so this reply counts as a failed list despite its
    // 200 status.
    const QByteArray textTrue = R"({"success": "true", "data": []})";
    // Operations differ in whose words they use: creating passes on the server's "Technicien
    // indisponible", but starting ignores "Déjà démarrée" and gives its own sentence. The lists
    // and the statistics answer a wrong shape with their own loading message. Deleting needs no
    // body at all, so an empty 200 is a success.
    const Case cases[] = {
        {"list with success as text", "GET", "/interventions",
         FakeReply::raw(200, textTrue, "application/json"),
         [&] { return messageOf(repo->getInterventions(1, 8, {}, {}, {})); },
         "Erreur lors du chargement des interventions"},
        {"today as a bare list", "GET", "/interventions/today",
         FakeReply::json(200, QJsonArray{interventionJson(1)}),
         [&] { return messageOf(repo->getToday()); },
         "Erreur lors du chargement des interventions du jour"},
        {"create refused with a message", "POST", "/interventions",
         FakeReply::failure(200, "Technicien indisponible"),
         [&] { return messageOf(repo->createIntervention({})); }, "Technicien indisponible"},
        {"create refused without one", "POST", "/interventions",
         FakeReply::json(200, QJsonObject{{"success", false}}),
         [&] { return messageOf(repo->createIntervention({})); }, "Erreur lors de la création"},
        {"detail refused", "GET", "/interventions/4",
         FakeReply::json(200, QJsonObject{{"success", false}}),
         [&] { return messageOf(repo->getInterventionById(4)); }, "Intervention introuvable"},
        {"start refused", "PUT", "/interventions/4/start", FakeReply::failure(200, "Déjà démarrée"),
         [&] { return messageOf(repo->startIntervention(4)); },
         "Erreur lors du démarrage de l'intervention"},
        {"stats with a wrong shape", "GET", "/interventions/stats",
         FakeReply::envelope(QJsonObject{{"total", 3}, {"by_status", "x"}}),
         [&] { return messageOf(repo->getStats()); }, "Erreur lors du chargement des statistiques"},
        {"delete with an empty success", "DELETE", "/interventions/4", FakeReply::empty(200),
         [&] { return messageOf(repo->deleteIntervention(4)); }, "<success>"},
    };
    for (const Case& c : cases) {
        // Queued just before the call, so that cases sharing a route, such as the two creations,
        // each meet their own reply.
        server_.enqueue(c.method, c.path, c.reply);
        EXPECT_EQ(await(c.run()), c.expected) << c.name;
    }
    // Calls that got no answer to read carry the client's description after the operation's.
    server_.enqueue("DELETE", "/interventions/4", FakeReply::failure(404, "absent"));
    const auto deleted = await(repo->deleteIntervention(4));
    ASSERT_FALSE(deleted);
    EXPECT_TRUE(deleted.error().message().startsWith("Erreur lors de la suppression: "))
        << deleted.error().message().toStdString();
    // Longer than the prefix alone, so some description really follows the colon.
    EXPECT_GT(deleted.error().message().size(), QString("Erreur lors de la suppression: ").size());
    server_.enqueue("PUT", "/interventions/4/complete", FakeReply::failure(500, "panne"));
    const auto completed = await(repo->completeIntervention(4, {}));
    ASSERT_FALSE(completed);
    EXPECT_TRUE(completed.error().message().startsWith("Erreur lors de la finalisation: "));
}

// The fixture's `false` gives a repository without a connection. Reading and writing are worded
// differently: the list gives one plain sentence, the writes their own prefix and a detail.
TEST_F(InterventionRepositoryTest, WithoutAConnectionTheListSaysSoAndWritesFailAtOnceUnqueued) {
    const auto repo = repository(false);
    const auto page = await(repo->getInterventions(1, 8, {}, {}, {}));
    ASSERT_FALSE(page);
    // The code is checked as well as the text, since callers can branch on the code.
    EXPECT_EQ(page.error().code(), FailureCode::network);
    EXPECT_EQ(page.error().message(), "Pas de connexion internet");
    // Writes are never kept for later: no "queued" failure, the operation's own text.
    const auto created = await(repo->createIntervention(QJsonObject{{"type", "urgence"}}));
    ASSERT_FALSE(created);
    // Interventions have no offline queue behind them. A "queued" code here would tell the user
    // that a lost write will be sent later.
    EXPECT_NE(created.error().code(), FailureCode::offlineQueued);
    EXPECT_TRUE(created.error().message().startsWith("Erreur lors de la création: "));
    const auto updated = await(repo->updateIntervention(3, {}));
    ASSERT_FALSE(updated);
    EXPECT_NE(updated.error().code(), FailureCode::offlineQueued);
    EXPECT_TRUE(updated.error().message().startsWith("Erreur lors de la mise à jour: "));
}

// Reads the statistics first straight from JSON, then once through HTTP, so both the parsing and
// the call are covered.
TEST_F(InterventionRepositoryTest, StatisticsTakeTheFirstRowOfAStatusAndTruncate) {
    const auto stats = [](const char* json) {
        return InterventionRepositoryImpl::statsOf(parseJson(json));
    };
    const auto full = stats(R"({"total": 12, "by_status": [{"statut": "en_cours", "total": 3},
        {"statut": "terminee", "total": 7}, {"statut": "terminee", "total": 9}],
        "by_type": [], "avg_satisfaction": 4.2})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->total, 12);
    EXPECT_EQ(full->inProgressCount(), 3);
    // Two rows carry `terminee`, with 7 and 9: the first one wins, so neither the last value nor
    // the sum 16 is expected.
    EXPECT_EQ(full->completedCount(), 7);
    // Fractions are cut, not rounded: 12.9 becomes 12. Without `by_status` the counts are 0 and
    // the statistics stay readable.
    const auto bare = stats(R"({"total": 12.9})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->total, 12);
    EXPECT_EQ(bare->inProgressCount(), 0);
    EXPECT_EQ(bare->completedCount(), 0);
    // A total that is not a number makes the statistics unreadable as a whole; it is not replaced
    // by 0.
    EXPECT_FALSE(stats(R"({"total": "douze"})"));

    server_.enqueue(
        "GET", "/interventions/stats",
        FakeReply::envelope(QJsonObject{
            {"total", 5},
            {"by_status", QJsonArray{QJsonObject{{"statut", "en_cours"}, {"total", 2.7}}}}}));
    // The temporary repository lives until the end of this statement, and await() has returned by
    // then, so the call never outlives it.
    const auto read = await(repository()->getStats());
    ASSERT_TRUE(read);
    // 2.7 is cut to 2 in a status row too, just as in the total.
    EXPECT_EQ(read->inProgressCount(), 2);
}

}  // namespace
