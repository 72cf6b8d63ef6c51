/*
 * Turns category counts into a bar specification worded in the current language and hands it to
 * the inherited chart.
 */
#include "features/dashboard/presentation/widgets/equipment_category_chart.h"

#include "l10n/app_localizations.h"

EquipmentCategoryChart::EquipmentCategoryChart(QWidget* parent)
    : BarChartView(AppLocalizations::current().twin(u"Aucune donnée", u"No data"), parent) {}

void EquipmentCategoryChart::setRecords(const QList<CategoryCount>& rows) {
    setSpec(DashboardChartSpec::categoryBars(rows, AppLocalizations::current()));
}
