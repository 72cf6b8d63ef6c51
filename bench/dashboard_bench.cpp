// Figures of the dashboard's widgets with a full data set (seven indicators, seven statuses, eight
// categories, thirty days of tickets, eight failing models, twelve technicians, five monthly
// figures), shown offscreen with the application's theme at 1280 pixels:
//
//   first_paint_ms widget=W   from making the widget and handing it its data to the end of its
//                             first paint (median of the runs), one line per widget
//   first_paint_ms widget=grid  the same for all of them together in one scrolling column, as
//                             the home screen places them
//   first_card_of_process_ms  the process's first chart card (fonts and style's first use)
//   first_status_chart_ms     the first status ring after it
//   idle_cpu_percent          CPU of the whole process while the grid sits open once its
//                             entrances have ended, as a share of one core
//   idle_paints               the grid's paints meanwhile
//
//   dashboard_bench [--runs N] [--seconds S]

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/time/fixed_clock.h"
#include "features/dashboard/dashboard_samples.h"
#include "features/dashboard/presentation/widgets/dashboard_section.h"
#include "features/dashboard/presentation/widgets/equipment_category_chart.h"
#include "features/dashboard/presentation/widgets/equipment_status_chart.h"
#include "features/dashboard/presentation/widgets/kpi_grid.h"
#include "features/dashboard/presentation/widgets/monthly_comparison.h"
#include "features/dashboard/presentation/widgets/stat_chart_card.h"
#include "features/dashboard/presentation/widgets/technician_performance_table.h"
#include "features/dashboard/presentation/widgets/ticket_trend_chart.h"
#include "features/dashboard/presentation/widgets/top_failures_chart.h"
#include "shared/components/aspect_grid_layout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "idle_cpu.h"

namespace {

const DashboardEntity& data() {
    static const DashboardEntity d = sampleDashboard();
    return d;
}

std::shared_ptr<Clock> clock() {
    static auto c = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    return c;
}

QWidget* card(QString title, QWidget* chart) {
    return new StatChartCard(std::move(title), QStringLiteral("Sous-titre"), QColor(0xF77F00),
                             chart);
}

QWidget* statusChart() {
    auto* chart = new EquipmentStatusChart;
    chart->setRecords(data().equipementsParEtat);
    return card(QStringLiteral("Équipements par état"), chart);
}

QWidget* categoryChart() {
    auto* chart = new EquipmentCategoryChart;
    chart->setRecords(data().equipementsParCategorie);
    return card(QStringLiteral("Équipements par catégorie"), chart);
}

QWidget* trendChart() {
    auto* chart = new TicketTrendChart;
    chart->setRecords(data().tendanceTickets);
    return card(QStringLiteral("Tendance des tickets"), chart);
}

QWidget* failuresChart() {
    auto* chart = new TopFailuresChart;
    chart->setRecords(data().topPannes);
    return card(QStringLiteral("Équipements les plus défaillants"), chart);
}

QWidget* kpiGrid() {
    auto* grid = new KpiGrid;
    grid->setKpi(data().general);
    return grid;
}

QWidget* technicians() {
    auto* table = new TechnicianPerformanceTable;
    table->setTechnicians(data().performanceTechniciens);
    return new DashboardSection(QStringLiteral("Performance des techniciens"), DashboardGlyph::star,
                                QColor(0xF77F00), table, 300);
}

QWidget* comparison() {
    auto* widget = new MonthlyComparison(clock());
    widget->setComparison(data().comparaisonMensuelle);
    return new DashboardSection(QStringLiteral("Comparaison mensuelle"), DashboardGlyph::compare,
                                QColor(0x0B6E4F), widget, 280);
}

// Everything in one scrolling column, as the home screen places it.
QWidget* grid() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    column->addWidget(kpiGrid());
    auto* charts = new QWidget;
    auto* chartGrid = new AspectGridLayout([](int w) { return w > 1024 ? 2 : 1; }, 1.5, 12);
    charts->setLayout(chartGrid);
    chartGrid->addWidget(statusChart());
    chartGrid->addWidget(categoryChart());
    chartGrid->addWidget(trendChart());
    chartGrid->addWidget(failuresChart());
    column->addWidget(charts);
    column->addWidget(technicians());
    column->addWidget(comparison());
    scroll->setWidget(content);
    return scroll;
}

// Milliseconds from making the widget to the end of its first paint.
double firstPaint(const std::function<QWidget*()>& make, QSize size,
                  std::unique_ptr<QWidget>* keep = nullptr) {
    PaintCounter counter;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> widget(make());
    widget->installEventFilter(&counter);
    widget->resize(size.height() > 0 ? size
                                     : QSize(size.width(), widget->heightForWidth(size.width())));
    widget->show();
    while (counter.paints == 0 && clock.elapsed() < 3000) {
        QCoreApplication::processEvents();
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    widget->removeEventFilter(&counter);
    if (keep) {
        *keep = std::move(widget);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    AppFonts::load();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    AppTheme::apply(AppTheme::lightTheme());
    const QStringList args = QCoreApplication::arguments();
    const int runs = args.contains(QStringLiteral("--runs"))
                         ? args.value(args.indexOf(QStringLiteral("--runs")) + 1).toInt()
                         : 15;
    const double seconds =
        args.contains(QStringLiteral("--seconds"))
            ? args.value(args.indexOf(QStringLiteral("--seconds")) + 1).toDouble()
            : 5.0;

    // The process's first chart card pays for fonts and style.
    std::printf("first_card_of_process_ms %.2f\n", firstPaint(categoryChart, {620, 410}));
    std::printf("first_status_chart_ms %.2f\n", firstPaint(statusChart, {620, 410}));

    const std::vector<std::tuple<const char*, std::function<QWidget*()>, QSize>> widgets = {
        {"kpi_grid", kpiGrid, {1240, 0}},
        {"status_chart", statusChart, {620, 410}},
        {"category_chart", categoryChart, {620, 410}},
        {"trend_chart", trendChart, {620, 410}},
        {"failures_chart", failuresChart, {620, 410}},
        {"technician_table", technicians, {1240, 380}},
        {"monthly_comparison", comparison, {1240, 360}},
        {"grid", grid, {1280, 800}},
    };
    for (const auto& [name, make, size] : widgets) {
        std::vector<double> ms;
        for (int run = 0; run < runs; ++run) {
            ms.push_back(firstPaint(make, size));
        }
        std::printf("first_paint_ms widget=%s %.2f\n", name, median(ms));
    }

    std::unique_ptr<QWidget> page;
    (void)firstPaint(grid, {1280, 800}, &page);
    page->activateWindow();
    // Let the entrances and the ring's growth end.
    QTest::qWait(2000);
    PaintCounter paints;
    page->installEventFilter(&paints);
    for (QWidget* child : page->findChildren<QWidget*>()) {
        child->installEventFilter(&paints);
    }
    std::printf("idle_cpu_percent %.2f\n", cpuShare(seconds));
    std::printf("idle_paints %d\n", paints.paints);
    return 0;
}
