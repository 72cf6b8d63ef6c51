#include "dashboard_fixture.h"
#include "features/dashboard/data/dashboard_model.h"
#include "features/dashboard/data/dashboard_reading.h"
#include "features/dashboard/presentation/dashboard_l10n.h"
#include "features/dashboard/presentation/format_dashboard_error.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "support/coro.h"

#include <QJsonArray>

namespace {

TEST(DashboardReading, CountsAndRealsAreReadLeniently) {
    struct Case {
        const char* json;  // {"v": …}
        qint64 integer;
        double real;
    };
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
        const JsonValue v = json(c.json)["v"];
        EXPECT_EQ(DashboardReading::integer(v), c.integer);
        EXPECT_DOUBLE_EQ(DashboardReading::real(v), c.real);
    }
}

TEST(DashboardModel, DecodesEachSectionLeniently) {
    struct Case {
        const char* name;
        const char* data;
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
             EXPECT_EQ(m.entity.general.ticketsOuverts, 12);
             EXPECT_EQ(m.entity.general.agentsActifs, 7);
             EXPECT_DOUBLE_EQ(m.entity.general.mttrMoyen, 3.5);
         }},
        {"general null", R"({"general": null, "comparaison_mensuelle": null})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.entity.general, KpiEntity{});
             EXPECT_TRUE(m.entity.comparaisonMensuelle.isEmpty());
         }},
        {"maintenances as a list: the empty summary", R"({"maintenances": [{"total": 4}]})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.entity.maintenances, MaintenanceSynthesis{});
         }},
        {"by_status counts as text and flags",
         R"({"maintenances": {"total": "9", "cout_total": "1500.5",
                              "by_status": {"recu": "4", "livre": true}, "by_priority": []}})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.entity.maintenances.total, 9);
             EXPECT_DOUBLE_EQ(m.entity.maintenances.coutTotal, 1500.5);
             EXPECT_EQ(m.entity.maintenances.byStatus,
                       (QMap<QString, qint64>{{QStringLiteral("recu"), 4},
                                              {QStringLiteral("livre"), 0}}));
             EXPECT_TRUE(m.entity.maintenances.byPriority.isEmpty());
         }},
        {"list elements that are not objects stay as empty rows",
         R"({"top_pannes": [{"marque": "HP", "total_pannes": "7"}, 5],
             "equipements_par_etat": {"statut": "bon"}})",
         [](const DashboardModel& m) {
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
             ASSERT_EQ(m.entity.general.modules.size(), 1);
             EXPECT_EQ(m.entity.general.modules[0],
                       (ModuleStat{QStringLiteral("stock"), QString(), 0}));
         }},
        {"a repair time of 0 is kept, null is none",
         R"({"top_pannes": [{"duree_moyenne_reparation": 0},
                            {"duree_moyenne_reparation": null}]})",
         [](const DashboardModel& m) {
             EXPECT_EQ(m.entity.topPannes[0].dureeMoyenneReparation, std::optional<double>(0.0));
             EXPECT_FALSE(m.entity.topPannes[1].dureeMoyenneReparation);
         }},
        {"a metric without tendance is stable, one that is no object is empty",
         R"({"comparaison_mensuelle": {"tickets_crees": {"current": "5", "previous": 2.0},
                                       "formations": 3}})",
         [](const DashboardModel& m) {
             const MonthlyComparisonData& c = m.entity.comparaisonMensuelle;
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
        const DashboardResult<DashboardModel> model = DashboardModel::fromJson(json(c.data));
        ASSERT_TRUE(model) << model.error().message.toStdString();
        c.check(*model);
    }
}

TEST(DashboardModel, AGeneralOrAComparisonOfTheWrongKindFailsTheWholeDashboard) {
    for (const char* data : {R"({"comparaison_mensuelle": []})", R"({"general": [1]})",
                             R"({"general": "x"})", R"({"comparaison_mensuelle": 3})"}) {
        SCOPED_TRACE(data);
        const DashboardResult<DashboardModel> model = DashboardModel::fromJson(json(data));
        ASSERT_FALSE(model);
        EXPECT_EQ(model.error().kind, DashboardError::Kind::malformed);
    }
}

using DashboardData = DashboardFixture;

TEST_F(DashboardData, AsksForThirtyDaysAndDecodesTheDashboard) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    const DashboardResult<DashboardEntity> entity =
        await(dashboardRepository()->getDashboardData(30));
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->general.totalEquipements, 1500);
    EXPECT_EQ(entity->maintenances.byStatus.value(QStringLiteral("recu")), 4);
    EXPECT_EQ(entity->comparaisonMensuelle.value(QStringLiteral("maintenances")).tendance,
              QStringLiteral("hausse"));
    const QList<RecordedRequest> sent = server_.requestsTo("GET", "/dashboard");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].query, (QList<QPair<QString, QString>>{{"days", "30"}}));
}

TEST_F(DashboardData, TheResponseRuleRefusesAnswersThatAreNotADashboard) {
    using K = DashboardError::Kind;
    struct Case {
        const char* name;
        FakeReply reply;
        K kind;
        QString message;
        std::optional<QString> serverMessage;
    };
    const QString fallback = QStringLiteral("Erreur de récupération des données");
    const Case cases[] = {
        {"success false with a message", FakeReply::failure(200, "Période invalide"), K::refused,
         "Période invalide", std::nullopt},
        {"success false without a message", FakeReply::json(200, QJsonObject{{"success", false}}),
         K::refused, fallback, std::nullopt},
        {"success as the text true",
         FakeReply::json(200, QJsonObject{{"success", "true"}, {"data", QJsonObject{}}}),
         K::refused, fallback, std::nullopt},
        {"data null with a message",
         FakeReply::json(200, QJsonObject{{"success", true},
                                          {"data", QJsonValue::Null},
                                          {"message", "Aucune donnée"}}),
         K::refused, "Aucune donnée", std::nullopt},
        {"data missing", FakeReply::json(200, QJsonObject{{"success", true}}), K::refused, fallback,
         std::nullopt},
        {"data a list", FakeReply::envelope(QJsonArray{1, 2}), K::malformed, QString(),
         std::nullopt},
        {"a body that is a list", FakeReply::json(200, QJsonArray{}), K::malformed, QString(),
         std::nullopt},
        {"not JSON", FakeReply::raw(200, "<html>", "text/html"), K::malformed, QString(),
         std::nullopt},
        {"an error status with a message", FakeReply::failure(500, "Base indisponible"),
         K::badResponse, QString(), "Base indisponible"},
        {"an error status without a message", FakeReply::json(503, QJsonObject{}), K::badResponse,
         QString(), std::nullopt},
        {"an error status with a numeric message",
         FakeReply::json(500, QJsonObject{{"message", 7}}), K::badResponse, QString(), "7"},
    };
    auto repository = dashboardRepository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.on("GET", "/dashboard", c.reply);
        const DashboardResult<DashboardEntity> entity = await(repository->getDashboardData(30));
        ASSERT_FALSE(entity);
        EXPECT_EQ(entity.error().kind, c.kind);
        if (c.kind == K::refused) {
            EXPECT_EQ(entity.error().message, c.message);
        }
        EXPECT_EQ(entity.error().serverMessage, c.serverMessage);
    }
}

TEST_F(DashboardData, ARegionsDetailIsAskedByItsIdAndReadWithEmptyListsForMissingOnes) {
    server_.on("GET", "/dashboard/regional/:id", [](const RecordedRequest& r) {
        return FakeReply::envelope(QJsonObject{
            {"total_equipements", r.param("id") == u"7" ? 12 : 0},
            {"repartition_etat", QJsonArray{QJsonObject{{"statut", "bon"}, {"total", "5"}}}},
            {"tickets", QJsonArray{QJsonObject{{"sujet", "Imprimante"}}, 3}}});
    });
    const DashboardResult<RegionalDetail> detail =
        await(dashboardRepository()->getRegionalDetail(7));
    ASSERT_TRUE(detail);
    EXPECT_EQ(server_.requests().last().path, QStringLiteral("/dashboard/regional/7"));
    EXPECT_TRUE(server_.requests().last().query.isEmpty());
    EXPECT_EQ(detail->totalEquipements, 12);
    EXPECT_EQ(detail->repartitionEtat, (QList<RegionalDetail::Count>{{QStringLiteral("bon"), 5}}));
    ASSERT_EQ(detail->tickets.size(), 2);
    EXPECT_EQ(detail->tickets[0].sujet, QStringLiteral("Imprimante"));
    EXPECT_TRUE(detail->structures.isEmpty());
}

TEST(FormatDashboardError, EachKindOfFailureHasItsTextAndOnlyTheUnexpectedOnesAreLogged) {
    using K = DashboardError::Kind;
    struct Case {
        K kind;
        std::optional<QString> serverMessage;
        const char* text;
        const char* logged;  // nullptr: nothing
    };
    const char* network = "Erreur réseau lors du chargement du tableau de bord";
    const Case cases[] = {
        {K::connectionTimeout,
         {},
         "Délai de connexion dépassé. Vérifiez votre connexion.",
         nullptr},
        {K::receiveTimeout, {}, "Délai de réponse dépassé.", nullptr},
        {K::badCertificate, {}, "Le certificat du serveur n'est pas valide.", nullptr},
        {K::connectionError, {}, "Impossible de se connecter au serveur.", nullptr},
        {K::sendTimeout, {}, "Erreur réseau. Veuillez réessayer.", network},
        {K::badResponse, {}, "Erreur réseau. Veuillez réessayer.", network},
        {K::cancelled, {}, "Erreur réseau. Veuillez réessayer.", network},
        {K::otherTransport, {}, "Erreur réseau. Veuillez réessayer.", network},
        {K::badResponse, QStringLiteral("Accès refusé"), "Accès refusé", nullptr},
        {K::receiveTimeout, QStringLiteral("Trop lent"), "Trop lent", nullptr},
        {K::refused,
         {},
         "Une erreur est survenue. Veuillez réessayer.",
         "Erreur inattendue lors du chargement du tableau de bord"},
        {K::malformed,
         {},
         "Une erreur est survenue. Veuillez réessayer.",
         "Erreur inattendue lors du chargement du tableau de bord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        DashboardError error;
        error.kind = c.kind;
        error.serverMessage = c.serverMessage;
        error.message = QStringLiteral("Période invalide");
        EXPECT_EQ(formatDashboardError(error, AppLogger::instance()), QString::fromUtf8(c.text));
        const QStringList logged = log.tagged(QStringLiteral("DASHBOARD"));
        if (c.logged) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_EQ(logged[0], QString::fromUtf8(c.logged));
            EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("[SEVERE]")));
        } else {
            EXPECT_TRUE(logged.isEmpty());
        }
    }
}

TEST_F(DashboardData, TransportFailuresReachTheTextAsTheirKind) {
    // Nothing listens on port 1: the connection is refused.
    const DashboardResult<DashboardEntity> refused =
        await(dashboardRepository(false)->getDashboardData(30));
    ASSERT_FALSE(refused);
    EXPECT_EQ(formatDashboardError(refused.error(), AppLogger::instance()),
              QStringLiteral("Impossible de se connecter au serveur."));
    // An answer that never comes: the receive time-out.
    server_.on("GET", "/dashboard", FakeReply::neverAnswer());
    HttpTransportOptions options =
        loopbackOptions(server_, std::chrono::seconds(5), std::chrono::milliseconds(200));
    auto client = std::make_shared<HttpApiClient>(
        std::make_shared<HttpClient>(std::make_shared<HttpTransport>(std::move(options))));
    DashboardRepositoryImpl slow(std::make_shared<DashboardRemoteDataSource>(client));
    const DashboardResult<DashboardEntity> late = await(slow.getDashboardData(30));
    ASSERT_FALSE(late);
    EXPECT_EQ(formatDashboardError(late.error(), AppLogger::instance()),
              QStringLiteral("Délai de réponse dépassé."));
}

TEST_F(DashboardData, ErrorDiagnosticsNeverCarryTheTokenOrTheQuery) {
    server_.on("GET", "/dashboard", FakeReply::failure(418, QString()));
    const DashboardResult<DashboardEntity> entity =
        await(dashboardRepository()->getDashboardData(30));
    ASSERT_FALSE(entity);
    (void)formatDashboardError(entity.error(), AppLogger::instance());
    for (const QString& line : log_.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("days=30"))) << line.toStdString();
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
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr, "hors_ligne"), "hors ligne");
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr, "BON"), "BON");
}

}  // namespace
