/*
 * Checks what the dashboard writes, colours and lays out, from number formats up to painted
 * charts. Many cases hand literal figures to a static function and compare the text, colour or
 * axis step that comes back; the others build a widget, give it records and read its accessors,
 * geometry or pixels. The widgets take no language argument, so a ScopedLocalizations must be
 * alive before the widget whose text is compared is built. Language and theme reach beyond the
 * widget under test, which is why the former is scoped and the latter is put back by the test that
 * changes it.
 */
#include "core/theme/app_theme.h"
#include "core/theme/tone_colours.h"
#include "core/time/fixed_clock.h"
#include "dashboard_samples.h"
#include "features/dashboard/domain/dashboard_numbers.h"
#include "features/dashboard/domain/dashboard_statuses.h"
#include "features/dashboard/presentation/dashboard_formats.h"
#include "features/dashboard/presentation/dashboard_l10n.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/dashboard/presentation/widgets/dashboard_chart_spec.h"
#include "features/dashboard/presentation/widgets/drill_down_dialog.h"
#include "features/dashboard/presentation/widgets/equipment_category_chart.h"
#include "features/dashboard/presentation/widgets/equipment_status_chart.h"
#include "features/dashboard/presentation/widgets/kpi_grid.h"
#include "features/dashboard/presentation/widgets/monthly_comparison.h"
#include "features/dashboard/presentation/widgets/taux_indicator.h"
#include "features/dashboard/presentation/widgets/technician_performance_table.h"
#include "features/dashboard/presentation/widgets/ticket_trend_chart.h"
#include "features/dashboard/presentation/widgets/top_failures_chart.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "shared/components/clamped_text.h"
#include "shared/components/stat_card.h"

#include <QLayout>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace {

// Short handles on the two catalogues: they are passed directly to the functions that take a
// language, or installed through ScopedLocalizations for widgets that do not.
const AppLocalizations& fr() {
    return AppLocalizationsFr::instance();
}
const AppLocalizations& en() {
    return AppLocalizationsEn::instance();
}

TEST(DashboardFormats, CompactNumbersAndMttrUseAPointInEveryLanguage) {
    const std::pair<qint64, const char*> compact[] = {
        {0, "0"},          {999, "999"},        {1000, "1.0k"},
        {1500, "1.5k"},    {999999, "1000.0k"}, {1000000, "1.0M"},
        {1260000, "1.3M"}, {1250000, "1.3M"},   {2400000, "2.4M"},
        {-5000, "-5000"},
    };
    for (const auto& [n, text] : compact) {
        SCOPED_TRACE(n);
        EXPECT_EQ(DashboardFormats::compact(n), QString::fromLatin1(text));
    }
    // At least one decimal is kept and no padding is added beyond it: 2 gives "2.0", while 12.75
    // keeps both of its digits.
    const std::pair<double, const char*> mttr[] = {
        {2, "2.0"}, {3.25, "3.25"}, {12.75, "12.75"}, {0, "0.0"}, {0.1, "0.1"}};
    for (const auto& [value, text] : mttr) {
        EXPECT_EQ(DashboardFormats::shortestDecimal(value), QString::fromLatin1(text));
    }
}

TEST(KpiGrid, SevenCardsWithTheirCompactValuesAndSubtitlesInBothLanguages) {
    KpiEntity k;
    k.totalEquipements = 1500;
    k.equipementsCritiques = 3;
    k.agentsActifs = 2400000;
    k.mttrMoyen = 12.75;
    // The grid is built inside the scope on each pass, so its texts come from the language of that
    // pass. Only the subtitle differs between the two; the figures keep a point and the same
    // suffix.
    for (const bool french : {true, false}) {
        ScopedLocalizations scope(french ? fr() : en());
        KpiGrid grid;
        grid.setKpi(k);
        ASSERT_EQ(grid.cards().size(), 7);
        EXPECT_EQ(grid.cards()[0]->valueText()->text(), "1.5k");
        EXPECT_EQ(grid.cards()[0]->subtitleText()->text(), french ? "3 critiques" : "3 critical");
        // Card 2 shows the open tickets, which were not set above: an untouched KpiEntity field
        // reads as zero, not as a blank.
        EXPECT_EQ(grid.cards()[2]->valueText()->text(), "0");
        EXPECT_EQ(grid.cards()[5]->valueText()->text(), "2.4M");
        EXPECT_EQ(grid.cards()[6]->valueText()->text(), "12.75h");
    }
}

// The cases sit on the edges of the breakpoints: 768 still gives two columns, 1024 still gives
// three, and 1025 is already four. With seven cards, the last row holds what is left over, for
// example 3 + 3 + 1.
TEST(KpiGrid, ColumnsFollowTheWidthAndNoFiguresTakeNoRoom) {
    const std::pair<int, QList<int>> cases[] = {{700, {2, 2, 2, 1}},
                                                {768, {2, 2, 2, 1}},
                                                {800, {3, 3, 1}},
                                                {1024, {3, 3, 1}},
                                                {1025, {4, 3}}};
    for (const auto& [width, rows] : cases) {
        SCOPED_TRACE(width);
        KpiGrid grid;
        grid.setKpi(KpiEntity{});
        // The height has to come from heightForWidth, since it depends on how many rows the width
        // produces; a fixed height would distort the cards' proportions checked below.
        grid.resize(width, grid.heightForWidth(width));
        // The grid is never shown here, so no event triggers its layout; without this call the
        // card geometries would not yet reflect the new size.
        grid.layout()->activate();
        // Cards are grouped by their top edge. QMap keeps its keys sorted, so values() lists the
        // row sizes from top to bottom and can be compared with the expected list directly.
        QMap<int, int> perRow;
        for (StatCard* card : grid.cards()) {
            ++perRow[card->geometry().top()];
            // The tolerance absorbs the rounding of card sides to whole pixels.
            EXPECT_NEAR(card->width() / static_cast<double>(card->height()), 1.35, 0.02);
        }
        EXPECT_EQ(perRow.values(), rows);
    }
    KpiGrid none;
    none.setKpi(std::nullopt);
    EXPECT_FALSE(none.isVisibleTo(nullptr));
}

TEST(KpiGrid, NewFiguresChangeTheCardsInPlace) {
    KpiGrid grid;
    grid.setKpi(KpiEntity{});
    // A copy of the pointers, not of the cards: the comparison after the second setKpi is about
    // identity, so cards with equal texts are not enough to pass.
    const QList<StatCard*> first = grid.cards();
    KpiEntity next;
    next.ticketsOuverts = 12;
    grid.setKpi(next);
    EXPECT_EQ(grid.cards(), first);  // the same cards: no second entrance
    EXPECT_EQ(grid.cards()[2]->valueText()->text(), "12");
}

TEST(DashboardChartSpec, ScalesGridAndLabelSteps) {
    // The grid step is a quarter of the maximum rounded up, and never less than 1: 9 / 4 = 2.25
    // gives 3 and 4210 / 4 = 1052.5 gives 1053. Zero and negative maxima also give 1, so code that
    // advances by the step keeps moving.
    EXPECT_EQ(DashboardChartSpec::gridStep(0), 1);
    EXPECT_EQ(DashboardChartSpec::gridStep(-3), 1);
    EXPECT_EQ(DashboardChartSpec::gridStep(4210), 1053);
    EXPECT_EQ(DashboardChartSpec::gridStep(9), 3);
    // Each pair of neighbours marks a change of rule: 7 to 8, 15 to 16, and 30 to 31. Past 30 the
    // expected steps equal a seventh of the count rounded up: 31 gives 5, 49 gives 7 and 50 gives
    // 8.
    const std::pair<int, int> steps[] = {{1, 1},  {7, 1},  {8, 2},  {15, 2}, {16, 5},
                                         {30, 5}, {31, 5}, {49, 7}, {50, 8}};
    for (const auto& [n, k] : steps) {
        SCOPED_TRACE(n);
        EXPECT_EQ(DashboardChartSpec::labelStep(n), k);
    }

    const BarChartSpec bars =
        DashboardChartSpec::categoryBars({{"Ordinateurs", 10}, {"Imprimantes", 4}}, fr());
    // Bar charts leave a fifth of headroom above the tallest bar: 10 * 1.2 = 12.
    EXPECT_DOUBLE_EQ(bars.axisMax, 12.0);
    EXPECT_EQ(bars.gridStep, 3);
    EXPECT_EQ(bars.bars[1].colour, QColor(0x0B6E4F));
    const BarChartSpec zero = DashboardChartSpec::categoryBars({{"A", 0}}, fr());
    // With nothing but zeros the axis top is really 0, not a substitute value, so anything that
    // scales by axisMax must allow for an empty range. The step stays at 1.
    EXPECT_EQ(zero.axisMax, 0);
    EXPECT_EQ(zero.gridStep, 1);

    // Eight days is the smallest count for which the labels thin out to every second one. The
    // second series is twice the first, so the largest value, 14 on the last day, is not in the
    // first series.
    QList<TicketTrendPoint> eight;
    for (int i = 0; i < 8; ++i) {
        eight.append({QDate(2026, 2, 1 + i).toString(Qt::ISODate), i, 2 * i, 1});
    }
    const TrendChartSpec trend = DashboardChartSpec::ticketTrend(eight);
    // The top is taken over all the series, with 15% of headroom instead of the bars' 20%: 1.15 *
    // 14 = 16.1.
    EXPECT_DOUBLE_EQ(trend.axisMax, 1.15 * 14);
    QList<int> labelled;
    // bottomLabels keeps one entry per day, empty where the label is skipped, so an index in it is
    // also the index of the day.
    for (int i = 0; i < trend.bottomLabels.size(); ++i) {
        if (!trend.bottomLabels[i].isEmpty()) {
            labelled.append(i);
        }
    }
    EXPECT_EQ(labelled, (QList<int>{0, 2, 4, 6}));
    // Index 2 is 3 February, written with the day before the month.
    EXPECT_EQ(trend.bottomLabels[2], "03/02");
}

TEST(DashboardChartSpec, TrendDatesThatAreNotDatesGetNoLabelButKeepTheirTooltip) {
    const TrendChartSpec trend =
        DashboardChartSpec::ticketTrend({{"lundi", 7, 3, 1}, {"", 2, 0, 0}});
    // Both texts fail to parse as dates, yet each still holds its place in the list, so labels and
    // points stay aligned.
    EXPECT_EQ(trend.bottomLabels, (QStringList{QString(), QString()}));
    // One line per series, each repeating the raw date text above its count, which keeps an
    // unparsed date readable.
    const auto lines = DashboardChartSpec::trendTooltip(trend, 0);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].first, "lundi\n7");
    EXPECT_EQ(lines[0].second, QColor(0x2879C0));
    EXPECT_EQ(lines[1].first, "lundi\n3");
    // Index 5 is beyond the two days given: the answer is an empty list, not an out-of-range
    // access.
    EXPECT_TRUE(DashboardChartSpec::trendTooltip(trend, 5).isEmpty());
}

TEST(DashboardChartSpec, LabelsAreCutAfterTwelveOrFourteenCharacters) {
    // "Ordinateur12" has exactly 12 characters and stays whole; the 13 of "Ordinateurs13" are cut
    // to the first 12, then the dots are added, so a shortened label can reach 15. The tooltip
    // keeps the full name.
    const BarChartSpec categories =
        DashboardChartSpec::categoryBars({{"Ordinateur12", 1}, {"Ordinateurs13", 1}}, fr());
    EXPECT_EQ(categories.bars[0].label, "Ordinateur12");
    EXPECT_EQ(categories.bars[1].label, "Ordinateurs1...");
    EXPECT_EQ(categories.bars[1].tooltipTitle, "Ordinateurs13");
    // The unit is a fixed word that does not follow the count, hence the plural after 1.
    EXPECT_EQ(categories.bars[1].tooltipBody, "1 équipements");
    EXPECT_EQ(DashboardChartSpec::categoryBars({{"A", 5}}, en()).bars[0].tooltipBody,
              "5 equipment");

    // A failure's label joins brand and model with a space, and the limit of 14 applies to the
    // joined text. The two records differ only by a last digit, so they also show that a cut label
    // remains distinct from a whole one through its dots.
    const BarChartSpec failures = DashboardChartSpec::topFailures(
        {{"HP", "ProBook 450", 4, std::nullopt}, {"HP", "ProBook 4500", 2, 0.0}});
    EXPECT_EQ(failures.bars[0].label, "HP ProBook 450");  // 14 characters: whole
    EXPECT_EQ(failures.bars[1].label, "HP ProBook 450...");
    EXPECT_DOUBLE_EQ(failures.axisMax, 4.8);
    // The step comes from the largest count, not from the axis top: 4 / 4 = 1, whereas 4.8 / 4
    // would round up to 2.
    EXPECT_EQ(failures.gridStep, 1);
    EXPECT_EQ(failures.bars[0].tooltipBody, "4 pannes");
    // A missing mean time gives no note at all, while a mean of 0.0 is a real figure and is
    // written out. The two must not be merged.
    EXPECT_FALSE(failures.bars[0].tooltipNote);
    EXPECT_EQ(failures.bars[1].tooltipNote, QStringLiteral("0.0h en moyenne"));
    EXPECT_EQ(DashboardChartSpec::topFailures({{"", "", 0, std::nullopt}}).gridStep, 1);
}

TEST(DashboardChartSpec, StatusLegendsAndColours) {
    // The total is zero here, so no share can be computed by division; the legend falls back to a
    // plain "0%" without a decimal.
    const QList<PieSection> none = DashboardChartSpec::statusPie({{"bon", 0}, {"neuf", 0}}, fr());
    EXPECT_EQ(none[0].legend, "Bon (0 - 0%)");
    // The total is 4, so the shares are 1 / 4 = 25.0% and 2 / 4 = 50.0%. "bon" and "BON" are kept
    // as separate sections: records are not merged by their lower-case code.
    const QList<PieSection> shares =
        DashboardChartSpec::statusPie({{"bon", 1}, {"BON", 2}, {"hors_ligne", 1}}, en());
    EXPECT_EQ(shares[0].legend, "Good (1 - 25.0%)");
    EXPECT_EQ(shares[1].legend, "BON (2 - 50.0%)");            // labelled as sent ...
    EXPECT_EQ(shares[1].colour, ToneColours::of(Tone::info));  // ... coloured in lower case
    // This code is shown with its underscore turned into a space, even in English, though it does
    // have a tone of its own.
    EXPECT_EQ(shares[2].legend, "hors ligne (1 - 25.0%)");
    EXPECT_EQ(shares[2].colour, ToneColours::of(Tone::caution));
    EXPECT_EQ(DashboardChartSpec::statusColour("hors_service"), ToneColours::of(Tone::danger));
    EXPECT_EQ(DashboardChartSpec::statusColour("en_attente"), ToneColours::of(Tone::warning));
    EXPECT_EQ(DashboardChartSpec::statusColour("panne"), QColor(0xC62828));
    EXPECT_EQ(DashboardChartSpec::statusColour("Maintenance"), ToneColours::of(Tone::accent));
    // The height is the same in both calls, so the change of radius comes from the narrower side,
    // here the width.
    EXPECT_DOUBLE_EQ(DashboardChartSpec::pieRadius({306, 400}), 100.0);
    EXPECT_DOUBLE_EQ(DashboardChartSpec::pieRadius({40, 400}), 14.0);
}

// Every status a feature declares shows on the dashboard as that feature shows it: its label in
// both languages and its tone, in the charts and the drill-down alike ("en_attente" is the amber
// of maintenance, not a green of the dashboard's own).
template <typename Table>
void expectShownAsItsOwnerShowsIt(const Table& owner, const QStringList& readElsewhere = {}) {
    // The loop walks the owner's own table, so a status added there is checked here without
    // touching this test.
    for (const auto& row : owner) {
        const QString code = row.wire.toString();
        if (readElsewhere.contains(code)) {
            continue;
        }
        // The assertions below are shared by all the calls, so a failure's line number alone would
        // not tell which status broke.
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr(), code), owner.label(row.value, fr()));
        EXPECT_EQ(DashboardL10n::dashboardStatusLabel(en(), code), owner.label(row.value, en()));
        const QColor colour = ToneColours::of(owner.tone(row.value));
        EXPECT_EQ(DashboardChartSpec::statusColour(code), colour);
        EXPECT_EQ(DrillDownDialog::statusColour(code), colour);
    }
}

TEST(DashboardStatuses, EachStatusShowsWithTheLabelAndToneOfTheFeatureThatDeclaresIt) {
    expectShownAsItsOwnerShowsIt(equipmentStatuses);
    expectShownAsItsOwnerShowsIt(ticketStatuses);
    expectShownAsItsOwnerShowsIt(maintenanceStatuses);
    // The dashboard lists tickets, not interventions: a code both declare reads as the ticket's.
    expectShownAsItsOwnerShowsIt(interventionStatuses, {u"en_cours"_qs});
    expectShownAsItsOwnerShowsIt(dashboardEquipmentStates);
    // The loops compare one lookup with another and would still agree if both changed together.
    // These literal expectations pin the actual wording and tone.
    EXPECT_EQ(DashboardChartSpec::statusColour("en_attente"), ToneColours::of(Tone::warning));
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(fr(), "en_attente"), "En attente");
    EXPECT_EQ(DashboardL10n::dashboardStatusLabel(en(), "reserve"), "In reserve");
}

// Between two days the trend never rises above the higher count nor dips below the lower one:
// days of 0 and 1 ticket draw no hills above 1 (cut at the plot's top) nor dips under 0.
TEST(TicketTrendCurve, StaysWithinItsNeighboursAndPassesThroughEveryDay) {
    struct Case {
        const char* name;
        QList<double> counts;
    };
    const Case cases[] = {
        {"ones between zeros", {0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0}},
        {"alternating", {0, 1, 0, 1, 0, 1}},
        {"a plateau", {2, 2, 2, 2}},
        {"rising", {0, 1, 2, 4, 8}},
        {"a spike", {0, 0, 9, 0, 0}},
        {"two days", {3, 1}},
        {"uneven steps", {0, 5, 6, 6, 1, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points are spaced 57.5 pixels apart. As y grows downwards, a count of 1 lands at 160 and
        // a count of 0 at 200, so a hill above 1 would show as a y below 160.
        QList<QPointF> points;
        for (int i = 0; i < c.counts.size(); ++i) {
            // Screen coordinates: a count of 1 sits 40 pixels higher.
            points.append(QPointF(30 + 57.5 * i, 200 - 40 * c.counts[i]));
        }
        for (const double smoothness : {0.3, 0.5}) {
            const QPainterPath curve = TicketTrendChart::curveThrough(points, smoothness);
            // It goes through every point, in order.
            int reached = 0;
            // The path opens with one moveTo and each segment adds three elements, so the days sit
            // at indices 0, 3, 6 and so on. Eleven days make 1 + 10 * 3 = 31 elements.
            for (int e = 0; e < curve.elementCount(); ++e) {
                const QPainterPath::Element element = curve.elementAt(e);
                // A segment ends on its third element (after its two control points).
                const bool ends = element.isMoveTo() || (e % 3 == 0);
                // reached advances only when the next expected day is met. A day that is missed
                // blocks the count there, so the final comparison covers both presence and order.
                if (ends && QPointF(element) == points[reached]) {
                    ++reached;
                    // Stopping here also keeps points[reached] from being read past the end on a
                    // later element.
                    if (reached == points.size()) {
                        break;
                    }
                }
            }
            EXPECT_EQ(reached, points.size());
            // Every drawn point between two days lies within their values.
            for (const QPolygonF& line : curve.toSubpathPolygons()) {
                // toSubpathPolygons flattens the Bézier curves into short straight lines, so the
                // check follows the drawn curve and not its control points, which may lie
                // elsewhere.
                for (const QPointF& p : line) {
                    for (int i = 0; i + 1 < points.size(); ++i) {
                        // Selects the interval the point falls in. A point standing on a day
                        // belongs to both neighbouring intervals and must satisfy both, which it
                        // does by having that day's own value.
                        if (p.x() < points[i].x() - 1e-6 || p.x() > points[i + 1].x() + 1e-6) {
                            continue;
                        }
                        // These are screen values: low is the higher count of the two days, high
                        // the lower one. The hundredth of a pixel allowed below is tiny beside the
                        // 40 pixels of one ticket.
                        const double low = std::min(points[i].y(), points[i + 1].y());
                        const double high = std::max(points[i].y(), points[i + 1].y());
                        EXPECT_GE(p.y(), low - 0.01) << "between days " << i << " and " << i + 1;
                        EXPECT_LE(p.y(), high + 0.01) << "between days " << i << " and " << i + 1;
                    }
                }
            }
        }
    }
    // No points give an empty path, and a single point gives a path that merely starts there, with
    // no segment to draw.
    EXPECT_TRUE(TicketTrendChart::curveThrough({}, 0.3).isEmpty());
    EXPECT_EQ(TicketTrendChart::curveThrough({QPointF(4, 5)}, 0.3).currentPosition(),
              QPointF(4, 5));
}

TEST(DashboardCharts, EachEmptyListShowsItsOwnText) {
    ScopedLocalizations scope(en());
    EquipmentStatusChart status;
    status.setRecords({});
    EXPECT_EQ(status.emptyText(), "No data");
    EXPECT_TRUE(status.pieArea().isEmpty());  // no ring is laid out for nothing
    // The remaining charts are never given records: the text for an empty list has to be there
    // from construction, not only after setRecords.
    EquipmentCategoryChart category;
    EXPECT_EQ(category.emptyText(), "No data");
    TicketTrendChart trend;
    EXPECT_EQ(trend.emptyText(), "No trend data");
    TopFailuresChart failures;
    EXPECT_EQ(failures.emptyText(), "No failure recorded");
    // Installed over the English scope, which is still alive; the two end in reverse order at the
    // closing brace.
    ScopedLocalizations french(fr());
    EXPECT_EQ(TopFailuresChart().emptyText(), QStringLiteral("Aucune panne répertoriée"));
}

TEST(DashboardCharts, TheStatusRingIsMadeWithItsFirstRowsAndSizedByTheRule) {
    EquipmentStatusChart status;
    // The size is set first and the widget is never shown, so setRecords itself must lay the ring
    // out.
    status.resize(500, 360);
    status.setRecords(sampleDashboard().equipementsParEtat);
    const QSize area = status.pieArea().size();
    EXPECT_EQ(area.width(), 500);
    // The ring gets the height that the legend and a gap of 10 pixels leave. legendHeight is asked
    // for the same width of 500, since the two share the widget's full width.
    EXPECT_EQ(area.height(), 360 - status.legendHeight(500) - 10);
    EXPECT_DOUBLE_EQ(status.pieRadius(), DashboardChartSpec::pieRadius(area));
}

// Sections run clockwise from twelve o'clock around an empty centre, each in its status colour.
TEST(DashboardCharts, TheRingRunsClockwiseFromTwelveAroundAnEmptyCentre) {
    EquipmentStatusChart status;
    status.resize(500, 360);
    // Three out of four is 270 degrees, so green runs from 0 to 270 and red from there back to
    // twelve o'clock. The angles sampled below stay well away from both borders.
    status.setRecords({{"bon", 3}, {"en_panne", 1}});  // three quarters green, then one red
    status.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&status));
    const QPointF centre = QRectF(status.pieArea()).center();
    const double at = 0.72 * status.pieRadius();  // between the hole and the rim
    // Each call grabs a new frame, so polling this function follows the ring as it grows; a
    // picture taken once would stay at the first frame.
    const auto colourAt = [&](double degrees) {
        const double a = qDegreesToRadians(degrees);  // clockwise from twelve o'clock
        // Sine drives x and cosine, negated, drives y because y grows downwards: 0 degrees is
        // straight up and 90 is to the right.
        const QPoint p(qRound(centre.x() + at * std::sin(a)),
                       qRound(centre.y() - at * std::cos(a)));
        return status.grab().toImage().pixelColor(p);
    };
    const QColor green(0x0B6E4F);
    const QColor red(0xC62828);
    // Away from the counts written at each section's middle (135° and 315°).
    QTRY_COMPARE(colourAt(45), green);  // once the ring has grown in
    EXPECT_EQ(colourAt(100), green);
    EXPECT_EQ(colourAt(225), green);
    EXPECT_EQ(colourAt(290), red);
    EXPECT_EQ(colourAt(340), red);
    // The background colour depends on the theme, so the hole is only required to be neither of
    // the section colours.
    const QColor middle = status.grab().toImage().pixelColor(centre.toPoint());
    EXPECT_NE(middle, green);
    EXPECT_NE(middle, red);
}

TEST(DashboardCharts, HoveringABarShowsItsTooltipAndLeavingHidesIt) {
    TopFailuresChart chart;
    chart.setRecords(sampleDashboard().topPannes);
    chart.resize(600, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Bar rectangles depend on the chart's size and records, so both are set before the position
    // is asked for. Indices start at 0: this is the fourth bar.
    QTest::mouseMove(&chart, chart.barRect(3).center().toPoint());
    EXPECT_EQ(chart.hoveredBar(), 3);
    // The leave event is sent by hand, so the result does not hang on where the real pointer is.
    // -1 then stands for no hovered bar.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    EXPECT_EQ(chart.hoveredBar(), -1);
}

// Counts the paint events of the widget it filters.
class Paints : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        // Returning false passes the event on, so the filtered widget still paints itself.
        return false;
    }
};

TEST(DashboardCharts, ChartsRepaintInTheOtherThemeWhenItChanges) {
    // The theme belongs to the application, not to the chart, so the test sets its starting point
    // instead of relying on what ran before.
    AppTheme::apply(AppTheme::lightTheme());
    TicketTrendChart trend;
    trend.setRecords(sampleDashboard().tendanceTickets);
    trend.resize(500, 300);
    trend.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&trend));
    const QImage light = trend.grab().toImage();
    // The counter is installed after the first grab, because grab() paints the widget too and
    // would be counted. For the same reason the dark picture is taken only after a repaint has
    // been seen.
    Paints paints;
    trend.installEventFilter(&paints);
    AppTheme::apply(AppTheme::darkTheme());
    QTRY_VERIFY(paints.count > 0);
    const QImage dark = trend.grab().toImage();
    // Put back before the comparison, since the theme outlives this test and later ones would
    // otherwise start in the dark.
    AppTheme::apply(AppTheme::lightTheme());
    // The axis labels take the dark scheme's text colour.
    EXPECT_NE(light, dark);
}

TEST(MonthlyComparison, InJanuaryLastMonthIsDecemberOfTheYearBefore) {
    // January is the case where taking one from the month number is not enough: it has to wrap to
    // December. The widget receives the clock itself, so moving it later in the test is visible to
    // the widget.
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    {
        ScopedLocalizations scope(fr());
        MonthlyComparison comparison(clock);
        // One metric with empty figures is enough: the header and captions come from the clock,
        // not from the values.
        comparison.setComparison({{"maintenances", {}}});
        EXPECT_EQ(comparison.headerText(), QStringLiteral("Comparaison : décembre vs janvier"));
        EXPECT_EQ(comparison.previousCaption(), QStringLiteral("déc."));
        EXPECT_EQ(comparison.currentCaption(), QStringLiteral("jan."));
    }
    {
        ScopedLocalizations scope(en());
        MonthlyComparison comparison(clock);
        comparison.setComparison({{"maintenances", {}}});
        EXPECT_EQ(comparison.headerText(), "Comparison: December vs January");
        EXPECT_EQ(comparison.previousCaption(), "Dec.");
        EXPECT_EQ(comparison.currentCaption(), "Jan.");
    }
    // The names are read from the clock each time figures are given.
    ScopedLocalizations scope(fr());
    MonthlyComparison comparison(clock);
    // The clock moves after the widget is built but before it gets figures. Names fixed in the
    // constructor would still read December and January here.
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    comparison.setComparison({{"maintenances", {}}});
    EXPECT_EQ(comparison.headerText(), QStringLiteral("Comparaison : février vs mars"));
}

TEST(MonthlyComparison, OnlyHausseIsARiseAndTheChangeCarriesItsSign) {
    EXPECT_TRUE(MonthlyComparison::isRise({1, 0, 100, "hausse"}));
    for (const char* other : {"stable", "baisse", "HAUSSE", ""}) {
        // The figures climb from 1 to 5, yet none of these is a rise: the trend word alone
        // decides, and it is matched with its exact case.
        EXPECT_FALSE(MonthlyComparison::isRise({5, 1, 400, other})) << other;
    }
    EXPECT_FALSE(MonthlyComparison::isRise(MonthlyMetric{}));  // a missing metric: stable
    // Zero takes a plus sign like a positive change, and one decimal is kept throughout.
    EXPECT_EQ(MonthlyComparison::variationText(0), "+0.0%");
    EXPECT_EQ(MonthlyComparison::variationText(12.34), "+12.3%");
    EXPECT_EQ(MonthlyComparison::variationText(-3), "-3.0%");
}

TEST(TauxIndicator, ColoursChangeAtEightyAndFifty) {
    const QColor green(0x0B6E4F), orange(0xF77F00), red(0xC62828);
    // Colour is decided on the raw rate and the text on the rounded one, so they can seem to
    // disagree at a border: 79.99 reads "80%" but is still orange, and 49.9 reads "50%" but is
    // red.
    const std::tuple<double, QColor, const char*> cases[] = {
        {100, green, "100%"}, {80, green, "80%"}, {79.99, orange, "80%"}, {79.6, orange, "80%"},
        {50, orange, "50%"},  {49.9, red, "50%"}, {0, red, "0%"},         {-5, red, "-5%"}};
    for (const auto& [rate, colour, text] : cases) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(TauxIndicator::colour(rate), colour);
        EXPECT_EQ(TauxIndicator::text(rate), QString::fromLatin1(text));
    }
    // The bar's fill is clamped to between 0 and 1, while the text is not: -5 fills nothing but is
    // still written "-5%".
    EXPECT_EQ(TauxIndicator::fill(150), 1.0);
    EXPECT_EQ(TauxIndicator::fill(-5), 0.0);
    EXPECT_EQ(TauxIndicator::fill(40), 0.4);
}

TEST(DashboardNumbers, RealsPastSixtyFourBitsTakeTheNearestEndAndNonNumbersZero) {
    // Converting a double outside the range of qint64 is undefined in C++, so the limits have to
    // be tested before the cast, not after it.
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // value, truncated, rounded
    const std::tuple<double, qint64, qint64> cases[] = {
        {7.9, 7, 8},
        {-7.9, -7, -8},
        {79.5, 79, 80},
        {-2.5, -2, -3},
        {9223372036854774784.0, 9223372036854774784, 9223372036854774784},
        {9223372036854775808.0, kMost, kMost},
        {-9223372036854775808.0, kLeast, kLeast},
        {1e300, kMost, kMost},
        {-1e300, kLeast, kLeast},
        {kNaN, 0, 0},
        {kInfinity, 0, 0},
    };
    // 9223372036854774784 is the largest double below 2^63 and must survive unchanged; the next
    // one, 2^63 itself, is already one too many and becomes kMost. Infinity counts as a non-number
    // and gives 0, unlike 1e300, which is finite. Halves round away from zero: -2.5 gives -3.
    for (const auto& [value, truncated, rounded] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(DashboardNumbers::truncated(value), truncated);
        EXPECT_EQ(DashboardNumbers::rounded(value), rounded);
    }
}

TEST(DashboardNumbers, HugeFiguresAreWrittenWithinRangeOrInFull) {
    // The expected costs are built with the same locale, not typed out, because the character that
    // separates the thousands comes from the locale's data.
    const QLocale french(QLocale::French, QLocale::France);
    const std::tuple<const char*, QString, QString> cases[] = {
        {"a cost past the range", DashboardPage::costText(1e300),
         french.toString(std::numeric_limits<qint64>::max()) + QStringLiteral(" FCFA")},
        {"a cost below it", DashboardPage::costText(-1e300),
         french.toString(std::numeric_limits<qint64>::min()) + QStringLiteral(" FCFA")},
        {"a rate past the range", TauxIndicator::text(1e300), "9223372036854775807%"},
        {"a rate below it", TauxIndicator::text(-1e300), "-9223372036854775808%"},
        {"the axis's top over the largest count",
         DashboardChartSpec::axisLabel(1.2 * 9223372036854775807.0), "11068046444225730560"},
        {"an axis value with a fraction", DashboardChartSpec::axisLabel(7.9), "7"},
        {"an axis value just below zero", DashboardChartSpec::axisLabel(-0.5), "0"},
    };
    // Costs and rates stop at the ends of the 64-bit range, but the axis label does not: 1.2 times
    // the largest count is beyond it and is written in full. The label drops the fraction instead
    // of rounding, so 7.9 gives "7", and -0.5 gives "0" without a minus sign.
    for (const auto& [what, text, expected] : cases) {
        EXPECT_EQ(text, expected) << what;
    }
}

TEST(DashboardChartSpec, StatusSharesOfHugeCountsAndStatusesHoldingPercentSigns) {
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    // Adding these two counts as qint64 would overflow, so the total behind the 50.0% cannot be a
    // plain integer sum.
    const QList<PieSection> huge =
        DashboardChartSpec::statusPie({{"bon", kMost}, {"neuf", kMost}}, fr());
    ASSERT_EQ(huge.size(), 2);
    EXPECT_EQ(huge[0].legend, "Bon (9223372036854775807 - 50.0%)");
    // The status text itself looks like QString::arg placeholders. Filling the legend with one arg
    // call after another would replace them; they must come through untouched. The shares are 1 /
    // 4 and 3 / 4.
    const QList<PieSection> marked =
        DashboardChartSpec::statusPie({{"%2 %1", 1}, {"a%3b", 3}}, fr());
    ASSERT_EQ(marked.size(), 2);
    EXPECT_EQ(marked[0].legend, "%2 %1 (1 - 25.0%)");
    EXPECT_EQ(marked[1].legend, "a%3b (3 - 75.0%)");
}

TEST(TechnicianPerformanceTable, InitialsAndTheMeanTimeLine) {
    // The second field's initial comes first, so the order is the reverse of the initialiser's. An
    // empty field adds nothing, not even a space.
    EXPECT_EQ(TechnicianPerformanceTable::initials({"Yao", "Koffi"}), "KY");
    EXPECT_EQ(TechnicianPerformanceTable::initials({"Yao", ""}), "Y");
    EXPECT_EQ(TechnicianPerformanceTable::initials({"", ""}), "");
    TechnicianPerformance t;
    EXPECT_EQ(TechnicianPerformanceTable::meanTimeText(t), "");
    // 2.25 is an exact tie and goes up to 2.3. Before this line the mean is unset, which gives an
    // empty text and not a zero.
    t.dureeMoyenne = 2.25;
    EXPECT_EQ(TechnicianPerformanceTable::meanTimeText(t), QStringLiteral("Ø 2.3h"));
}

TEST(TechnicianPerformanceTable, ScrollsThroughMoreRowsThanItShows) {
    TechnicianPerformanceTable table;
    table.resize(700, 300);
    // The scroll range is the height of the rows minus the room below the header. With a viewport
    // of the full 300 pixels that is 12 * 52 - (300 - 40) = 364.
    table.setTechnicians(sampleDashboard().performanceTechniciens);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // 12 rows of 52 under a 40-pixel header in 300 pixels.
    EXPECT_EQ(table.verticalScrollBar()->maximum(),
              12 * TechnicianPerformanceTable::kRowHeight -
                  (table.viewport()->height() - TechnicianPerformanceTable::kHeaderHeight));
}

}  // namespace
