/*
 * Tests the dashboard's data path from raw JSON to the text shown on failure. Single values go
 * through DashboardReading, sections through DashboardModel::fromJson, and whole requests through
 * the repository, mostly against the fixture's fake server. Values inside a section are read
 * leniently, but an answer of the wrong outer shape becomes a failure. dashboardFailureText then
 * picks the text for that failure and logs only the unexpected kinds. A last test covers the
 * status labels in French and English.
 */
#include "dashboard_fixture.h"
#include "features/dashboard/data/dashboard_answer.h"
#include "features/dashboard/data/dashboard_model.h"
#include "features/dashboard/data/dashboard_reading.h"
#include "features/dashboard/presentation/dashboard_failure_text.h"
#include "features/dashboard/presentation/dashboard_l10n.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "support/coro.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

TEST(DashboardReading, CountsAndRealsAreReadLeniently) {
    struct Case {
        const char* json;  // {"v": …}
        qint64 integer;
        double real;
    };
    // The last two rows are the limits. 9007199254740993 is 2^53 + 1, which a double cannot hold,
    // so it stays exact as a count but becomes ...992 as a real. 1e300 is beyond qint64 and stops
    // at its maximum instead of overflowing.
    const Case cases[] = {
        {R"({"v": 1500})", 1500, 1500.0},
        {R"({"v": "1500"})", 1500, 1500.0},
        {R"({"v": " 12 "})", 12, 12.0},
        {R"({"v": 12.9})", 12, 12.9},
        {R"({"v": -12.9})", -12, -12.9},
        {R"({"v": 12.0})", 12, 12.0},  // a whole-valued real stays a real: truncated, not lost
        {R"({"v": "12.5"})", 0, 12.5},
        {R"({"v": "12.0"})", 0, 12.0},
        {R"({"v": "3.5"})", 0, 3.5},
        {R"({"v": "abc"})", 0, 0.0},
        {R"({"v": true})", 0, 0.0},
        {R"({"v": null})", 0, 0.0},
        {R"({})", 0, 0.0},
        {R"({"v": [1]})", 0, 0.0},
        {R"({"v": {"a": 1}})", 0, 0.0},
        {R"({"v": "nan"})", 0, 0.0},
        {R"({"v": 9007199254740993})", 9007199254740993LL, 9007199254740992.0},
        {R"({"v": 1e300})", std::numeric_limits<qint64>::max(), 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // For {} the key is absent, and the lookup still gives a value that both readers take as
        // 0.
        const JsonValue v = json(c.json)["v"];
        EXPECT_EQ(DashboardReading::integer(v), c.integer);
        EXPECT_DOUBLE_EQ(DashboardReading::real(v), c.real);
    }
}

TEST(DashboardModel, DecodesEachSectionLeniently) {
    struct Case {
        const char* name;
        const char* data;
        // Receives the whole model and not just the entity, because the unread counts exist only
        // on the model.
        std::function<void(const DashboardModel&)> check;
    };
    const Case cases[] = {
        {"no general: every count 0 and no modules", R"({})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.entity.general, KpiEntity{});
             EXPECT_EQ(m.entity.maintenances, MaintenanceSynthesis{});
             EXPECT_TRUE(m.entity.comparaisonMensuelle.isEmpty());
         }},
        {"numbers as text, whole reals and null",
         R"({"general": {"total_equipements": "1500", "tickets_ouverts": 12.9,
                         "agents_actifs": 7.0, "mttr_moyen": "3.5"}})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.entity.general.totalEquipements, 1500);
             // 12.9 is cut, not rounded, so 12 tickets are expected and not 13.
             EXPECT_EQ(m.entity.general.ticketsOuverts, 12);
             EXPECT_EQ(m.entity.general.agentsActifs, 7);
             EXPECT_DOUBLE_EQ(m.entity.general.mttrMoyen, 3.5);
         }},
        {"general null", R"({"general": null, "comparaison_mensuelle": null})",
         [](const DashboardModel& m) {
             // Null counts as absent for these two sections. Another wrong kind, such as a list,
             // fails the whole answer, as the next test shows.
             EXPECT_EQ(m.entity.general, KpiEntity{});
             EXPECT_TRUE(m.entity.comparaisonMensuelle.isEmpty());
         }},
        {"maintenances as a list: the empty summary", R"({"maintenances": [{"total": 4}]})",
         [](const DashboardModel& m) {
             // Unlike general, a maintenances section of the wrong kind is no failure: the list is
             // ignored, and its total of 4 with it.
             EXPECT_EQ(m.entity.maintenances, MaintenanceSynthesis{});
         }},
        {"by_status counts as text and flags",
         R"({"maintenances": {"total": "9", "cout_total": "1500.5",
                              "by_status": {"recu": "4", "livre": true}, "by_priority": []}})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.entity.maintenances.total, 9);
             EXPECT_DOUBLE_EQ(m.entity.maintenances.coutTotal, 1500.5);
             // The flag under "livre" is not a count, so it reads as 0, but its key stays in the
             // map. A list in place of by_priority gives an empty map.
             EXPECT_EQ(m.entity.maintenances.byStatus,
                       (QMap<QString, qint64>{{QStringLiteral("recu"), 4},
                                              {QStringLiteral("livre"), 0}}));
             EXPECT_TRUE(m.entity.maintenances.byPriority.isEmpty());
         }},
        {"list elements that are not objects stay as empty rows",
         R"({"top_pannes": [{"marque": "HP", "total_pannes": "7"}, 5],
             "equipements_par_etat": {"statut": "bon"}})",
         [](const DashboardModel& m) {
             // The 5 keeps its place as an empty row, so the list has as many rows as the answer
             // and code that shows them has to cope with blank ones.
             ASSERT_EQ(m.entity.topPannes.size(), 2);
             EXPECT_EQ(m.entity.topPannes[0].marque, QStringLiteral("HP"));
             EXPECT_EQ(m.entity.topPannes[0].totalPannes, 7);
             EXPECT_FALSE(m.entity.topPannes[0].dureeMoyenneReparation);
             EXPECT_EQ(m.entity.topPannes[1], FailureRanking{});
             EXPECT_TRUE(m.entity.equipementsParEtat.isEmpty());
         }},
        {"modules that are not objects are dropped",
         R"({"general": {"modules": [{"code": "stock"}, 5, "x"]}})",
         [](const DashboardModel& m) {
             // Modules follow the opposite rule from the rankings: entries that are not objects
             // vanish, so three entries leave one. The missing label and count of the first take
             // their defaults.
             ASSERT_EQ(m.entity.general.modules.size(), 1);
             EXPECT_EQ(m.entity.general.modules[0],
                       (ModuleStat{QStringLiteral("stock"), QString(), 0}));
         }},
        {"a repair time of 0 is kept, null is none",
         R"({"top_pannes": [{"duree_moyenne_reparation": 0},
                            {"duree_moyenne_reparation": null}]})",
         [](const DashboardModel& m) {
             // The field is optional so that a measured time of 0 stays distinct from no
             // measurement. Reading null as 0 would lose that difference.
             EXPECT_EQ(m.entity.topPannes[0].dureeMoyenneReparation, std::optional<double>(0.0));
             EXPECT_FALSE(m.entity.topPannes[1].dureeMoyenneReparation);
         }},
        {"a metric without tendance is stable, one that is no object is empty",
         R"({"comparaison_mensuelle": {"tickets_crees": {"current": "5", "previous": 2.0},
                                       "formations": 3}})",
         [](const DashboardModel& m) {
             const MonthlyComparisonData& c = m.entity.comparaisonMensuelle;
             // "5" and 2.0 both become whole counts. The missing variation reads as 0.0, and the
             // missing tendance as "stable".
             EXPECT_EQ(c.value(QStringLiteral("tickets_crees")),
                       (MonthlyMetric{5, 2, 0.0, QStringLiteral("stable")}));
             EXPECT_EQ(c.value(QStringLiteral("formations")), MonthlyMetric{});
         }},
        {"the unread counts are read and dropped from the entity",
         R"({"notifications_non_lues": "3", "messages_non_lus": 1})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.notificationsNonLues, 3);
             EXPECT_EQ(m.messagesNonLus, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<DashboardModel> model = DashboardModel::fromJson(json(c.data));
        // Stops the test before *model is read, since a failed result holds no model.
        ASSERT_TRUE(model) << model.error().message().toStdString();
        c.check(*model);
    }
}

TEST(DashboardModel, AGeneralOrAComparisonOfTheWrongKindFailsTheWholeDashboard) {
    // One list and one scalar for each of the two strict sections. There is no partial result: a
    // single bad section costs the whole dashboard.
    for (const char* data : {R"({"comparaison_mensuelle": []})", R"({"general": [1]})",
                             R"({"general": "x"})", R"({"comparaison_mensuelle": 3})"}) {
        SCOPED_TRACE(data);
        const Result<DashboardModel> model = DashboardModel::fromJson(json(data));
        ASSERT_FALSE(model);
        EXPECT_EQ(model.error().kind(), FailureKind::server);
        EXPECT_EQ(model.error().code(), FailureCode::unknown);
    }
}

using DashboardData = DashboardFixture;

TEST_F(DashboardData, AsksForThirtyDaysAndDecodesTheDashboard) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    const Result<DashboardEntity> entity = await(dashboardRepository()->getDashboardData(30));
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->general.totalEquipements, 1500);
    EXPECT_EQ(entity->maintenances.byStatus.value(QStringLiteral("recu")), 4);
    EXPECT_EQ(entity->comparaisonMensuelle.value(QStringLiteral("maintenances")).tendance,
              QStringLiteral("hausse"));
    const QList<RecordedRequest> sent = server_.requestsTo("GET", "/dashboard");
    ASSERT_EQ(sent.size(), 1);
    // The argument 30 has to arrive as the only query parameter, under the name days.
    EXPECT_EQ(sent[0].query, (QList<QPair<QString, QString>>{{"days", "30"}}));
}

TEST_F(DashboardData, TheResponseRuleRefusesAnswersThatAreNotADashboard) {
    // An answer that is not a dashboard: kind server, code unknown, what was wrong as the message
    // (the server's text or ours for a refusal). An error status: the server's message when it
    // sent one, otherwise the client's description (kind network, code unknown).
    struct Case {
        const char* name;
        FakeReply reply;
        FailureKind kind;
        FailureCode code;
        std::optional<QString> message;  // none: not checked
    };
    // Expected when an answer is refused and the server gave no message of its own.
    const QString fallback = QStringLiteral("Erreur de récupération des données");
    // success must be the boolean true: the text "true" is refused even with an object as data.
    // Data must be an object, so null, a missing key and a list are refused too. For an error
    // status the message decides: 500 with a text gives kind server, 503 without one gives kind
    // network, and the numeric message 7 is shown as "7".
    const Case cases[] = {
        {"success false with a message", FakeReply::failure(200, "Période invalide"),
         FailureKind::server, FailureCode::unknown, "Période invalide"},
        {"success false without a message", FakeReply::json(200, QJsonObject{{"success", false}}),
         FailureKind::server, FailureCode::unknown, fallback},
        {"success as the text true",
         FakeReply::json(200, QJsonObject{{"success", "true"}, {"data", QJsonObject{}}}),
         FailureKind::server, FailureCode::unknown, fallback},
        {"data null with a message",
         FakeReply::json(200, QJsonObject{{"success", true},
                                          {"data", QJsonValue::Null},
                                          {"message", "Aucune donnée"}}),
         FailureKind::server, FailureCode::unknown, "Aucune donnée"},
        {"data missing", FakeReply::json(200, QJsonObject{{"success", true}}), FailureKind::server,
         FailureCode::unknown, fallback},
        {"data a list", FakeReply::envelope(QJsonArray{1, 2}), FailureKind::server,
         FailureCode::unknown, std::nullopt},
        {"a body that is a list", FakeReply::json(200, QJsonArray{}), FailureKind::server,
         FailureCode::unknown, std::nullopt},
        {"not JSON", FakeReply::raw(200, "<html>", "text/html"), FailureKind::server,
         FailureCode::unknown, std::nullopt},
        {"an error status with a message", FakeReply::failure(500, "Base indisponible"),
         FailureKind::server, FailureCode::server, "Base indisponible"},
        {"an error status without a message", FakeReply::json(503, QJsonObject{}),
         FailureKind::network, FailureCode::unknown, std::nullopt},
        {"an error status with a numeric message",
         FakeReply::json(500, QJsonObject{{"message", 7}}), FailureKind::server,
         FailureCode::server, "7"},
    };
    auto repository = dashboardRepository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the reply for the same route anew in each round, so one repository can serve the
        // whole table.
        server_.on("GET", "/dashboard", c.reply);
        const Result<DashboardEntity> entity = await(repository->getDashboardData(30));
        ASSERT_FALSE(entity);
        EXPECT_EQ(entity.error().kind(), c.kind);
        EXPECT_EQ(entity.error().code(), c.code);
        if (c.message) {
            EXPECT_EQ(entity.error().message(), *c.message);
        }
    }
}

TEST_F(DashboardData, ARegionsDetailIsAskedByItsIdAndReadWithEmptyListsForMissingOnes) {
    // The handler answers 12 only for id 7, so the total checked below also proves that the id was
    // put into the path.
    server_.on("GET", "/dashboard/regional/:id", [](const RecordedRequest& r) {
        return FakeReply::envelope(QJsonObject{
            {"total_equipements", r.param("id") == u"7" ? 12 : 0},
            {"repartition_etat", QJsonArray{QJsonObject{{"statut", "bon"}, {"total", "5"}}}},
            {"tickets", QJsonArray{QJsonObject{{"sujet", "Imprimante"}}, 3}}});
    });
    const Result<RegionalDetail> detail = await(dashboardRepository()->getRegionalDetail(7));
    ASSERT_TRUE(detail);
    EXPECT_EQ(server_.requests().last().path, QStringLiteral("/dashboard/regional/7"));
    // The region goes into the path alone; no query parameter is expected, not even a number of
    // days.
    EXPECT_TRUE(server_.requests().last().query.isEmpty());
    EXPECT_EQ(detail->totalEquipements, 12);
    EXPECT_EQ(detail->repartitionEtat, (QList<RegionalDetail::Count>{{QStringLiteral("bon"), 5}}));
    // The 3 among the tickets stays as an empty row, as in the rankings, so two rows are expected.
    ASSERT_EQ(detail->tickets.size(), 2);
    EXPECT_EQ(detail->tickets[0].sujet, QStringLiteral("Imprimante"));
    // The answer has no structures key, which reads as an empty list rather than a failure.
    EXPECT_TRUE(detail->structures.isEmpty());
}

TEST(DashboardFailureText, EachKindOfFailureHasItsTextAndOnlyTheUnexpectedOnesAreLogged) {
    struct Case {
        ApiErrorKind kind;
        std::optional<QString> serverMessage;
        const char* text;
        const char* logged;  // nullptr: nothing
    };
    const char* network = "Erreur réseau lors du chargement du tableau de bord";
    // Without a server message, four kinds have a text of their own and log nothing; the other
    // four share the generic text and log one record. A server message beats the kind: a receive
    // time-out with "Trop lent" shows that text and is not logged.
    const Case cases[] = {
        {ApiErrorKind::connectionTimeout,
         {},
         "Délai de connexion dépassé. Vérifiez votre connexion.",
         nullptr},
        {ApiErrorKind::receiveTimeout, {}, "Délai de réponse dépassé.", nullptr},
        {ApiErrorKind::badCertificate, {}, "Le certificat du serveur n'est pas valide.", nullptr},
        {ApiErrorKind::connectionError, {}, "Impossible de se connecter au serveur.", nullptr},
        {ApiErrorKind::sendTimeout, {}, "Erreur réseau. Veuillez réessayer.", network},
        {ApiErrorKind::badResponse, {}, "Erreur réseau. Veuillez réessayer.", network},
        {ApiErrorKind::cancel, {}, "Erreur réseau. Veuillez réessayer.", network},
        {ApiErrorKind::unknown, {}, "Erreur réseau. Veuillez réessayer.", network},
        {ApiErrorKind::badResponse, QStringLiteral("Accès refusé"), "Accès refusé", nullptr},
        {ApiErrorKind::receiveTimeout, QStringLiteral("Trop lent"), "Trop lent", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row keeps the records of earlier rows out of the count.
        LogCapture log;
        ApiError error;
        error.kind = c.kind;
        // The response is attached only when the row has a message, so the plain badResponse row
        // has no body to take a text from.
        if (c.serverMessage) {
            ApiResponse response;
            response.statusCode = 500;
            const QByteArray body =
                QJsonDocument(QJsonObject{{"message", *c.serverMessage}}).toJson();
            response.body = json(body.constData());
            error.response = response;
        }
        // Covers two steps at once: clientError() turns the transport error into a failure, and
        // dashboardFailureText() finds the text for it. A kind lost in the first step would show
        // up as the wrong text.
        EXPECT_EQ(dashboardFailureText(DashboardAnswer::clientError(error), AppLogger::instance()),
                  QString::fromUtf8(c.text));
        const QStringList logged = log.tagged(QStringLiteral("DASHBOARD"));
        if (c.logged) {
            // Asserts the count first, because the next line reads element 0.
            ASSERT_EQ(logged.size(), 1);
            EXPECT_EQ(logged[0], QString::fromUtf8(c.logged));
            EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("[SEVERE]")));
        } else {
            EXPECT_TRUE(logged.isEmpty());
        }
    }
    // An answer that is not a dashboard: a generic text, and one log record.
    LogCapture log;
    // The message given to malformed() must not reach the user. "Période invalide" is replaced by
    // the generic text, whereas the message of an error status is shown as it is.
    EXPECT_EQ(dashboardFailureText(DashboardAnswer::malformed(QStringLiteral("Période invalide")),
                                   AppLogger::instance()),
              QStringLiteral("Une erreur est survenue. Veuillez réessayer."));
    const QStringList logged = log.tagged(QStringLiteral("DASHBOARD"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0], QStringLiteral("Erreur inattendue lors du chargement du tableau de bord"));
    EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("[SEVERE]")));
}

TEST_F(DashboardData, TransportFailuresReachTheTextAsTheirKind) {
    // Nothing listens on port 1: the connection is refused.
    const Result<DashboardEntity> refused = await(dashboardRepository(false)->getDashboardData(30));
    ASSERT_FALSE(refused);
    EXPECT_EQ(dashboardFailureText(refused.error(), AppLogger::instance()),
              QStringLiteral("Impossible de se connecter au serveur."));
    // An answer that never comes: the receive time-out.
    server_.on("GET", "/dashboard", FakeReply::neverAnswer());
    // This client is built by hand to get a limit of 200 ms. The server does not answer, so that
    // limit runs out and the test ends quickly.
    HttpTransportOptions options =
        loopbackOptions(server_, std::chrono::seconds(5), std::chrono::milliseconds(200));
    auto client = std::make_shared<HttpApiClient>(
        std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    DashboardRepositoryImpl slow(std::make_shared<DashboardRemoteDataSource>(client));
    const Result<DashboardEntity> late = await(slow.getDashboardData(30));
    ASSERT_FALSE(late);
    EXPECT_EQ(dashboardFailureText(late.error(), AppLogger::instance()),
              QStringLiteral("Délai de réponse dépassé."));
}

TEST_F(DashboardData, ErrorDiagnosticsNeverCarryTheTokenOrTheQuery) {
    // An error status without any message text, so the text and the log record have to come from
    // the client's side.
    server_.on("GET", "/dashboard", FakeReply::failure(418, QString()));
    const Result<DashboardEntity> entity = await(dashboardRepository()->getDashboardData(30));
    ASSERT_FALSE(entity);
    (void)dashboardFailureText(entity.error(), AppLogger::instance());
    // The text was asked for just above only for the log record it may write. Every captured line
    // is searched, whatever its tag.
    for (const QString& line : log_.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("days=30"))) << line.toStdString();
        // "Bearer" stands before the token in an Authorization header, so a header written to the
        // log would be found by this word.
        EXPECT_FALSE(line.contains(QStringLiteral("Bearer"))) << line.toStdString();
    }
}

TEST(DashboardL10n, StatusesHaveTheirLabelsAndUnknownCodesLoseTheirUnderscores) {
    const AppLocalizations& fr = AppLocalizationsFr::instance();
    const AppLocalizations& en = AppLocalizationsEn::instance();
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr, "hors_service"), "Hors service");
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(en, "hors_service"), "Out of service");
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr, "reserve"), "En réserve");
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(en, "attente_piece"), "Waiting for part");
    // An unknown code is still shown, with a space for its underscore, so a new server status
    // gives readable text instead of a blank.
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr, "hors_ligne"), "hors ligne");
    // Codes are not folded to lower case: "BON" comes back unchanged.
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr, "BON"), "BON");
}

}  // namespace
