#pragma once

#include "features/dashboard/domain/dashboard_records.h"

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class AppLocalizations;

// What the dashboard's charts draw, worked out from their records apart from any painting: values,
// scales, grid, axis labels, tooltips, colours and legends. The chart widgets paint these as they
// are; tests check them here.

struct ChartBar {
    double value = 0;
    QColor colour;
    QString label;  // under the bar, already cut short
    QString tooltipTitle;
    QString tooltipBody;
    std::optional<QString> tooltipNote;  // a third, smaller line
    bool operator==(const ChartBar&) const = default;
};

struct BarChartSpec {
    QList<ChartBar> bars;
    double axisMax = 0;   // top of the value axis
    double gridStep = 1;  // between horizontal grid lines
    double barWidth = 24;
    double cornerRadius = 6;  // top corners only
    int labelPointSize = 9;
    bool operator==(const BarChartSpec&) const = default;
};

struct TrendSeries {
    QList<double> values;
    QColor colour;
    double lineWidth = 2;
    bool dots = false;  // radius 3, filled with the line's colour, white outline
    bool area = false;  // the line's colour at alpha 30 under it
    bool operator==(const TrendSeries&) const = default;
};

struct TrendChartSpec {
    QStringList dates;  // as received, one per position
    QList<TrendSeries> series;
    double axisMax = 0;
    double gridStep = 1;
    int labelStep = 1;         // a bottom label every this many positions
    QStringList bottomLabels;  // "dd/MM" per position; empty where none is shown
    double smoothness = 0.3;
    bool operator==(const TrendChartSpec&) const = default;
};

struct PieSection {
    double value = 0;
    QColor colour;
    QString inside;  // the total, written in the section
    QString legend;  // "<label> (<total> - <share>%)"
    bool operator==(const PieSection&) const = default;
};

class DashboardChartSpec {
  public:
    static BarChartSpec categoryBars(const QList<CategoryCount>& rows,
                                     const AppLocalizations& l10n);
    static BarChartSpec topFailures(const QList<FailureRanking>& rows);
    static TrendChartSpec ticketTrend(const QList<TicketTrendPoint>& rows);
    static QList<PieSection> statusPie(const QList<StatusCount>& rows,
                                       const AppLocalizations& l10n);
    // One tooltip line per series at a position: "<date>\n<count>" in the series' colour.
    static QList<std::pair<QString, QColor>> trendTooltip(const TrendChartSpec& spec, int index);

    // ceil(max / 4), or 1 when max is not above 0.
    static double gridStep(double max);
    // 1 up to 7 positions, 2 up to 15, 5 up to 30, else ceil(n / 7).
    static int labelStep(int count);
    // The first `chars` characters and "..." when the text is longer.
    static QString truncated(const QString& text, int chars);
    // The colour of an equipment status, looked up in lower case: its tone's; another code's is
    // orange.
    static QColor statusColour(const QString& statut);
    // The value axis's label: the value truncated to a whole number.
    static QString axisLabel(double value);
    // "dd/MM" of an ISO date, or nothing when it does not parse.
    static QString dayLabel(const QString& date);
    // The pie's radius in the space it is given: max(14, (min(w, h) - 6) / 3).
    static double pieRadius(const QSizeF& available);
};
