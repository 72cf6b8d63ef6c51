// The dashboard's widgets on sheets, in the light and the dark theme, in French (and the month
// comparison in English in January): the headline indicators wide and narrow, the four charts in
// their cards, their empty states, the month comparison and the technician table. Not part of the
// application.
//
//   korvane_dashboard_gallery                 an interactive window (F5 switches the theme)
//   korvane_dashboard_gallery --shots DIR     writes DIR/<sheet>-<light|dark>.png and exits

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/time/fixed_clock.h"
#include "dashboard_samples.h"
#include "features/dashboard/presentation/widgets/dashboard_section.h"
#include "features/dashboard/presentation/widgets/equipment_category_chart.h"
#include "features/dashboard/presentation/widgets/equipment_status_chart.h"
#include "features/dashboard/presentation/widgets/kpi_grid.h"
#include "features/dashboard/presentation/widgets/monthly_comparison.h"
#include "features/dashboard/presentation/widgets/stat_chart_card.h"
#include "features/dashboard/presentation/widgets/technician_performance_table.h"
#include "features/dashboard/presentation/widgets/ticket_trend_chart.h"
#include "features/dashboard/presentation/widgets/top_failures_chart.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_en.h"
#include "shared/components/aspect_grid_layout.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// A bare sheet without a parent, so the caller has to own it or hand it to a layout. It fills
// itself with the palette's Window colour, which puts the theme's background behind the widgets.
QWidget* page() {
    auto* sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    sheet->setBackgroundRole(QPalette::Window);
    return sheet;
}

QWidget* kpiSheet(const DashboardEntity& d) {
    QWidget* sheet = page();
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 20, 20, 20);
    // Created without a parent: adding it to the sheet's layout makes the sheet its owner. The
    // same holds for the other widgets on these sheets.
    auto* grid = new KpiGrid;
    grid->setKpi(d.general);
    column->addWidget(grid);
    column->addStretch(1);
    return sheet;
}

// With empty set, the same four charts and cards are built but receive empty lists, which brings
// up their empty states.
QWidget* chartsSheet(const DashboardEntity& d, bool empty) {
    // Texts are picked while the sheet is being built, so the language in force at this call is
    // the one the cards show.
    const AppLocalizations& l10n = AppLocalizations::current();
    QWidget* sheet = page();
    // The column count follows the width: a 1280 pixel sheet gets two columns, a 700 pixel one
    // gets a single column.
    auto* grid = new AspectGridLayout([](int width) { return width > 1024 ? 2 : 1; }, 1.5, 12);
    grid->setContentsMargins(20, 20, 20, 20);
    sheet->setLayout(grid);

    auto* status = new EquipmentStatusChart;
    status->setRecords(empty ? QList<StatusCount>{} : d.equipementsParEtat);
    auto* category = new EquipmentCategoryChart;
    category->setRecords(empty ? QList<CategoryCount>{} : d.equipementsParCategorie);
    auto* trend = new TicketTrendChart;
    trend->setRecords(empty ? QList<TicketTrendPoint>{} : d.tendanceTickets);
    auto* failures = new TopFailuresChart;
    failures->setRecords(empty ? QList<FailureRanking>{} : d.topPannes);

    const QColor orange(0xF77F00);
    const QColor green(0x0B6E4F);
    grid->addWidget(new StatChartCard(
        l10n.twin(u"Équipements par état", u"Equipment by status"),
        l10n.twin(u"Répartition par statut opérationnel", u"Breakdown by operational status"),
        orange, status));
    grid->addWidget(new StatChartCard(
        l10n.twin(u"Équipements par catégorie", u"Equipment by category"),
        l10n.twin(u"Répartition par type d'équipement", u"Breakdown by equipment type"), orange,
        category));
    grid->addWidget(new StatChartCard(l10n.twin(u"Tendance des tickets", u"Ticket trend"),
                                      l10n.twin(u"Évolution sur 30 jours", u"Trend over 30 days"),
                                      green, trend));
    grid->addWidget(new StatChartCard(
        l10n.twin(u"Équipements les plus défaillants", u"Most failing equipment"),
        l10n.twin(u"Classement par nombre de pannes", u"Ranked by number of failures"), green,
        failures));
    return sheet;
}

// The clock is passed on to the month comparison, so the caller decides which month counts as the
// current one.
QWidget* tablesSheet(const DashboardEntity& d, const std::shared_ptr<Clock>& clock) {
    const AppLocalizations& l10n = AppLocalizations::current();
    QWidget* sheet = page();
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    auto* table = new TechnicianPerformanceTable;
    table->setTechnicians(d.performanceTechniciens);
    column->addWidget(
        new DashboardSection(l10n.twin(u"Performance des techniciens", u"Technician performance"),
                             DashboardGlyph::star, QColor(0xF77F00), table, 300));
    auto* comparison = new MonthlyComparison(clock);
    comparison->setComparison(d.comparaisonMensuelle);
    column->addWidget(
        new DashboardSection(l10n.twin(u"Comparaison mensuelle", u"Monthly comparison"),
                             DashboardGlyph::compare, QColor(0x0B6E4F), comparison, 280));
    column->addStretch(1);
    return sheet;
}

// The titles are fixed French texts, so unlike the other sheets this one doesn't follow the
// current language.
QWidget* emptyTablesSheet(const std::shared_ptr<Clock>& clock) {
    QWidget* sheet = page();
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    // The table is never given any technicians, so it shows what it looks like before data
    // arrives.
    column->addWidget(new DashboardSection(QStringLiteral("Performance des techniciens"),
                                           DashboardGlyph::star, QColor(0xF77F00),
                                           new TechnicianPerformanceTable, 200));
    auto* comparison = new MonthlyComparison(clock);
    comparison->setComparison({});
    column->addWidget(new DashboardSection(QStringLiteral("Comparaison mensuelle"),
                                           DashboardGlyph::compare, QColor(0x0B6E4F), comparison,
                                           200));
    return sheet;
}

// Shows the sheet in a real window, waits, grabs it and hides it again; the caller keeps
// ownership. A height of 0 means fit to content: for {1280, 0} the sheet is asked what height it
// needs at width 1280.
QImage shoot(QWidget* sheet, QSize size) {
    if (size.height() <= 0) {
        const int fitted = sheet->heightForWidth(size.width());
        // heightForWidth gives -1 when the layout's height doesn't depend on its width; the size
        // hint then supplies the height.
        size.setHeight(fitted > 0 ? fitted : sheet->sizeHint().height());
    }
    sheet->resize(size);
    sheet->show();
    sheet->activateWindow();
    (void)QTest::qWaitForWindowActive(sheet);
    // Let the entrances and the pie's growth finish.
    QTest::qWait(1500);
    // Grabbed before hiding, while the sheet still has the size and state it reached on screen.
    QImage image = sheet->grab().toImage();
    sheet->hide();
    return image;
}

// The pointer over a chart, for its tooltip.
QImage shootHovering(QWidget* sheet, QSize size) {
    // The size is used as given, so the caller must pass a real height; nothing is fitted here.
    sheet->resize(size);
    sheet->show();
    (void)QTest::qWaitForWindowExposed(sheet);
    QTest::qWait(1500);
    // The position is in the chart's own coordinates: two thirds across and halfway down, so (400,
    // 150) on a chart of 600 by 300.
    if (auto* trend = sheet->findChild<TicketTrendChart*>()) {
        QTest::mouseMove(trend, QPoint(trend->width() * 2 / 3, trend->height() / 2));
    }
    if (auto* bars = sheet->findChild<TopFailuresChart*>()) {
        // Aims at the middle of bar 2, so the sample data must hold enough failures for that bar
        // to exist.
        QTest::mouseMove(bars, bars->barRect(2).center().toPoint());
    }
    // Runs the event loop briefly, so the hover is handled and the charts repaint before the grab.
    QTest::qWait(50);
    QImage image = sheet->grab().toImage();
    sheet->hide();
    return image;
}

// Writes twelve pictures for each theme, 24 in all, and prints each path. The sample data and the
// two fixed clocks keep the content independent of the day it is run.
int writeShots(const QString& folder) {
    QDir().mkpath(folder);
    const DashboardEntity d = sampleDashboard();
    auto march = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // In January the previous month falls in the year before, a case the March clock doesn't
    // cover.
    auto january = std::make_shared<FixedClock>(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    for (const bool dark : {false, true}) {
        // The theme is applied before any sheet of this pass is built, so a sheet never starts out
        // in the other theme.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        // The file name joins sheet and theme, as in kpi-wide-dark.png, and its ending tells
        // QImage which format to write.
        const auto save = [&](const char* name, const QImage& image) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(name) + suffix;
            image.save(path);
            std::printf("%s\n", qPrintable(path));
        };
        // Takes ownership of the sheet and deletes it after the shot, so sheets don't pile up over
        // the run.
        const auto take = [&](const char* name, QWidget* sheet, QSize size) {
            std::unique_ptr<QWidget> owned(sheet);
            save(name, shoot(owned.get(), size));
        };
        take("kpi-wide", kpiSheet(d), {1280, 0});
        take("kpi-narrow", kpiSheet(d), {700, 0});
        take("charts-wide", chartsSheet(d, false), {1280, 0});
        take("charts-narrow", chartsSheet(d, false), {700, 0});
        take("charts-empty", chartsSheet(d, true), {1280, 0});
        {
            std::unique_ptr<QWidget> sheet(chartsSheet(d, false));
            // Goes round take, which only calls shoot, because this picture needs the pointer
            // moved; hence also the explicit height of 900.
            save("charts-tooltips", shootHovering(sheet.get(), {1280, 900}));
        }
        take("tables-wide", tablesSheet(d, march), {1280, 0});
        take("tables-narrow", tablesSheet(d, march), {700, 0});
        take("tables-empty", emptyTablesSheet(march), {1000, 0});
        {
            // English holds only to the end of this block. Both sheets are built inside it, and
            // the January sheet after it is in French again.
            ScopedLocalizations english(AppLocalizationsEn::instance());
            take("tables-january-en", tablesSheet(d, january), {1000, 0});
            take("kpi-en", kpiSheet(d), {1280, 0});
        }
        take("tables-january-fr", tablesSheet(d, january), {1000, 0});
    }
    return 0;
}

class GalleryWindow : public QScrollArea {
  public:
    // The clock is frozen at the moment the window opens. It has to be set before rebuild() runs,
    // since the tables sheet takes it.
    GalleryWindow() : clock_(std::make_shared<FixedClock>(QDateTime::currentDateTime())) {
        setWidgetResizable(true);
        rebuild();
    }

  protected:
    // F5 switches the theme on the widgets already there, without rebuilding them, and is consumed
    // here. Other keys go on to the scroll area, which keeps keyboard scrolling working.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F5) {
            dark_ = !dark_;
            AppTheme::apply(dark_ ? AppTheme::darkTheme() : AppTheme::lightTheme());
            return;
        }
        QScrollArea::keyPressEvent(event);
    }

  private:
    // Stacks the three sheets in one column. setWidget takes ownership of the page and deletes any
    // page set before, so pointers into an old page must not be kept.
    void rebuild() {
        const DashboardEntity d = sampleDashboard();
        QWidget* all = page();
        auto* column = new QVBoxLayout(all);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(kpiSheet(d));
        QWidget* charts = chartsSheet(d, false);
        // Keeps the charts at least 900 pixels high within the scrolled column, the height the
        // tooltip picture uses too.
        charts->setMinimumHeight(900);
        column->addWidget(charts);
        column->addWidget(tablesSheet(d, clock_));
        setWidget(all);
    }

    std::shared_ptr<Clock> clock_;
    bool dark_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppFonts::load();
    // Set before any widget exists, so that whatever formats with the default locale uses French
    // from the start.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    AppTheme::apply(AppTheme::lightTheme());
    const QStringList args = QCoreApplication::arguments();
    const qsizetype shots = args.indexOf(QStringLiteral("--shots"));
    if (shots >= 0) {
        // With "--shots out" the folder is the argument after the flag; if the flag comes last,
        // value() falls back to dashboard-gallery. The event loop isn't started on this path, as
        // the QTest waits process events themselves.
        return writeShots(args.value(shots + 1, QStringLiteral("dashboard-gallery")));
    }
    GalleryWindow window;
    window.resize(1280, 900);
    window.show();
    return app.exec();
}
