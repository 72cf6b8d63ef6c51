#pragma once

#include "features/dashboard/presentation/ai_analysis_state.h"
#include "features/dashboard/presentation/dashboard_state.h"
#include "features/dashboard/presentation/widgets/drill_down_dialog.h"
#include "shared/components/modal_overlay.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AiAnalysisNotifier;
class AppErrorWidget;
class Clock;
class DashboardNotifier;
class DashboardSection;
class EquipmentCategoryChart;
class EquipmentStatusChart;
class FlowLayout;
class KpiGrid;
class ListPageHero;
class MonthlyComparison;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class RegionalHeatmap;
class TechnicianPerformanceTable;
class TicketTrendChart;
class TopFailuresChart;
class AspectGridLayout;

// The home screen every sign-in leads to: a welcome banner, the headline indicators, the
// maintenance summary, the modules' totals, four charts, the regional heat map (a click opens the
// region's drill-down), the analyses, the technicians and the month comparison. Each opening asks
// for the dashboard and the three analyses at once. A first load shows a loader and a failed one
// an error with "Réessayer"; a reload keeps the figures on screen. Sections with nothing to show
// are left out. The content is built one part per turn of the event loop, so the window stays
// responsive while it fills.
class DashboardPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<DashboardNotifier> dashboard;
        std::shared_ptr<AiAnalysisNotifier> analyses;
        RegionalDetailLoader regionalDetail;
        std::shared_ptr<Clock> clock;
    };

    enum class Screen { loader, error, content };
    enum class Section {
        maintenance,
        modules,
        charts,
        regional,
        analyses,
        technicians,
        comparison
    };

    explicit DashboardPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~DashboardPage() override;

    Screen screen() const { return screen_; }
    // The section's frame once built (none before, or when it was never needed).
    QWidget* section(Section section) const;
    // Built and not left out.
    bool isSectionShown(Section section) const;
    // Every part of the content is built and both states are settled.
    bool isComplete() const;
    AppErrorWidget* errorView() const { return errorView_; }
    QWidget* loaderView() const { return loaderView_; }
    ListPageHero* hero() const { return hero_; }
    KpiGrid* kpiGrid() const { return kpi_; }
    RegionalHeatmap* heatmap() const { return heatmap_; }
    // The maintenance summary's chips as shown: "<value> <label>".
    QStringList summaryChips() const;
    // The analyses' lines as shown, in order: error texts and the insight cards' titles.
    QStringList analysisLines() const;

    // The region's drill-down over the page (what a click on its card does).
    void openRegion(qint64 id, const QString& name);
    ModalOverlay* drillDown() const { return drillDown_; }

    // "1 234 568 FCFA": rounded, grouped the French way.
    static QString costText(double cost);
    // "2.0 h".
    static QString hoursText(double hours);

  signals:
    // Every part of the content is built and neither load is running any more.
    void completed();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void startLoads();
    void render();
    void showScreen(Screen screen);
    void scheduleBuild();
    void insertPart(QWidget* part);
    void buildStep();
    void apply();
    void applySummary();
    void applyModules();
    void applyAnalyses();
    void checkComplete();
    QWidget* makeLoader();
    QWidget* makeHero();
    QWidget* makeSummary();
    QWidget* makeModules();
    void addChart(int index);
    QWidget* makeRegional();
    QWidget* makeAnalyses();
    QWidget* makeTechnicians();
    QWidget* makeComparison();

    Dependencies deps_;
    DashboardState state_;
    AiAnalysisState ai_;
    Screen screen_ = Screen::loader;
    bool started_ = false;
    int nextStep_ = 0;
    bool building_ = false;
    bool completeSignalled_ = false;

    QStackedLayout* stack_;
    QWidget* loaderView_ = nullptr;
    AppErrorWidget* errorView_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;

    ListPageHero* hero_ = nullptr;
    KpiGrid* kpi_ = nullptr;
    DashboardSection* summary_ = nullptr;
    FlowLayout* summaryChips_ = nullptr;
    FlowLayout* statusChips_ = nullptr;
    std::optional<MaintenanceSynthesis> shownSummary_;
    DashboardSection* modules_ = nullptr;
    AspectGridLayout* moduleGrid_ = nullptr;
    std::optional<QList<ModuleStat>> shownModules_;
    QWidget* charts_ = nullptr;
    AspectGridLayout* chartGrid_ = nullptr;
    EquipmentStatusChart* statusChart_ = nullptr;
    EquipmentCategoryChart* categoryChart_ = nullptr;
    TicketTrendChart* trendChart_ = nullptr;
    TopFailuresChart* failuresChart_ = nullptr;
    DashboardSection* regional_ = nullptr;
    RegionalHeatmap* heatmap_ = nullptr;
    DashboardSection* analyses_ = nullptr;
    QVBoxLayout* analysesBody_ = nullptr;
    std::optional<AiAnalysisState> shownAnalyses_;
    QStringList analysisLines_;
    DashboardSection* technicians_ = nullptr;
    TechnicianPerformanceTable* technicianTable_ = nullptr;
    DashboardSection* comparison_ = nullptr;
    MonthlyComparison* monthly_ = nullptr;
    QPointer<ModalOverlay> drillDown_;
};
