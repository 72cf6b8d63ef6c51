/*
 * Converts failure rankings into a bar chart spec and hands it to BarChartView, which also
 * receives the text for an empty chart.
 */
#include "features/dashboard/presentation/widgets/top_failures_chart.h"

#include "l10n/app_localizations.h"

TopFailuresChart::TopFailuresChart(QWidget* parent)
    : BarChartView(
          AppLocalizations::current().twin(u"Aucune panne répertoriée", u"No failure recorded"),
          parent) {}

void TopFailuresChart::setRecords(const QList<FailureRanking>& rows) {
    setSpec(DashboardChartSpec::topFailures(rows));
}
