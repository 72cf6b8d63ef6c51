// Signing in against the seeded fake server lands on the dashboard, whose figures are the
// world's rows.
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/dashboard/presentation/widgets/drill_down_dialog.h"
#include "features/dashboard/presentation/widgets/kpi_grid.h"
#include "features/dashboard/presentation/widgets/regional_heatmap.h"
#include "shared/components/clamped_text.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/stat_card.h"
#include "support/signed_in_app.h"

#include <QAbstractScrollArea>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Finds the region an equipment row counts towards. Its own region_id wins when positive;
// otherwise the region of its structure is used. toInt() gives 0 for a missing or non-numeric
// value, so a row without region_id falls through to the structure, and 0 comes back when neither
// leads to a region.
int regionOf(const FakeWorld& world, const QJsonObject& equipment) {
    if (const int region = equipment.value("region_id").toInt(); region > 0) {
        return region;
    }
    const auto structure = world.table("structures").find(equipment.value("structure_id").toInt());
    return structure ? structure->value("region_id").toInt() : 0;
}

TEST(DashboardSignIn, SigningInLandsOnTheDashboardWithTheSeededWorldsFigures) {
    SignedInApp signedIn;
    ASSERT_TRUE(signedIn.start());
    KorvaneApp& app = signedIn.app();
    EXPECT_EQ(app.router().currentLocation(), QStringLiteral("/dashboard"));
    DashboardPage* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            page = app.findChild<DashboardPage*>();
            return page && page->isComplete();
        },
        10000));

    FakeWorld& world = signedIn.world();
    const QList<QJsonObject> equipment = world.table("equipements").rows();
    // With an empty table the comparisons below could pass as zero against zero.
    ASSERT_FALSE(equipment.isEmpty());
    EXPECT_EQ(page->kpiGrid()->cards()[0]->valueText()->text(), QString::number(equipment.size()));
    // value(0) yields an empty string when there are no chips, so the check fails cleanly instead
    // of reading out of range.
    EXPECT_EQ(page->summaryChips().value(0),
              QStringLiteral("%1 Total").arg(world.table("maintenances").size()));

    const QList<RegionStats>& regions = page->heatmap()->regions();
    // Every region in the table needs its entry, including one that holds no equipment.
    ASSERT_EQ(regions.size(), world.table("regions").size());
    for (const RegionStats& region : regions) {
        SCOPED_TRACE(region.region.toStdString());
        EXPECT_EQ(region.region,
                  world.table("regions").find(region.id)->value("libelle").toString());
        // Counted afresh from the table's rows, so the page's figure is checked against the data
        // itself.
        qint64 inRegion = 0;
        for (const QJsonObject& e : equipment) {
            inRegion += regionOf(world, e) == region.id ? 1 : 0;
        }
        EXPECT_EQ(region.totalEquipements, inRegion);
    }
    EXPECT_TRUE(page->isSectionShown(DashboardPage::Section::technicians));
    EXPECT_TRUE(page->analysisLines().contains(QStringLiteral("MTTR — Temps moyen de résolution")));

    // A click on Bouaké's card opens its detail, with the same equipment count.
    RegionalHeatmap* map = page->heatmap();
    QAbstractScrollArea* grid = map->grid();
    // Card rectangles follow from the layout, so the viewport needs a width before one is used as
    // a click target.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->viewport()->width() > 0; }, 2000));
    // The click goes to the viewport, whose coordinates cardRect() is taken in; index 1 is the
    // second card, matching regions[1] below.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, map->cardRect(1).center());
    ASSERT_NE(page->drillDown(), nullptr);
    auto* dialog = qobject_cast<DrillDownDialog*>(page->drillDown()->panel());
    ASSERT_NE(dialog, nullptr);
    // The detail comes from a request of its own, so it is read only once the dialog has stopped
    // loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isLoading(); }, 5000));
    ASSERT_TRUE(dialog->detail());
    EXPECT_EQ(dialog->detail()->totalEquipements, regions[1].totalEquipements);
    EXPECT_EQ(dialog->regionId(), regions[1].id);
}

}  // namespace
