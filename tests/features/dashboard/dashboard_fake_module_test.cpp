/*
 * Runs the dashboard and AI repositories against a fake server filled with a seeded world, and
 * compares the figures they return with that world's own rows. Set-up swaps the seeded equipment
 * for five known rows, so equipment totals can be written as numbers, while maintenance, region
 * and structure totals are recounted from the tables. Every figure makes the full trip from
 * repository to HTTP to server and back.
 */
#include "dashboard_fixture.h"
#include "support/coro.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"

#include <QJsonArray>

namespace {

// The seeded world's dashboard: its figures are the world's rows counted, so they agree with
// what the other screens list.
class DashboardFakeModule : public DashboardFixture {
  protected:
    // The base set-up must come first, since it starts the server that the seed data is then
    // installed on.
    void SetUp() override {
        DashboardFixture::SetUp();
        world_ = FakeSeedData::install(server_);
        // No test here signs a user in, so the server has to answer requests without a token.
        server_.setRequireToken(false);
        // The figures below count these five rows only: the seeded inventory goes first, and
        // the five keep the ids 1 to 5 that the seeded repair jobs point at.
        FakeTable& equipments = world_->table(QStringLiteral("equipements"));
        for (const QJsonObject& row : equipments.rows()) {
            equipments.remove(row.value(QStringLiteral("id")).toInt());
        }
        int id = 0;
        // The expected figures follow from these rows: three Ordinateurs, two rows in state bon,
        // two critical ones (hors_service and mauvais), and four in structure 7. The last row has
        // structure 0, so it counts in the total of 5 but not in Bouaké's 4.
        const QList<std::tuple<const char*, const char*, int>> rows = {
            {"bon", "Ordinateurs", 7},
            {"bon", "Ordinateurs", 7},
            {"hors_service", "Imprimantes", 7},
            {"mauvais", "Onduleurs", 7},
            {"neuf", "Ordinateurs", 0}};
        for (const auto& [etat, categorie, structure] : rows) {
            equipments.insert(QJsonObject{{"id", ++id},
                                          {"etat", etat},
                                          {"categorie", categorie},
                                          {"structure_id", structure},
                                          {"marque", "HP"},
                                          {"modele", "ProBook"}});
        }
    }

    // A failed request marks the test as failed but still yields an empty entity, because a
    // function that returns a value can't use ASSERT.
    DashboardEntity dashboard() {
        const Result<DashboardEntity> entity = await(dashboardRepository()->getDashboardData(30));
        EXPECT_TRUE(entity);
        return entity.value_or(DashboardEntity{});
    }

    std::shared_ptr<FakeWorld> world_;
};

// A status missing from the list counts as 0, so a comparison fails cleanly instead of reading
// past the end.
qint64 countOf(const QList<StatusCount>& rows, const QString& statut) {
    for (const StatusCount& r : rows) {
        if (r.statut == statut) {
            return r.total;
        }
    }
    return 0;
}

TEST_F(DashboardFakeModule, CountsTheWorldsRows) {
    const DashboardEntity d = dashboard();
    EXPECT_EQ(d.general.totalEquipements, 5);
    EXPECT_EQ(d.general.equipementsCritiques, 2);
    EXPECT_EQ(countOf(d.equipementsParEtat, "bon"), 2);
    ASSERT_FALSE(d.equipementsParCategorie.isEmpty());
    EXPECT_EQ(d.equipementsParCategorie[0], (CategoryCount{QStringLiteral("Ordinateurs"), 3}));

    const qsizetype maintenances = world_->table(QStringLiteral("maintenances")).size();
    EXPECT_EQ(d.maintenances.total, maintenances);
    // Each maintenance must be either open or closed, and the status counts below must add up to
    // the same total.
    EXPECT_EQ(d.maintenances.enCours + d.maintenances.cloturees, maintenances);
    qint64 byStatus = 0;
    for (qint64 n : d.maintenances.byStatus) {
        byStatus += n;
    }
    EXPECT_EQ(byStatus, maintenances);

    EXPECT_EQ(d.tendanceTickets.size(), 30);
    EXPECT_EQ(d.tendanceTickets.last().date, QStringLiteral("2026-03-02"));
    ASSERT_EQ(d.statsRegionales.size(), world_->table(QStringLiteral("regions")).size());
    // Reads the second region by position, so the order of the seeded regions matters here.
    const RegionStats& bouake = d.statsRegionales[1];
    EXPECT_EQ(bouake.region, QStringLiteral("Bouaké"));
    EXPECT_EQ(bouake.totalEquipements, 4);  // the equipment of structure 7, in Bouaké
    EXPECT_FALSE(d.performanceTechniciens.isEmpty());
    EXPECT_EQ(d.comparaisonMensuelle.size(), 5);
}

TEST_F(DashboardFakeModule, TheRegionsDetailAndTheAnalysesComeFromTheSameRows) {
    const Result<RegionalDetail> detail = await(dashboardRepository()->getRegionalDetail(2));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->totalEquipements, 4);
    int structuresInRegion = 0;
    for (const QJsonObject& s : world_->table(QStringLiteral("structures")).rows()) {
        structuresInRegion += s.value(QStringLiteral("region_id")).toInt() == 2 ? 1 : 0;
    }
    EXPECT_EQ(detail->totalStructures, structuresInRegion);
    // An unknown region id must come back as a failed result, not as a detail full of zeros.
    EXPECT_FALSE(await(dashboardRepository()->getRegionalDetail(99)));

    auto ai = aiRepository();
    const auto mttr = await(ai->getMttr());
    // Two layers are checked in order: the request succeeded, then the answer holds a value.
    ASSERT_TRUE(mttr && *mttr);
    EXPECT_NEAR((*mttr)->hours, dashboard().general.mttrMoyen, 0.05);
    const auto recurring = await(ai->getRecurringFailures());
    ASSERT_TRUE(recurring);
    EXPECT_FALSE(recurring->isEmpty());
}

}  // namespace
